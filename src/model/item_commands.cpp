// Commands that change what the project holds: layers, selection, clipboard, delete, stacking.
#include <algorithm>

#include "model/project.h"

void CProject::CreateNewProject() {
    AddNewLayer();
    owner.Windows().RefreshElementList();
}

// Code 0 goes to the first layer, 1 to the next, 2 to the previous and 3 to the last; any other
// code calls nothing. Because SetActiveLayer clears before it checks the range, stepping past
// either end keeps the layer but still empties history and clipboard.
void CProject::SwitchToLayer(std::int32_t code) {
    switch (code) {
        case 0:
            SetActiveLayer(0);
            break;
        case 1:
            SetActiveLayer(active_layer + 1);
            break;
        case 2:
            SetActiveLayer(active_layer - 1);
            break;
        case 3:
            SetActiveLayer(GetLayerCount() - 1);
            break;
        default:
            break;
    }
}

// Any tool other than kSelectTool drops the selection first. The view is invalidated in every
// case.
void CProject::SetTool(std::int32_t new_tool) {
    if (new_tool != kSelectTool)
        ClearSelection();
    tool = new_tool;
    owner.Invalidate(false);
}

// Shape 1 selects the rectangle tool and 2 the ellipse tool, using the item kinds as tool codes.
// Any other value leaves the tool as it was.
void CProject::AddGeoGrphic(std::int32_t shape) {
    if (shape == 1)
        SetTool(kRectangle);
    if (shape == 2)
        SetTool(kEllipse);
}

// The group dialog opens only with exactly one item selected. Zero or several selected items do
// nothing.
void CProject::MultiPhotoProp() {
    if (SelectedCount() != 1)
        return;
    EditGroup();
    owner.Invalidate(false);
}

// The explicit clear is needed because SetTool(kSelectTool) on its own keeps the selection.
void CProject::ClearSelFlags() {
    ClearSelection();
    SetTool(kSelectTool);
}

// History and clipboard are cleared before the range check, so an invalid index still loses them.
// Only a valid index moves the layer and starts the new history with a snapshot.
void CProject::SetActiveLayer(std::int32_t index) {
    ClearHistory();
    clipboard.clear();
    if (index < 0 || index >= GetLayerCount())
        return;
    active_layer = index;
    TakeSnapshot();
    owner.Windows().RefreshElementList();
}

// Walks every layer, not only the active one. In design mode every item counts; in any other mode
// only photos, texts and stickers do. Flag 0 selects, flag 1 toggles, and any other flag changes
// nothing.
void CProject::SelectItem(std::int32_t flag) {
    for (auto& layer : layers) {
        for (auto& item : layer->items) {
            const bool candidate = mode == kDesignMode || item->type == kPhoto ||
                                   item->type == kText || item->type == kSticker;
            if (!candidate)
                continue;
            if (flag == 0)
                item->selected = true;
            if (flag == 1)
                item->selected = !item->selected;
        }
    }
}

// Replaces the clipboard with the ids of the selected items on the current layer, in stacking
// order.
void CProject::Copy() {
    const CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    clipboard.clear();
    for (const auto& item : layer->items)
        if (item->selected)
            clipboard.push_back(std::uint32_t(item->num_id));
}

// Each id is looked up again at paste time, so an item deleted since Copy is skipped. Refresh and
// snapshot follow even when nothing was pasted.
void CProject::Paste() {
    CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    for (const std::uint32_t id : clipboard) {
        CItem* source = FindItem(std::int32_t(id));
        if (!source)
            continue;
        std::unique_ptr<CItem> copy = CloneItem(*source);
        // The offset is taken from the source, not from an earlier copy, so repeated pastes stack
        // at the same place: a source at 10,10 gives copies at 15,15 each time.
        copy->rect = source->rect;
        copy->rect.Offset(5, 5);
        copy->rect2 = source->rect2;
        copy->rect2.Offset(5, 5);
        // The source is marked selected, not the copy. The copy is appended last, so it is drawn
        // in front.
        source->selected = true;
        layer->items.push_back(std::move(copy));
    }
    owner.Windows().RefreshElementList();
    TakeSnapshot();
}

void CProject::Delete() {
    // With nothing selected, the element list is still refreshed and a snapshot still taken.
    if (SelectedCount() == 0) {
        owner.Windows().RefreshElementList();
        TakeSnapshot();
        return;
    }
    CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    auto& items = layer->items;

    // In design mode, the topmost selected photo that belongs to a group removes every item named
    // in that group, frees their data and erases the group itself.
    if (mode == kDesignMode) {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const CItem& item = **it;
            if (!item.selected || item.type != kPhoto)
                continue;
            const std::int32_t g = GroupOfItem(item);
            if (g < 0)
                continue;
            const std::vector<std::uint32_t> ids = groups[std::size_t(g)]->item_array;
            std::erase_if(items, [&](const std::unique_ptr<CItem>& candidate) {
                if (std::find(ids.begin(), ids.end(), std::uint32_t(candidate->num_id)) ==
                    ids.end())
                    return false;
                FreeItemData(*candidate);
                return true;
            });
            groups.erase(groups.begin() + g);
            // Only one group goes per call, and the loop must stop here because erase_if has just
            // changed the vector under the reverse iterator.
            break;
        }
    }

    // Counting down means an erase at i shifts only items that were already visited. In use mode a
    // selected photo is emptied and marked for reload instead of removed.
    for (std::size_t i = items.size(); i-- > 0;) {
        CItem& item = *items[i];
        if (!item.selected)
            continue;
        if (mode == kUseMode && item.type == kPhoto) {
            item.image_file.clear();
            item.reload_picture = true;
            continue;
        }
        FreeItemData(item);
        items.erase(items.begin() + std::ptrdiff_t(i));
    }
    owner.Windows().RefreshElementList();
    TakeSnapshot();
}

void CProject::ChangeDisplayOrder(std::int32_t order) {
    // With several items selected nothing happens, not even a refresh.
    if (SelectedCount() > 1)
        return;
    CItem* top = TopSelectedItem();
    CLayer* layer = CurrentLayer();
    if (!top || !layer) {
        owner.Windows().RefreshElementList();
        return;
    }
    auto& items = layer->items;
    const auto found = std::find_if(items.begin(), items.end(),
                                    [top](const auto& item) { return item.get() == top; });
    const std::size_t i = std::size_t(found - items.begin());
    std::unique_ptr<CItem> taken = std::move(*found);
    items.erase(found);

    std::size_t target = i;
    // Codes: 0 moves to index 0 (drawn first), 1 to the end (front), 2 one step back and 3 one
    // step forward, each clamped at the ends; any other code puts it back where it was. Example:
    // in [1000, 1001, 1002] moving index 1 with code 3 erases it to get [1000, 1002], then inserts
    // at min(2, 2) = 2, giving [1000, 1002, 1001].
    switch (order) {
        case 0:
            target = 0;
            break;
        case 1:
            target = items.size();
            break;
        case 2:
            target = i > 0 ? i - 1 : 0;
            break;
        case 3:
            target = std::min(i + 1, items.size());
            break;
        default:
            break;
    }
    items.insert(items.begin() + std::ptrdiff_t(target), std::move(taken));
    owner.Windows().RefreshElementList();
}
