// The real windows of a control: the ControlWindows a host installs so that the control shows
// Qt dialogs and tool windows.
//
//   CDivIvuv control;
//   WidgetWindows windows(control);   // installs itself; uninstalls when destroyed
#pragma once

#include <QPointer>

#include "control/control_windows.h"
#include "control/div_ivuv.h"
#include "ui/tool_windows.h"

// Adapts a control's ControlWindows interface to Qt. Message boxes, modal prompts, property and
// border editors, the about box, palettes, previews and closing are declared here and defined
// elsewhere. The element-list, shape, image-process, batch and language requests forward directly
// to the owned ToolWindows. The control is observed through a QPointer rather than owned, and
// copying is disabled so each instance stays bound to one control.
class WidgetWindows : public ControlWindows {
public:
    explicit WidgetWindows(CDivIvuv& control);
    ~WidgetWindows() override;
    WidgetWindows(const WidgetWindows&) = delete;
    WidgetWindows& operator=(const WidgetWindows&) = delete;

    void MessageBox(const std::string& text) override;
    std::optional<GroupValues> AskGroup(const GroupValues& initial) override;
    std::optional<int> AskAngle() override;
    std::optional<std::string> AskOpenFile(const std::string& filter) override;
    bool EditItemProperties(CItem& item) override;
    bool EditBorder(CLayer& layer) override;
    void ShowAbout() override;

    void ShowToolPalette(Palette palette, bool restricted) override;
    bool DestroyToolPalette(Palette palette) override;
    void ResetToolButtons() override { tools_.ResetToolButtons(); }
    void ShowElementList() override { tools_.ShowPropDlg(); }
    void RefreshElementList() override { tools_.RefreshElementList(); }
    void ShowShapeDialog() override { tools_.ShowToolsPropDlg(0); }
    void DestroyShapeDialog() override { tools_.CloseShapeDialog(); }
    bool IsShapeDialogOpen() const override { return tools_.IsShapeDialogOpen(); }
    void LoadShapeDialog(CItem& item) override { tools_.LoadShapeDialog(item); }
    void ShowImageProcessWindow() override { tools_.ShowImgProcessDlg(); }
    void RefreshImageProcessWindow() override { tools_.RefreshImageProcessWindow(); }
    // Both paths are converted to QString as UTF-8 before reaching the batch window.
    void ShowBatchWindow(const std::string& source, const std::string& dest) override {
        tools_.ShowBatchWindow(QString::fromStdString(source), QString::fromStdString(dest));
    }
    void RefreshBatchTemplateInfo() override { tools_.RefreshBatchTemplateInfo(); }
    void ShowPreview(const std::string& image_path, bool show_hint) override;
    void LanguageChanged() override { tools_.Retranslate(); }
    void CloseToolWindows() override;

    // Exposes the owned tool windows so callers such as tests can inspect open palettes and lists.
    ToolWindows& tools() { return tools_; }

private:
    // Dereferences both the control and its project's string table, so it needs a live control
    // whose project has strings set.
    const StringTable& Texts() const { return *control_->Project().strings; }

    // Because this is a QPointer, it reads as null once the control object is destroyed.
    QPointer<CDivIvuv> control_;
    ToolWindows tools_;
};
