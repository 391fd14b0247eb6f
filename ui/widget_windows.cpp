/*
 * Answers the control's window requests with Qt dialogs that take their texts from the project's
 * string table, and passes tool-window requests to a ToolWindows. The object registers itself with
 * the control on construction and unregisters on destruction.
 */
#include "ui/widget_windows.h"

#include <QMessageBox>

#include "ui/texts.h"
#include "ui/windows.h"

WidgetWindows::WidgetWindows(CDivIvuv& control)
    : control_(&control), tools_(control.Project(), &control) {
    control.SetWindows(this);
}

WidgetWindows::~WidgetWindows() {
    // Unregisters only while the control still points here, so a WidgetWindows registered later is
    // not removed.
    if (control_ && &control_->Windows() == this)
        control_->SetWindows(nullptr);
}

void WidgetWindows::MessageBox(const std::string& text) {
    ShowMessage(control_, Texts(), text);
}

std::optional<GroupValues> WidgetWindows::AskGroup(const GroupValues& initial) {
    return RunGroupDialog(control_, Texts(), initial);
}

std::optional<int> WidgetWindows::AskAngle() {
    return RunAngleDialog(control_, Texts());
}

std::optional<std::string> WidgetWindows::AskOpenFile(const std::string& filter) {
    return RunOpenFileDialog(control_, filter);
}

bool WidgetWindows::EditItemProperties(CItem& item) {
    return tools_.EditItemProperties(item);
}

bool WidgetWindows::EditBorder(CLayer& layer) {
    return RunBorderDialog(control_, Texts(), layer);
}

void WidgetWindows::ShowAbout() {
    // The type name serves as both the title and the text of the box.
    QMessageBox::about(control_, Text(Texts(), IDS_TYPE_NAME), Text(Texts(), IDS_TYPE_NAME));
}

void WidgetWindows::ShowToolPalette(Palette palette, bool restricted) {
    if (palette == Palette::kBasic)
        tools_.ShowToolsDlg(2);
    else
        tools_.ShowToolsDlg(restricted ? 4 : 0);
}

bool WidgetWindows::DestroyToolPalette(Palette palette) {
    const bool basic = palette == Palette::kBasic;
    // Whether the palette existed is checked before closing it, since closing can clear the held
    // pointer.
    const bool existed = (basic ? tools_.basic_palette() : tools_.full_palette()) != nullptr;
    tools_.ShowToolsDlg(basic ? 3 : 1);
    return existed;
}

void WidgetWindows::ShowPreview(const std::string& image_path, bool show_hint) {
    RunPreview(control_, Texts(), image_path, show_hint);
}

void WidgetWindows::CloseToolWindows() {
    tools_.CloseToolWindows();
    // The shape dialog is hidden, not destroyed, so it can be shown again.
    if (ShapeDialog* shape = tools_.shape_dialog())
        shape->hide();
}
