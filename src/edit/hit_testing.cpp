// Which item a click means: every item in design mode; in use mode only photo placeholders,
// texts and stickers, a text lying over a placeholder being taken before it.
#include "edit/input.h"
#include "model/project.h"

namespace {

bool IsUseModeCandidate(const CItem& item) {
    return item.type == kPhoto || item.type == kText || item.type == kSticker;
}

bool IsPictureOrPhoto(const CItem& item) {
    return item.type == kPicture || item.type == kPhoto;
}

// The topmost text of the layer that contains the point.
CItem* TextAt(const CLayer& layer, std::int32_t x, std::int32_t y) {
    for (auto it = layer.items.rbegin(); it != layer.items.rend(); ++it)
        if ((*it)->type == kText && PtInRect((*it)->rect, x, y))
            return it->get();
    return nullptr;
}

}  // namespace

bool CProject::IsSelectedAt(std::int32_t x, std::int32_t y) const {
    const CItem* item = ItemAtPoint(x, y);
    if (!item)
        return false;
    if (mode == kUseMode && item->type == kPhoto) {
        if (const CItem* text = TextAt(*CurrentLayer(), x, y))
            return text->selected;
    }
    return item->selected;
}

void CProject::SelectAt(std::uint32_t flags, std::int32_t x, std::int32_t y) {
    const CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    const bool control = (flags & kMkControl) != 0;
    const CItem* previous = nullptr;
    if (control)
        previous = TopSelectedItem();
    else
        ClearSelection();

    CItem* chosen = nullptr;
    for (auto it = layer->items.rbegin(); it != layer->items.rend() && !chosen; ++it) {
        CItem& item = **it;
        if (PtInRect(item.rect, x, y) && (mode == kDesignMode || IsUseModeCandidate(item)))
            chosen = &item;
    }
    if (chosen && mode == kUseMode && chosen->type == kPhoto) {
        if (CItem* text = TextAt(*layer, x, y))
            chosen = text;
    }
    if (chosen)
        chosen->selected = true;

    if (chosen && IsShape(chosen->type) && owner.Windows().IsShapeDialogOpen())
        owner.Windows().LoadShapeDialog(*chosen);
    else
        owner.Windows().CloseShapeDialog();

    // In use mode photos and pictures are never part of a multiple selection.
    const bool photo_involved =
        chosen && (IsPictureOrPhoto(*chosen) || (previous && IsPictureOrPhoto(*previous)));
    if (mode == kUseMode && control && photo_involved)
        chosen->selected = false;
}
