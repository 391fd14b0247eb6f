// Turning the one selected item, or in use mode its placed photo.
#include "edit/item_geometry.h"
#include "model/project.h"

// Asks until the answer lies in 0 to 360 inclusive, showing the bad-angle message for every other
// number; a cancelled dialog gives no angle.
std::optional<std::int32_t> CProject::RunAngleDialog() {
    while (const std::optional<int> answer = owner.Windows().AskAngle()) {
        if (*answer >= 0 && *answer <= 360)
            return *answer;
        owner.Windows().MessageBox(LoadResString(IDS_BAD_ANGLE));
    }
    return std::nullopt;
}

void CProject::Rotate(std::int32_t angle) {
    // -1 asks for the angle before the selection is checked, so the dialog shows even when nothing
    // would turn.
    if (angle == -1) {
        const std::optional<std::int32_t> chosen = RunAngleDialog();
        if (!chosen)
            return;
        angle = *chosen;
    }
    if (SelectedCount() != 1)
        return;
    CItem* item = TopSelectedItem();
    if (!item)
        return;

    // A grouped photo turns every cell of its group, skipping cells that cannot be found. Outside
    // design mode only the second angle changes and the mask is not reloaded.
    if (const CMultiPhoto* group = GroupOfPhoto(*this, *item)) {
        for (const std::uint32_t id : group->item_array) {
            CItem* cell = FindItem(std::int32_t(id));
            if (!cell)
                continue;
            if (mode == kDesignMode) {
                cell->angle = angle;
                cell->reload_mask = true;
            } else {
                cell->angle2 = angle;
            }
            cell->reload_picture = true;
        }
    } else if (mode == kUseMode && item->type == kPhoto) {
        item->angle2 = angle;
        item->reload_picture = true;
    } else {
        item->angle = angle;
        item->reload_picture = true;
        item->reload_mask = true;
    }
    owner.Invalidate(false);
    TakeSnapshot();
}
