// The dotted frame around selected items and the sizing handles of a single selection.
#include "render/selection_marks.h"
#include "gfx/pixel_drawing.h"
#include "render/canvas.h"

namespace {

// In the 0x00BBGGRR layout this is pure red.
constexpr COLORREF kFrameColour = 0x0000FF;
constexpr COLORREF kHandleColour = 0xFFFFFF;
// Handles reach 3 pixels each way, which makes 6 x 6 squares.
constexpr std::int32_t kHandleReach = 3;

RECT HandleAround(std::int32_t x, std::int32_t y) {
    return {x - kHandleReach, y - kHandleReach, x + kHandleReach, y + kHandleReach};
}

}  // namespace

std::array<RECT, 8> HandleRects(const RECT& r) {
    // The halving is in integers: a width of 101 puts mx 50 pixels right of left.
    const std::int32_t mx = r.left + r.Width() / 2;
    const std::int32_t my = r.top + r.Height() / 2;
    return {HandleAround(r.left, r.top),     HandleAround(mx, r.top),
            HandleAround(r.right, r.top),    HandleAround(r.right, my),
            HandleAround(r.right, r.bottom), HandleAround(mx, r.bottom),
            HandleAround(r.left, r.bottom),  HandleAround(r.left, my)};
}

void CProject::DrawSelectionMarks(const CItem& item, std::int32_t selected_count) {
    Bitmap* canvas = CanvasOf(*this);
    if (!canvas)
        return;
    DrawDottedFrame(*canvas, item.rect, kFrameColour);

    const bool grouped_photo = item.type == kPhoto && GroupOfItem(item) >= 0;
    const bool editable = mode == kDesignMode || item.type == kText || item.type == kSticker;
    // Handles are drawn only for a lone selection and never for a photo whose GroupOfItem is 0 or
    // more; outside design mode they are drawn only for text and stickers.
    if (selected_count != 1 || grouped_photo || !editable)
        return;
    if (!IsPointShape(item.type)) {
        // handle_rects is stored for rectangular items only; point shapes leave it as it was.
        handle_rects = HandleRects(item.rect);
        for (const RECT& handle : handle_rects)
            FillSolidRect(*canvas, handle, kHandleColour);
        return;
    }
    // pt_arr holds x, y pairs; a trailing odd value is skipped.
    for (std::size_t i = 0; i + 1 < item.pt_arr.size(); i += 2)
        FillSolidRect(*canvas, HandleAround(item.pt_arr[i], item.pt_arr[i + 1]), kHandleColour);
}
