// The windows and dialogs the control can show, behind one interface so that the control itself
// never depends on them. The defaults are those of a control without windows: nothing is shown and
// every dialog is cancelled. The studio installs the real windows, `dez automate` scripted ones.
#pragma once

#include <optional>
#include <string>

#include "model/project_owner.h"

class CItem;
class CLayer;

class ControlWindows {
public:
    virtual ~ControlWindows() = default;

    // Modal dialogs; each returns nothing (or false) when cancelled.
    virtual void MessageBox(const std::string& /*text*/) {}
    virtual std::optional<GroupValues> AskGroup(const GroupValues& /*initial*/) {
        return std::nullopt;
    }
    virtual std::optional<int> AskAngle() { return std::nullopt; }
    virtual std::optional<std::string> AskOpenFile(const std::string& /*filter*/) {
        return std::nullopt;
    }
    // The property dialog of an item, edited in place.
    virtual bool EditItemProperties(CItem& /*item*/) { return false; }
    // The card border dialog of a layer, edited in place.
    virtual bool EditBorder(CLayer& /*layer*/) { return false; }
    virtual void ShowAbout() {}

    // Tool palettes: the full one (every tool, or only select, text and sticker when
    // restricted) and the basic one.
    enum class Palette { kFull, kBasic };
    virtual void ShowToolPalette(Palette /*palette*/, bool /*restricted*/) {}
    // Returns whether the palette existed.
    virtual bool DestroyToolPalette(Palette /*palette*/) { return false; }
    virtual void ResetToolButtons() {}

    // The template element list.
    virtual void ShowElementList() {}
    virtual void RefreshElementList() {}

    // The shape property dialog (modeless).
    virtual void ShowShapeDialog() {}
    virtual void DestroyShapeDialog() {}
    virtual bool IsShapeDialogOpen() const { return false; }
    virtual void LoadShapeDialog(CItem& /*item*/) {}

    // The image-processing window (modeless).
    virtual void ShowImageProcessWindow() {}
    virtual void RefreshImageProcessWindow() {}

    // The photo batch window, with its default source and destination folders.
    virtual void ShowBatchWindow(const std::string& /*source*/, const std::string& /*dest*/) {}
    virtual void RefreshBatchTemplateInfo() {}

    // The modal full-screen preview of the picture at `image_path` (empty when the export
    // failed: a black screen), with the Enter hint when `show_hint` is set.
    virtual void ShowPreview(const std::string& /*image_path*/, bool /*show_hint*/) {}

    // The control's language changed: open windows take their texts from the new table.
    virtual void LanguageChanged() {}

    // Closes every tool window (palettes, element list, shape dialog).
    virtual void CloseToolWindows() {}
};
