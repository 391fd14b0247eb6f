// The windows that show a document: its dialogs, message boxes and tool windows. The document
// asks for them through its owner (ProjectOwner::Windows), the control for the windows its
// automation methods open; both reach the object that shows them in one call. The defaults are
// those of an owner without windows: nothing is shown and every dialog is cancelled.
#pragma once

#include <optional>
#include <string>

class CItem;
class CLayer;

// The values of the multi-photo group dialog.
struct GroupValues {
    int col = 0;
    int row = 0;
    int xGap = 0;
    int yGap = 0;
    friend bool operator==(const GroupValues&, const GroupValues&) = default;
};

// Both photo counts of the group dialog must be positive.
constexpr bool GroupValuesValid(const GroupValues& v) {
    return v.col > 0 && v.row > 0;
}

// The two tool palettes: the full one (every tool, or only select, text and sticker when
// restricted) and the basic one.
enum class Palette { kFull, kBasic };

class ProjectWindows {
public:
    virtual ~ProjectWindows() = default;

    // A message box with an OK button.
    virtual void MessageBox(const std::string& /*text*/) {}

    // Modal dialogs. Each returns nothing (or false) when cancelled. The group dialog accepts
    // only values that pass GroupValuesValid; the angle dialog only 0..360.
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

    // The tool palettes. A palette that exists is only shown again and keeps its restriction.
    virtual void ShowToolPalette(Palette /*palette*/, bool /*restricted*/) {}
    // Returns whether the palette existed.
    virtual bool DestroyToolPalette(Palette /*palette*/) { return false; }
    // Every palette's buttons go back to the select tool.
    virtual void ResetToolButtons() {}

    // The template element list.
    virtual void ShowElementList() {}
    virtual void RefreshElementList() {}

    // The shape property dialog (modeless).
    virtual void ShowShapeDialog() {}
    virtual void CloseShapeDialog() {}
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

    // The language changed: open windows take their texts from the new table.
    virtual void LanguageChanged() {}

    // Closes every tool window (palettes, element list, shape dialog).
    virtual void CloseToolWindows() {}
};
