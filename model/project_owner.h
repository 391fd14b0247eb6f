// The seam between the document and whatever shows it: the control window, the command-line
// tool or a test. CProject reaches its view, events, tool windows, message boxes and dialogs
// only through this interface. The defaults are those of an owner without windows: nothing is
// shown and every dialog is cancelled.
#pragma once

#include <optional>
#include <string>

#include "imaging/types.h"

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

class ProjectOwner {
public:
    virtual ~ProjectOwner() = default;

    // The view: the control's client rectangle (left and top are 0).
    virtual RECT ClientRect() const = 0;
    // Folder of the running executable, without a trailing separator.
    virtual std::string AppFolder() const = 0;
    // The largest width or height painted so far.
    virtual int LargestViewSide() const { return 0; }

    // Asks for a repaint of the whole view; `erase` as the dispatch methods ask for it.
    virtual void Invalidate(bool /*erase*/) {}
    virtual void FireSizeChanged(int /*width*/, int /*height*/) {}

    // Tool windows.
    virtual void RefreshElementList() {}
    virtual void ResetToolButtons() {}
    virtual void CloseToolWindows() {}
    virtual bool IsShapeDialogOpen() const { return false; }
    virtual void LoadShapeDialog(CItem& /*item*/) {}
    virtual void CloseShapeDialog() {}
    virtual void RefreshImageProcessWindow() {}
    virtual void RefreshBatchTemplateInfo() {}
    virtual void SetCrossCursor() {}

    // A message box with an OK button.
    virtual void MessageBox(const std::string& /*text*/) {}
    // The default beep, when a batch step or run has finished.
    virtual void Beep() {}

    // Dialogs. Each returns nothing when cancelled. The group dialog accepts only values that
    // pass GroupValuesValid; the angle dialog only 0..360.
    virtual std::optional<GroupValues> AskGroup(const GroupValues& /*initial*/) {
        return std::nullopt;
    }
    virtual std::optional<int> AskAngle() { return std::nullopt; }
    virtual std::optional<std::string> AskOpenFile(const std::string& /*filter*/) {
        return std::nullopt;
    }
    // The property dialog of an item, edited in place; false when cancelled.
    virtual bool EditItemProperties(CItem& /*item*/) { return false; }
    // The card border dialog of a layer, edited in place; false when cancelled.
    virtual bool EditBorder(CLayer& /*layer*/) { return false; }
};

// Both photo counts of the group dialog must be positive.
constexpr bool GroupValuesValid(const GroupValues& v) {
    return v.col > 0 && v.row > 0;
}
