// The template's output size: items are laid out again for the display size it gets on
// screen, at most the largest view side.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/picture_fit.h"
#include "model/project.h"

namespace {

// The on-screen size of a w x h template when neither side may exceed `limit`.
RectSize DisplaySize(std::int32_t w, std::int32_t h, std::int32_t limit) {
    if (w <= limit && h <= limit)
        return {w, h};
    if (w > h)
        return {limit, std::int32_t(std::int64_t(limit) * h / w)};
    return {std::int32_t(std::int64_t(limit) * w / h), limit};
}

// trunc(v), held within 32 bits.
std::int32_t Truncate(double v) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(std::clamp(std::trunc(v), kMin, kMax));
}

// Scales view coordinates from one view size to another, truncating.
struct Rescale {
    double to_w, from_w, to_h, from_h;

    std::int32_t X(std::int32_t x) const { return Truncate(x * to_w / from_w); }
    std::int32_t Y(std::int32_t y) const { return Truncate(y * to_h / from_h); }
    RECT Rect(const RECT& r) const { return {X(r.left), Y(r.top), X(r.right), Y(r.bottom)}; }
};

void RescaleItem(CItem& item, const Rescale& s, bool photo_takes_window) {
    item.rect = s.Rect(item.rect);
    item.rect2 = s.Rect(item.rect2);
    // A point shape's points go with its bounding box.
    for (std::size_t i = 0; i + 1 < item.pt_arr.size(); i += 2) {
        item.pt_arr[i] = s.X(item.pt_arr[i]);
        item.pt_arr[i + 1] = s.Y(item.pt_arr[i + 1]);
    }
    if (item.type == kText && item.scale_font)
        item.font_height = s.Y(item.font_height);
    if (photo_takes_window)
        item.rect2 = item.rect;
    item.rerender = true;
}

}  // namespace

void CProject::SetBorderProp(std::int32_t w, std::int32_t h, COLORREF color,
                               std::int32_t one_photo_fit) {
    fit_photo = one_photo_fit != 0;
    if (w <= 0 || h <= 0)
        return;
    const RECT view = owner.ClientRect();
    // Before the first paint the largest side seen is still 0; the current view counts too.
    const std::int32_t limit =
        std::max({owner.LargestViewSide(), view.Width(), view.Height(), std::int32_t(1)});
    const RectSize display = DisplaySize(w, h, limit);

    std::vector<CMultiPhoto*> handled;
    CLayer* layer = CurrentLayer();
    if (layer && view.Width() > 0 && view.Height() > 0) {
        const Rescale scale{double(display.width), double(view.Width()), double(display.height),
                            double(view.Height())};
        const bool photo_takes_window = fit_photo && PhotoCount() == 1;
        for (auto& owned : layer->items) {
            CItem& item = *owned;
            const std::int32_t g = item.type == kPhoto ? GroupOfItem(item) : -1;
            CMultiPhoto* group = g < 0 ? nullptr : groups[std::size_t(g)].get();
            if (group && std::find(handled.begin(), handled.end(), group) == handled.end()) {
                group->rect = scale.Rect(group->rect);
                RelayoutGroup(*group, true);
                handled.push_back(group);
                item.rect2 = scale.Rect(item.rect2);
                continue;
            }
            RescaleItem(item, scale, photo_takes_window);
        }
    }
    width = w;
    height = h;
    init_color = color;
    for (CMultiPhoto* group : handled)
        MoveGroup(*group, 0, 0);
    owner.Invalidate(false);
}

void CProject::GetBorderProp(std::int32_t& w, std::int32_t& h, COLORREF& color,
                               std::int32_t& one_photo_fit) const {
    w = width;
    h = height;
    color = init_color;
    one_photo_fit = fit_photo ? 1 : 0;
}
