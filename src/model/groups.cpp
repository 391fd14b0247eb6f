// Multi-photo groups: a grid of photo placeholders laid out inside the group's rectangle.
#include <algorithm>

#include "model/project.h"

namespace {

// The settings a cell takes from the group's model placeholder.
void CopyCellSettings(CItem& cell, const CItem& model) {
    cell.mask_file = model.mask_file;
    cell.angle = model.angle;
    cell.frame = model.frame;
    cell.frame_w = model.frame_w;
    cell.frame_color = model.frame_color;
    cell.shadow = model.shadow;
    cell.shadow_w = model.shadow_w;
    cell.dig_image = model.dig_image;
    cell.alpha = model.alpha;
    // Rectangles are not copied, because each cell keeps its own grid slot. These two flags mark
    // the cell to reload its mask and to be drawn again with the new settings.
    cell.reload_mask = true;
    cell.rerender = true;
}

// Cell (c, r) of a grid of col x row cells with the given gaps inside `area`.
RECT CellRect(const RECT& area, const GroupValues& v, std::int32_t c, std::int32_t r) {
    // There is one gap before each cell and one after the last, and the rest is split by integer
    // division, so any remainder stays unused at the right and bottom. For 640 wide, 3 columns and
    // gaps of 10, (640 - 40) / 3 = 200, and column 2 starts at 10 + 2 * 210 = 430. A zero col or
    // row would divide by zero, so callers check the values first.
    const std::int32_t cw = (area.Width() - (v.col + 1) * v.xGap) / v.col;
    const std::int32_t ch = (area.Height() - (v.row + 1) * v.yGap) / v.row;
    RECT cell;
    cell.left = area.left + v.xGap + c * (cw + v.xGap);
    cell.top = area.top + v.yGap + r * (ch + v.yGap);
    cell.right = cell.left + cw;
    cell.bottom = cell.top + ch;
    return cell;
}

GroupValues ValuesOf(const CMultiPhoto& group) {
    return {group.col, group.row, group.xGap, group.yGap};
}

}  // namespace

// Asks until an answer passes GroupValuesValid or the dialog is cancelled. A rejected answer
// brings the bad-group message and is shown again so it can be corrected.
std::optional<GroupValues> CProject::RunGroupDialog(const GroupValues& initial) {
    GroupValues shown = initial;
    while (const std::optional<GroupValues> answer = owner.Windows().AskGroup(shown)) {
        if (GroupValuesValid(*answer))
            return answer;
        owner.Windows().MessageBox(LoadResString(IDS_BAD_GROUP));
        shown = *answer;
    }
    return std::nullopt;
}

// The group covers the whole canvas. Cells are added row by row, so cell (c, r) sits at index r *
// col + c of item_array, the order RelayoutGroup walks.
void CProject::AddMultiPhoto() {
    if (!CurrentLayer())
        return;
    const std::optional<GroupValues> values = RunGroupDialog({1, 1, 0, 0});
    if (!values)
        return;

    auto group = std::make_unique<CMultiPhoto>();
    group->col = values->col;
    group->row = values->row;
    group->xGap = values->xGap;
    group->yGap = values->yGap;
    group->rect = canvas_rect;
    for (std::int32_t r = 0; r < values->row; ++r) {
        for (std::int32_t c = 0; c < values->col; ++c) {
            CItem* cell = AddItem(kPhoto);
            cell->rect = CellRect(canvas_rect, *values, c, r);
            group->item_array.push_back(std::uint32_t(cell->num_id));
        }
    }
    groups.push_back(std::move(group));
}

