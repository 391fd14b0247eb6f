// The windows of one control: its modal dialogs and message boxes, and its floating tool
// windows, at most one of each: the full and the basic tool palette, the template element list,
// the shape dialog, the image-processing window and the batch window. Both the project and the
// control's automation methods ask for them here, through ProjectWindows.
#pragma once

#include <QPointer>

#include "model/project.h"
#include "model/project_windows.h"
#include "ui/batch_window.h"
#include "ui/element_list.h"
#include "ui/image_process_window.h"
#include "ui/shape_dialog.h"
#include "ui/tool_palette.h"

class ToolWindows : public ProjectWindows {
public:
    // `parent` is the control; dialogs are modal to it and the tool windows float above it.
    ToolWindows(CProject& project, QWidget* parent);
    ~ToolWindows() override;
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;

    void MessageBox(const std::string& text) override;
    std::optional<GroupValues> AskGroup(const GroupValues& initial) override;
    std::optional<int> AskAngle() override;
    std::optional<std::string> AskOpenFile(const std::string& filter) override;
    // Opens the property dialog of `item` chosen by its kind and the project's mode; a shape
    // goes to the modeless shape dialog. True when a modal dialog was closed with OK or the
    // shape dialog was shown.
    bool EditItemProperties(CItem& item) override;
    bool EditBorder(CLayer& layer) override;
    void ShowAbout() override;

    void ShowToolPalette(Palette palette, bool restricted) override;
    bool DestroyToolPalette(Palette palette) override;
    void ResetToolButtons() override;
    // Shows the element list, creating it on first use, and refills it.
    void ShowElementList() override;
    void RefreshElementList() override;
    void ShowShapeDialog() override;
    void CloseShapeDialog() override;
    bool IsShapeDialogOpen() const override;
    void LoadShapeDialog(CItem& item) override;
    // Opens the image-processing window unless it is open already.
    void ShowImageProcessWindow() override;
    void RefreshImageProcessWindow() override;
    // Opens the batch window with the two folders and the template's facts unless it is open
    // already.
    void ShowBatchWindow(const std::string& source, const std::string& dest) override;
    void RefreshBatchTemplateInfo() override;
    void ShowPreview(const std::string& image_path, bool show_hint) override;
    // Every open window takes its texts from the project's table again.
    void LanguageChanged() override;
    // Closes the palettes and the element list and hides the shape dialog.
    void CloseToolWindows() override;

    ToolPalette* full_palette() const { return full_palette_; }
    ToolPalette* basic_palette() const { return basic_palette_; }
    ElementList* element_list() const { return element_list_; }
    ShapeDialog* shape_dialog() const { return shape_dialog_; }
    ImageProcessWindow* image_process_window() const { return image_process_; }
    BatchWindow* batch_window() const { return batch_window_; }

private:
    QPointer<ToolPalette>& PaletteWindow(Palette palette);
    ShapeDialog& Shape();
    const StringTable& Texts() const { return *project_.strings; }

    CProject& project_;
    QPointer<QWidget> parent_;
    QPointer<ToolPalette> full_palette_;
    QPointer<ToolPalette> basic_palette_;
    QPointer<ElementList> element_list_;
    QPointer<ShapeDialog> shape_dialog_;
    QPointer<ImageProcessWindow> image_process_;
    QPointer<BatchWindow> batch_window_;
};
