// Zooming the selected items by a step: items grow or shrink by 4 pixels a side; in use mode a
// placed photo grows or shrinks inside its placeholder, keeping it covered.
#include <algorithm>
#include <cmath>
#include <vector>

#include "edit/item_geometry.h"
#include "model/picture_fit.h"
#include "model/project.h"

namespace {

constexpr std::int32_t kItemStep = 4;
constexpr std::int32_t kPhotoStep = 8;

void ZoomPlacedPhoto(CItem& item, bool grow) {
    const RECT old = item.rect2;
    const std::int32_t w2 = old.Width();
    const std::int32_t h2 = old.Height();
    if (w2 == 0 || h2 == 0)
        return;  // no proportions to keep
    // The vertical step keeps the photo's proportions to the horizontal one.
    const double vertical = 16.0 / (double(w2) / double(h2)) * 0.5;
    if (!(std::fabs(vertical) < 1e6))
        return;
    const std::int32_t dx = grow ? kPhotoStep : -kPhotoStep;
    const std::int32_t dy = std::int32_t(grow ? vertical : -vertical);

    RECT& r2 = item.rect2;
    r2 = {old.left - dx, old.top - dy, old.right + dx, old.bottom + dy};
    if (r2.IsEmpty())
        r2 = old;
    if (!CoversHorizontally(r2, item.rect)) {
        r2.left = old.left;
        r2.right = old.right;
    }
    if (!CoversVertically(r2, item.rect)) {
        r2.top = old.top;
        r2.bottom = old.bottom;
    }
    const RectSize fitted = FitRectToPicture(item, r2);
    r2.right = r2.left + fitted.width;
    r2.bottom = r2.top + fitted.height;
}

void ZoomItem(CItem& item, bool grow) {
    const RECT old = item.rect;
    const std::int32_t d = grow ? kItemStep : -kItemStep;
    item.rect = {old.left - d, old.top - d, old.right + d, old.bottom + d};
    if (item.rect.IsEmpty())
        item.rect = old;
    if (item.size_to_picture && item.picture) {
        if (const auto bottom =
                FarEdge(item.rect.top, HeightForWidth(*item.picture, item.rect.Width())))
            item.rect.bottom = *bottom;
    }
}

}  // namespace

void CProject::Zoom(std::int32_t flag) {
    CItem* item = TopSelectedItem();
    if (!item)
        return;
    if (mode == kUseMode && item->type == kPhoto) {
        if (flag == 1 || flag == -1) {
            ZoomSelected(flag);
        } else if (flag == 0) {
            // Back to the placeholder, then the cover rule fits the photo to it.
            item->rect2 = item->rect;
            ZoomSelected(-1);
        }
    } else {
        ZoomSelected(flag);
    }
    owner.Invalidate(false);
    TakeSnapshot();
}

void CProject::ZoomSelected(std::int32_t direction) {
    CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    const bool grow = direction >= 0;
    std::vector<const CMultiPhoto*> resized_groups;
    for (std::size_t i = layer->items.size(); i-- > 0;) {
        CItem& item = *layer->items[i];
        if (!item.selected || IsPointShape(item.type))
            continue;
        if (mode == kUseMode && item.type == kPicture)
            continue;
        item.rerender = true;
        if (mode == kUseMode && item.type == kPhoto) {
            ZoomPlacedPhoto(item, grow);
        } else if (CMultiPhoto* group = GroupOfPhoto(*this, item)) {
            // A group is resized once, however many of its cells are selected.
            if (std::find(resized_groups.begin(), resized_groups.end(), group) ==
                resized_groups.end()) {
                ResizeGroup(*group, direction);
                resized_groups.push_back(group);
            }
        } else {
            ZoomItem(item, grow);
        }
        TakeSnapshot();
    }
}
