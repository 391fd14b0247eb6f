// Keys on the canvas: clipboard, undo and redo, shrinking, nudging and resizing by a pixel,
// deleting. The modifier state comes with the key.
#include "edit/input.h"
#include "edit/item_geometry.h"
#include "model/project.h"

namespace {

bool IsTextOrSticker(const CItem& item) {
    return item.type == kText || item.type == kSticker;
}

// Arrow keys as (axis, step): axis 1 horizontal, 2 vertical.
bool ArrowStep(std::int32_t key, std::int32_t& axis, std::int32_t& d) {
    switch (key) {
        case kKeyLeft:
            axis = 1, d = -1;
            return true;
        case kKeyRight:
            axis = 1, d = 1;
            return true;
        case kKeyUp:
            axis = 2, d = -1;
            return true;
        case kKeyDown:
            axis = 2, d = 1;
            return true;
        default:
            return false;
    }
}

// Shift with an arrow: the right edge for Left and Right, the bottom edge for Up and Down.
std::int32_t NudgeSizeCode(std::int32_t key) {
    switch (key) {
        case kKeyLeft:
            return 0;
        case kKeyRight:
            return 1;
        case kKeyUp:
            return 2;
        default:
            return 3;
    }
}

void ControlKey(CProject& project, std::int32_t key) {
    switch (key) {
        case kKeyC:
            project.Copy();
            break;
        case kKeyV:
            project.Paste();
            break;
        case kKeyZ:
            project.Undo();
            break;
        case kKeyY:
            project.Redo();
            break;
        default:
            break;
    }
}

// A grouped photo placeholder in design mode moves its whole group; everything else nudges.
// In use mode the template's layout stays, so a grouped photo pans its placed photo instead.
void ArrowKey(CProject& project, std::int32_t axis, std::int32_t d) {
    const CItem* top = project.TopSelectedItem();
    CMultiPhoto* group = top && project.mode == kDesignMode ? GroupOfPhoto(project, *top) : nullptr;
    if (group)
        project.MoveGroup(*group, axis == 1 ? d : 0, axis == 2 ? d : 0);
    else
        project.NudgeMove(axis, d);
}

}  // namespace

void CProject::KeyDown(std::int32_t key, std::uint32_t modifiers) {
    const bool control = (modifiers & kMkControl) != 0;
    const bool shift = (modifiers & kMkShift) != 0;
    std::int32_t axis = 0;
    std::int32_t d = 0;
    const bool arrow = ArrowStep(key, axis, d);
    if (control) {
        ControlKey(*this, key);
    } else if (shift) {
        if (key == kKeyZ)
            Zoom(-1);
        else if (arrow)
            NudgeSize(NudgeSizeCode(key));
    } else if (arrow) {
        ArrowKey(*this, axis, d);
    } else if (key == kKeyDelete) {
        Delete();
    }
    owner.Invalidate(false);
}

void CProject::NudgeMove(std::int32_t axis, std::int32_t d) {
    const std::int32_t dx = axis == 1 ? d : 0;
    const std::int32_t dy = axis == 2 ? d : 0;
    for (auto& layer : layers) {
        for (auto& owned : layer->items) {
            CItem& item = *owned;
            if (!item.selected || IsPointShape(item.type))
                continue;
            if (mode == kDesignMode || IsTextOrSticker(item))
                item.rect.Offset(dx, dy);
            else if (item.type == kPhoto)
                PanPlacedPhoto(item, dx, dy);
        }
    }
}

void CProject::NudgeSize(std::int32_t code) {
    for (auto& layer : layers) {
        for (auto& owned : layer->items) {
            CItem& item = *owned;
            if (!item.selected || IsPointShape(item.type))
                continue;
            item.rerender = true;
            if (mode == kUseMode && !IsTextOrSticker(item))
                continue;
            RECT& r = item.rect;
            // Shrinking stops at one pixel: an empty item could no longer be clicked.
            if (code == 0 && r.right - 1 > r.left)
                --r.right;
            if (code == 1)
                ++r.right;
            if (code == 2 && r.bottom - 1 > r.top)
                --r.bottom;
            if (code == 3)
                ++r.bottom;
        }
    }
}
