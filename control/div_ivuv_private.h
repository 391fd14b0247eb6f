// What the control holds behind its public header: the project it owns, the windows it shows,
// its language, and the project's owner seam, which reaches the widget for the view and events.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "control/control_windows.h"
#include "control/div_ivuv.h"
#include "model/print_size.h"
#include "model/project.h"
#include "model/project_owner.h"
#include "model/string_table.h"

// Several cards printed to one sheet of paper.
struct PrintSheetChoice {
    PrintSize paper;
    int copies = 0;
    bool crop_marks = false;
};

class CDivIvuvPrivate final : public ProjectOwner {
public:
    explicit CDivIvuvPrivate(CDivIvuv& control);
    ~CDivIvuvPrivate() override;

    // Whether exactly one item of the project is selected and the current layer holds it.
    const CItem* SingleSelectedOnCurrentLayer() const;

    // ---- ProjectOwner ---------------------------------------------------------------------
    RECT ClientRect() const override;
    std::string AppFolder() const override;
    int LargestViewSide() const override { return largest_view_side; }
    void Invalidate(bool erase) override;
    void FireSizeChanged(int width, int height) override;
    void RefreshElementList() override;
    void ResetToolButtons() override;
    void CloseToolWindows() override;
    bool IsShapeDialogOpen() const override;
    void LoadShapeDialog(CItem& item) override;
    void CloseShapeDialog() override;
    void RefreshImageProcessWindow() override;
    void RefreshBatchTemplateInfo() override;
    void SetCrossCursor() override;
    void MessageBox(const std::string& text) override;
    void Beep() override;
    std::optional<GroupValues> AskGroup(const GroupValues& initial) override;
    std::optional<int> AskAngle() override;
    std::optional<std::string> AskOpenFile(const std::string& filter) override;
    bool EditItemProperties(CItem& item) override;
    bool EditBorder(CLayer& layer) override;

    CDivIvuv& control;
    ControlWindows no_windows;  // in use while no others are set
    std::unique_ptr<ControlWindows> own_windows;  // the default windows, when there are any
    QString app_folder;
    int largest_view_side = 0;
    int language = 0;
    std::unique_ptr<StringTable> language_pack;
    std::unique_ptr<CProject> project;
    std::optional<PrintSheetChoice> print_sheet;  // none: one card per page
};
