// What the control holds behind its public header: the project it owns, the windows it shows,
// its language, and the project's owner seam: the widget for the view and events, the windows
// in use for every window request.
#pragma once

#include <QString>
#include <memory>
#include <optional>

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
    void SetCrossCursor() override;
    void Beep() override;
    ProjectWindows& Windows() override;

    CDivIvuv& control;
    ProjectWindows no_windows;                    // in use while no others are set
    std::unique_ptr<ProjectWindows> own_windows;  // the default windows, when there are any
    QString app_folder;
    int largest_view_side = 0;
    int language = 0;
    std::unique_ptr<StringTable> language_pack;
    std::unique_ptr<CProject> project;
    std::optional<PrintSheetChoice> print_sheet;  // none: one card per page
};