// Puts each cell on its grid slot in the group's rectangle, pairing slots and ids by index.
// Invalid counts leave every cell as it is.
void CProject::RelayoutGroup(CMultiPhoto& group, bool mark) {
    const GroupValues values = ValuesOf(group);
    if (!GroupValuesValid(values))
        return;
    std::size_t k = 0;
    for (std::int32_t r = 0; r < group.row; ++r) {
        for (std::int32_t c = 0; c < group.col; ++c, ++k) {
            // With fewer ids than slots, the remaining slots stay empty.
            if (k >= group.item_array.size())
                return;
            CItem* cell = FindItem(std::int32_t(group.item_array[k]));
            // An id naming no item still uses up its slot, so later cells keep theirs.
            if (!cell)
                continue;
            cell->rect = CellRect(group.rect, values, c, r);
            if (mark)
                cell->rerender = true;
        }
    }
}

// Changes the counts and gaps of the group holding the top selected photo. Cells are added or
// removed at the end of item_array, and then all of them are laid out again.
void CProject::EditGroup() {
    CItem* selected = TopSelectedItem();
    CLayer* layer = CurrentLayer();
    if (!selected || !layer || selected->type != kPhoto)
        return;
    const std::int32_t g = GroupOfItem(*selected);
    if (g < 0)
        return;
    CMultiPhoto& group = *groups[std::size_t(g)];

    const std::optional<GroupValues> values = RunGroupDialog(ValuesOf(group));
    if (!values)
        return;

    // Copy the model's settings before AddItem can change the selection.
    CItem model;
    const CItem* first =
        group.item_array.empty() ? nullptr : FindItem(std::int32_t(group.item_array.front()));
    CopyCellSettings(model, first ? *first : *selected);

    // The old count comes from col and row, not from the size of item_array. The 64-bit products
    // keep large counts from overflowing.
    const std::int64_t old_cells = std::int64_t(group.col) * group.row;
    const std::int64_t new_cells = std::int64_t(values->col) * values->row;
    for (std::int64_t n = old_cells; n < new_cells; ++n) {
        CItem* cell = AddItem(kPhoto);
        CopyCellSettings(*cell, model);
        group.item_array.push_back(std::uint32_t(cell->num_id));
    }
    // Removes cells from the back: the item with that id is erased from the current layer only,
    // and its data is freed. The loop stops early if the id list runs out.
    for (std::int64_t n = new_cells; n < old_cells && !group.item_array.empty(); ++n) {
        const std::int32_t last = std::int32_t(group.item_array.back());
        std::erase_if(layer->items, [last](const std::unique_ptr<CItem>& item) {
            if (item->num_id != last)
                return false;
            FreeItemData(*item);
            return true;
        });
        group.item_array.pop_back();
    }

    group.col = values->col;
    group.row = values->row;
    group.xGap = values->xGap;
    group.yGap = values->yGap;
    RelayoutGroup(group, true);
}

// Returns the index of the first group whose ids include the item's, found by a linear search, or
// -1 when no group does.
std::int32_t CProject::GroupOfItem(const CItem& item) const {
    const std::uint32_t id = std::uint32_t(item.num_id);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& ids = groups[g]->item_array;
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            return std::int32_t(g);
    }
    return -1;
}

// Cells whose ids name no item are skipped.
void CProject::ApplyToGroup(CMultiPhoto& group, const CItem& model) {
    for (const std::uint32_t id : group.item_array)
        if (CItem* cell = FindItem(std::int32_t(id)))
            CopyCellSettings(*cell, model);
}

// The cells only shift and keep their size, so they are not marked to be drawn again.
void CProject::MoveGroup(CMultiPhoto& group, std::int32_t dx, std::int32_t dy) {
    group.rect.Offset(dx, dy);
    RelayoutGroup(group, false);
}

void CProject::ResizeGroup(CMultiPhoto& group, std::int32_t direction) {
    const RECT old = group.rect;
    // A direction of zero or more grows the rectangle. Every side moves by 4, so width and height
    // change by 8. A result with no width or height keeps the old rectangle, but the cells are
    // still laid out and marked.
    const std::int32_t d = direction < 0 ? -4 : 4;
    group.rect = {old.left - d, old.top - d, old.right + d, old.bottom + d};
    if (group.rect.Width() <= 0 || group.rect.Height() <= 0)
        group.rect = old;
    RelayoutGroup(group, true);
}
