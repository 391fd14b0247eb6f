// Text items: one font, one colour, an alignment and an optional hard shadow.
#include "gfx/graphics.h"
#include "render/canvas.h"

namespace {

constexpr Argb kShadowColour = 0x80000000;

FontSpec FontOf(const CItem& item) {
    FontSpec font;
    font.face = item.face_name;
    font.pixel_size = item.font_height;
    font.bold = item.cu;
    font.italic = item.xie;
    font.underline = item.xia;
    font.strikeout = item.shan;
    return font;
}

}  // namespace

void CProject::DrawText(const CItem& item) {
    Bitmap* canvas = CanvasOf(*this);
    if (!canvas)
        return;
    Graphics g(*canvas);
    const FontSpec font = FontOf(item);
    const TextAlign align = TextAlignFromCode(item.align);
    const RectF layout = ToRectF(item.rect);
    if (item.shadow) {
        // The shadow's box is smaller by d on the right and bottom as well.
        const float d = float(item.font_height / 8);
        const RectF shadow{layout.x + d, layout.y + d, layout.width - d, layout.height - d};
        g.DrawString(item.text, font, shadow, align, kShadowColour);
    }
    g.DrawString(item.text, font, layout, align, ArgbFromColorRef(item.text_color, item.alpha));
}
