// What a drag does to the selection: moving it, panning placed photos, resizing by a handle.
#include <algorithm>
#include <vector>

#include "edit/handles.h"
#include "edit/item_geometry.h"
#include "model/picture_fit.h"
#include "model/project.h"

namespace {

// Moves one edge to `to` unless it would come within kMinimumSize of the opposite one.
void MoveEdge(Edge edge, std::int32_t& low, std::int32_t& high, std::int32_t to) {
    if (edge == Edge::kLow && std::int64_t(to) + kMinimumSize < high)
        low = to;
    if (edge == Edge::kHigh && std::int64_t(to) - kMinimumSize > low)
        high = to;
}

}  // namespace

void CProject::MoveSelected(std::int32_t dx, std::int32_t dy) {
    CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    std::vector<const CMultiPhoto*> moved_groups;
    for (std::size_t i = layer->items.size(); i-- > 0;) {
        CItem& item = *layer->items[i];
        if (!item.selected)
            continue;
        if (mode == kUseMode && item.type == kPhoto) {
            PanPlacedPhoto(item, dx, dy);
            continue;
        }
        if (mode == kUseMode && item.type == kPicture)
            continue;
        if (CMultiPhoto* group = GroupOfPhoto(*this, item)) {
            // A group moves once, however many of its cells are selected.
            if (std::find(moved_groups.begin(), moved_groups.end(), group) == moved_groups.end()) {
                MoveGroup(*group, dx, dy);
                moved_groups.push_back(group);
            }
            continue;
        }
        MoveItemBy(item, dx, dy);
    }
}

void CProject::ResizeByHandle(std::int32_t handle, std::int32_t px, std::int32_t py) {
    CItem* item = TopSelectedItem();
    if (!item || handle < 1 || handle > std::int32_t(kHandleRules.size()))
        return;
    item->rerender = true;
    const HandleRule& rule = kHandleRules[std::size_t(handle - 1)];
    RECT& r = item->rect;
    MoveEdge(rule.moves_x, r.left, r.right, px);
    MoveEdge(rule.moves_y, r.top, r.bottom, py);

    if (!FollowsPicture(*item))
        return;
    const ImageObject& picture = *item->picture;
    if (rule.width_from_height) {
        if (const auto right = FarEdge(r.left, WidthForHeight(picture, r.Height())))
            r.right = *right;
    } else {
        if (const auto bottom = FarEdge(r.top, HeightForWidth(picture, r.Width())))
            r.bottom = *bottom;
    }
}
