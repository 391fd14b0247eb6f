// The card border: a solid rectangle or a border picture over every item of the layer.
#include "files/picture_paths.h"
#include "files/picture_size.h"
#include "gfx/dib_conversion.h"
#include "gfx/graphics.h"
#include "imaging/compositing.h"
#include "render/canvas.h"

namespace {

std::string BorderPath(const CProject& project, const CLayer& layer) {
    return ResolvePicturePath(layer.img_file, project.owner.AppFolder(), project.project_file);
}

// The border picture of `layer` for a card of `shown` size, reloaded when it is dirty. A layer
// read from a file has a picture that was never loaded, and is loaded at its first drawing
// too. The supply of the export being drawn may have it decoded already.
void RefreshBorderPicture(CProject& project, CLayer& layer, const ShownSize& shown) {
    if (!layer.border_dirty && (layer.border_image || layer.img_file.empty()))
        return;
    const std::string path = BorderPath(project, layer);
    PictureSupply* supply = project.exporting ? project.exporting->context.pictures : nullptr;
    layer.border_image = supply ? supply->Border(path) : nullptr;
    if (!layer.border_image)
        layer.border_image = LoadUnturnedPicture(path, shown, true);
    layer.border_dib = Dib();
}

}  // namespace

void CProject::DrawLayerBorder(CLayer& layer, const RECT& r) {
    Bitmap* canvas = CanvasOf(*this);
    if (!canvas)
        return;
    if (layer.frame_type != kPictureBorder) {
        if (layer.frame_width > 0) {
            Graphics g(*canvas);
            Pen pen(ArgbFromColorRef(layer.frame_col, layer.alpha), float(layer.frame_width));
            g.DrawRectangle(pen, {0, 0, float(r.right - 1), float(r.bottom - 1)});
        }
    } else {
        const ShownSize shown = PictureShownSize(*this, r.right, r.bottom, 0);
        RefreshBorderPicture(*this, layer, shown);
        std::unique_ptr<Bitmap> for_export;
        const Bitmap* picture = PictureToDraw(*this, layer.border_image, BorderPath(*this, layer),
                                              shown, true, for_export);
        if (picture && layer.img_type == kAlphaPicture) {
            Graphics g(*canvas);
            g.DrawImage(*picture, {0, 0, r.right, r.bottom});
        } else if (picture) {
            // The picture is kept converted at the card's size until either changes.
            const RECT card{0, 0, r.right, r.bottom};
            if (DIBWidth(layer.border_dib) != card.Width() ||
                DIBHeight(layer.border_dib) != card.Height())
                layer.border_dib = RenderPictureDIB(*picture, card.Width(), card.Height());
            Dib k = GetCanvasDIB(card);
            if (k && layer.border_dib) {
                BlendBorderDIB(k, layer.border_dib, layer.img_type != kBlackIsBackground);
                PaintOnCanvas(*this, card, k);
            }
        }
    }
    layer.border_dirty = false;
}

void CProject::SetFrameFile(const std::string& path) {
    CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    layer->img_file = path;
    layer->border_dirty = true;
    TakeSnapshot();
    owner.Invalidate(false);
}
