// Placing the one selected item in the view, and aligning several selected items.
#include <algorithm>
#include <iterator>
#include <vector>

#include "edit/item_geometry.h"
#include "model/project.h"

namespace {

// Places `r` in view `v` by move type; false for an unknown type. A group's rectangle fills
// the view exactly, an item's one pixel beyond it.
bool PlaceRect(RECT& r, const RECT& v, std::int32_t move_type, bool is_group) {
    // Width and height are read before any edge changes, because each case below overwrites edges.
    const std::int32_t w = r.Width();
    const std::int32_t h = r.Height();
    const auto centre_x = [&] {
        // Centring uses the view's width but not its left edge. With a view 800 wide and an item
        // 101 wide, (800-101)/2 = 349 and (800+101)/2 = 450, which keeps the width at 101.
        r.left = (v.Width() - w) / 2;
        r.right = (v.Width() + w) / 2;
    };
    const auto centre_y = [&] {
        r.top = (v.Height() - h) / 2;
        r.bottom = (v.Height() + h) / 2;
    };
    switch (move_type) {
        case 0:
            r = is_group ? v : RECT{v.left, v.top, v.right + 1, v.bottom + 1};
            return true;
        case 1:
            centre_x();
            centre_y();
            return true;
        case 2:
            // Types 2 and 3 stretch across the whole view on one axis, from 0 to the view's far
            // edge, so the size changes.
            r.left = 0;
            r.right = v.right;
            return true;
        case 3:
            r.top = 0;
            r.bottom = v.bottom;
            return true;
        case 4:
            // Types 4 to 7 move the item to one edge of the view and keep its size.
            r.left = 0;
            r.right = w;
            return true;
        case 5:
            r.right = v.right;
            r.left = v.right - w;
            return true;
        case 6:
            r.top = 0;
            r.bottom = h;
            return true;
        case 7:
            r.bottom = v.bottom;
            r.top = v.bottom - h;
            return true;
        case 8:
            centre_y();
            return true;
        case 9:
            centre_x();
            return true;
        default:
            return false;
    }
}

// Only the types that change the size need the item flagged for rerender.
bool ResizesOnPlace(std::int32_t move_type) {
    return move_type == 0 || move_type == 2 || move_type == 3;
}

// Collects items in layer order, then item order within each layer.
std::vector<CItem*> SelectedItems(const CProject& project) {
    std::vector<CItem*> selected;
    for (const auto& layer : project.layers)
        for (const auto& item : layer->items)
            if (item->selected)
                selected.push_back(item.get());
    return selected;
}

// Moves the items so that the chosen edge meets the outermost one of them.
void AlignEdges(const std::vector<CItem*>& items, std::int32_t align_type) {
    // Any value other than 0 to 2 reads the bottom edge. AlignItems passes only 0 to 3 here.
    const auto edge = [align_type](const CItem& item) {
        switch (align_type) {
            case 0:
                return item.rect.left;
            case 1:
                return item.rect.right;
            case 2:
                return item.rect.top;
            default:
                return item.rect.bottom;
        }
    };
    // Left and top align to the smallest value, right and bottom to the largest. With lefts of 10
    // and 40, the second item moves by -30.
    const bool smallest = align_type == 0 || align_type == 2;
    std::int32_t reference = edge(*items.front());
    for (const CItem* item : items)
        reference = smallest ? std::min(reference, edge(*item)) : std::max(reference, edge(*item));
    for (CItem* item : items) {
        const std::int32_t d = reference - edge(*item);
        if (align_type <= 1)
            MoveItemBy(*item, d, 0);
        else
            MoveItemBy(*item, 0, d);
    }
}

// Gives the items the smallest width (or height) among them. Point shapes take their size
// from their points and are left as they are.
void AlignSizes(const std::vector<CItem*>& items, bool widths) {
    std::vector<CItem*> sized;
    std::copy_if(items.begin(), items.end(), std::back_inserter(sized),
                 [](const CItem* item) { return !IsPointShape(item->type); });
    // If every selected item is a point shape, nothing changes, and front() is never called on an
    // empty list.
    if (sized.empty())
        return;
    const auto extent = [widths](const CItem* item) {
        return widths ? item->rect.Width() : item->rect.Height();
    };
    std::int32_t reference = extent(sized.front());
    // With widths of 90 and 150, both become 90, counted from each item's own left edge.
    for (const CItem* item : sized)
        reference = std::min(reference, extent(item));
    for (CItem* item : sized) {
        if (widths)
            item->rect.right = item->rect.left + reference;
        else
            item->rect.bottom = item->rect.top + reference;
        item->rerender = true;
    }
}

}  // namespace

// Placing needs exactly one selected item that is not a point shape. In use mode, pictures and
// photos are excluded.
bool CProject::CanPlace() const {
    if (SelectedCount() != 1)
        return false;
    const CItem* item = TopSelectedItem();
    if (!item || IsPointShape(item->type))
        return false;
    return !(mode == kUseMode && (item->type == kPicture || item->type == kPhoto));
}

void CProject::MoveItem(std::int32_t move_type) {
    if (!CanPlace())
        return;
    CItem& item = *TopSelectedItem();
    const RECT view = owner.ClientRect();
    // A grouped photo places its whole group: the group rectangle takes the view position, and the
    // cells are laid out again.
    if (CMultiPhoto* group = GroupOfPhoto(*this, item)) {
        if (!PlaceRect(group->rect, view, move_type, true))
            return;
        RelayoutGroup(*group, true);
    } else {
        if (!PlaceRect(item.rect, view, move_type, false))
            return;
        // A placement that changes the size marks the item for rerender. A pure move does not.
        if (ResizesOnPlace(move_type))
            item.rerender = true;
    }
    TakeSnapshot();
}

void CProject::AlignItems(std::int32_t align_type) {
    // Alignment needs at least two selected items and a type from 0 to 6. Anything else changes
    // nothing.
    if (SelectedCount() <= 1 || align_type < 0 || align_type > 6)
        return;
    const std::vector<CItem*> items = SelectedItems(*this);
    // If any selected item belongs to a group, the whole alignment is cancelled before any item
    // moves.
    for (const CItem* item : items)
        if (GroupOfPhoto(*this, *item))
            return;
    if (align_type <= 3) {
        AlignEdges(items, align_type);
    } else if (align_type == 4) {
        AlignSizes(items, false);
    } else {
        AlignSizes(items, true);
        if (align_type == 6) {
            // Type 6 sets widths, then heights. The snapshot between the two steps records the
            // width-only state.
            TakeSnapshot();
            AlignSizes(items, false);
        }
    }
    TakeSnapshot();
}
