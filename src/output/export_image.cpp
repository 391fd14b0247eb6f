// Exporting the active layer as an image file at a chosen size.
#include <cstdint>
#include <vector>

#include "files/file_io.h"
#include "gfx/image_codec.h"
#include "gfx/pixel_drawing.h"
#include "model/project.h"
#include "output/export_size.h"
#include "output/print_target.h"

namespace {

// What export changes on an item while it is drawn at the output size.
struct SavedGeometry {
    // These are copies of the fields the export loop rescales, put back once the item is drawn so
    // the view keeps its own geometry.
    RECT rect;
    RECT rect2;
    std::int32_t font_height;
    std::vector<std::int32_t> pt_arr;
};

// The image drawn at `size`; nullptr when it cannot be.
std::unique_ptr<ImageObject> RenderAtSize(CProject& project, ExportSize size,
                                          const ExportContext& context, std::string* error) {
    // RenderForExport fills drawing.image, which is handed out only when the render reports
    // success.
    ExportDrawing drawing{
        .context = context, .width = size.width, .height = size.height, .image = nullptr};
    if (!project.RenderForExport(drawing, error))
        return nullptr;
    return std::move(drawing.image);
}

}  // namespace

bool CProject::RenderForExport(ExportDrawing& export_drawing, std::string* error) {
    const std::int32_t out_w = export_drawing.width;
    const std::int32_t out_h = export_drawing.height;
    export_drawing.image = Bitmap::Create(out_w, out_h);
    Bitmap* target = AsBitmap(export_drawing.image.get());
    if (!target) {
        if (error)
            *error =
                "no memory for a " + std::to_string(out_w) + "x" + std::to_string(out_h) + " image";
        return false;
    }
    // The whole output gets the project's background before any item, so a missing layer still
    // yields a plain image.
    FillSolidRect(*target, {0, 0, out_w, out_h}, init_color);
    const RECT view = owner.ClientRect();
    // Item coordinates are in view pixels, so an empty view would leave ScaleToOutput with a zero
    // divisor.
    if (view.Width() <= 0 || view.Height() <= 0) {
        if (error)
            *error = "the view has no size to map onto the image";
        return false;
    }
    // With no active layer, the background alone is the result, and it counts as success.
    CLayer* layer = active_layer >= 0 ? CurrentLayer() : nullptr;
    if (!layer)
        return true;
    // This is set only for the drawing of items; no return lies between here and the reset below.
    exporting = &export_drawing;
    for (auto& owned : layer->items) {
        CItem& item = *owned;
        // The item is marked before it is drawn at the output size and again after its geometry is
        // restored, so neither size reuses the other's render.
        item.rerender = true;
        SavedGeometry saved{item.rect, item.rect2, item.font_height, item.pt_arr};
        item.rect = ScaleToOutput(item.rect, view, out_w, out_h);
        item.rect2 = ScaleToOutput(item.rect2, view, out_w, out_h);
        // Even entries are x and odd entries are y: with a 160 x 100 view and a 320 x 200 output,
        // the point 159, 99 becomes 318, 198.
        for (std::size_t i = 0; i < item.pt_arr.size(); ++i)
            item.pt_arr[i] = i % 2 == 0 ? ScaleToOutput(item.pt_arr[i], view.Width(), out_w)
                                        : ScaleToOutput(item.pt_arr[i], view.Height(), out_h);
        // Font height scales with the output height only for text items that ask for it.
        if (item.type == kText && item.scale_font)
            item.font_height = ScaleToOutput(item.font_height, view.Height(), out_h);
        DrawItem(item);
        item.rect = saved.rect;
        item.rect2 = saved.rect2;
        item.font_height = saved.font_height;
        item.pt_arr = std::move(saved.pt_arr);
        item.rerender = true;
    }
    if (layer->frame)
        DrawLayerBorder(*layer, {0, 0, out_w, out_h});
    exporting = nullptr;
    return true;
}

bool CProject::SaveImage(const std::string& path, std::int32_t w, std::int32_t h,
                         const ExportContext& context, std::string* error) {
    // The selection is cleared first, before any check, so it is gone even when the export fails.
    ClearSelection();
    const ExportSizeResult size = ChooseExportSize(w, h, width, height);
    if (!size.size) {
        if (error)
            *error = size.error;
        return false;
    }
    // The extension is checked before rendering, so an unknown one costs no render.
    if (!ImageFormatForPath(path)) {
        if (error)
            *error = "unknown image format of " + path +
                     " (bmp, jpg, spt, png, gif, tif or ico expected)";
        return false;
    }
    const std::unique_ptr<ImageObject> image = RenderAtSize(*this, *size.size, context, error);
    // Without a dpi in the context, DefaultExportDpi picks one for this output size; the pixel
    // size is already fixed.
    const std::int32_t dpi = context.dpi > 0 ? context.dpi : DefaultExportDpi(*this, *size.size);
    // Encoded in memory and written through the one file writer, which takes the path as the
    // bytes it is and leaves no half file behind.
    std::vector<std::uint8_t> bytes;
    // Each step runs only if the one before succeeded, and each step receives error for its
    // reason.
    return image &&
           EncodeImage(*AsBitmap(image.get()), *ImageFormatForPath(path),
                       EncodeOptions{dpi, context.srgb_tag}, bytes, error) &&
           WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                               error);
}

std::unique_ptr<ImageObject> CProject::RenderImage(std::string* error) {
    ClearSelection();
    // A 0 x 0 request selects the template's own size, drawn with a default context.
    const ExportSizeResult size = ChooseExportSize(0, 0, width, height);
    if (!size.size) {
        if (error)
            *error = size.error;
        return nullptr;
    }
    return RenderAtSize(*this, *size.size, ExportContext{}, error);
}
