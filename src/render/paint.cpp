// Composing one frame of the current layer into the screen buffer.
#include "gfx/pixel_drawing.h"
#include "render/canvas.h"

namespace {

constexpr COLORREF kLightSquare = 0xFAFAFA;
constexpr COLORREF kDarkSquare = 0x969696;
constexpr std::int32_t kSquare = 7;

}  // namespace

void CProject::Paint(const RECT& bounds) {
    canvas_rect = bounds;
    const Bitmap* buffer = AsBitmap(screen_buffer.get());
    if (buffer && (buffer->Width() != bounds.Width() || buffer->Height() != bounds.Height()))
        screen_buffer.reset();
    if (!screen_buffer)
        screen_buffer = Bitmap::Create(bounds.Width(), bounds.Height());
    // A view that no bitmap can hold shows nothing.
    if (!screen_buffer)
        return;

    if (layers.empty()) {
        DrawCheckerboard(bounds);
        return;
    }
    if (active_layer == -1)
        return;
    FillSolidRect(*AsBitmap(screen_buffer.get()), bounds, init_color);
    CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    for (auto& item : layer->items)
        DrawItem(*item);
    if (layer->frame)
        DrawLayerBorder(*layer, bounds);
}

void CProject::DrawCheckerboard(const RECT& bounds) {
    Bitmap* canvas = CanvasOf(*this);
    if (!canvas)
        return;
    // Squares are anchored at the view's origin, not at the corner of `bounds`.
    for (std::int32_t y = 0; y < bounds.Height() + kSquare; y += kSquare)
        for (std::int32_t x = 0; x < bounds.Width() + kSquare; x += kSquare)
            FillSolidRect(*canvas, {x, y, x + kSquare, y + kSquare},
                          (x + y) % 2 == 0 ? kLightSquare : kDarkSquare);
}

void CProject::DrawItem(CItem& item) {
    switch (item.type) {
        case kPicture:
            LoadItemPictures(item);
            DrawPicture(item);
            break;
        case kPhoto:
            LoadItemPictures(item);
            DrawPhoto(item);
            break;
        case kText:
            if (!item.text.empty())
                DrawText(item);
            break;
        case kEffect:
            if (item.effect_type >= 0)
                DrawEffectItem(item);
            break;
        case kSticker:
            LoadItemPictures(item);
            DrawSticker(item);
            break;
        default:
            if (IsShape(item.type))
                DrawShape(item);
            break;
    }
    if (item.selected)
        DrawSelectionMarks(item, SelectedCount());
    // The flags are consumed by this drawing, whether or not anything was drawn.
    item.reload_picture = false;
    item.rerender = false;
    item.reload_mask = false;
}
