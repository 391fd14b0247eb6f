/*
 * Serves ProjectWindows with Qt: modal requests go to dialog functions with the project's string
 * table, and each floating window is made on first request and held in a QPointer, so a deleted
 * window reads as null. A CloseWatcher clears its holder's pointer at the close event itself,
 * ahead of any deferred deletion, so the next request builds a fresh window. The shape dialog has
 * no watcher; it is hidden, or deleted by CloseShapeDialog.
 */
#include "ui/tool_windows.h"

#include <QEvent>
#include <QMessageBox>
#include <functional>
#include <utility>

#include "ui/texts.h"
#include "ui/modal_dialogs.h"

namespace {

// Calls `forget` when its window closes, so the holder makes a new window on the next request
// instead of showing the one that is about to delete itself.
class CloseWatcher : public QObject {
public:
    // Parented to the window, so the watcher goes when the window is deleted.
    CloseWatcher(QWidget* window, std::function<void()> forget)
        : QObject(window), forget_(std::move(forget)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && forget_)
            std::exchange(forget_, nullptr)();
        return false;
    }

private:
    std::function<void()> forget_;
};

}  // namespace

ToolWindows::ToolWindows(CProject& project, QWidget* parent) : project_(project), parent_(parent) {}

ToolWindows::~ToolWindows() {
    // The palettes and the element list are closed; the other three are deleted directly, and
    // deleting a null pointer does nothing.
    CloseToolWindows();
    delete shape_dialog_;
    delete image_process_;
    delete batch_window_;
}

QPointer<ToolPalette>& ToolWindows::PaletteWindow(Palette palette) {
    return palette == Palette::kBasic ? basic_palette_ : full_palette_;
}

void ToolWindows::MessageBox(const std::string& text) {
    ShowMessage(parent_, Texts(), text);
}

std::optional<GroupValues> ToolWindows::AskGroup(const GroupValues& initial) {
    return RunGroupDialog(parent_, Texts(), initial);
}

std::optional<int> ToolWindows::AskAngle() {
    return RunAngleDialog(parent_, Texts());
}

std::optional<std::string> ToolWindows::AskOpenFile(const std::string& filter) {
    return RunOpenFileDialog(parent_, filter);
}

bool ToolWindows::EditItemProperties(CItem& item) {
    if (!IsShape(item.type))
        return RunItemPropertiesDialog(parent_, project_, item);
    ShapeDialog& shape = Shape();
    shape.Bind(item);
    shape.show();
    shape.raise();
    return true;
}

bool ToolWindows::EditBorder(CLayer& layer) {
    return RunBorderDialog(parent_, Texts(), layer);
}

void ToolWindows::ShowAbout() {
    // The type name serves as both the title and the text of the box.
    QMessageBox::about(parent_, Text(Texts(), IDS_TYPE_NAME), Text(Texts(), IDS_TYPE_NAME));
}

void ToolWindows::ShowToolPalette(Palette palette, bool restricted) {
    QPointer<ToolPalette>& window = PaletteWindow(palette);
    // `restricted` takes effect only when the palette is made; a palette that exists keeps its own
    // restriction.
    if (!window) {
        window = new ToolPalette(project_, palette, restricted, parent_);
        // The lambda clears, by reference, the member pointer PaletteWindow chose.
        new CloseWatcher(window, [&window] { window = nullptr; });
    }
    window->show();
}

bool ToolWindows::DestroyToolPalette(Palette palette) {
    ToolPalette* window = PaletteWindow(palette);
    if (!window)
        return false;
    // close() runs the watcher, so the pointer is null on return even with no event loop running.
    window->close();
    return true;
}

void ToolWindows::ResetToolButtons() {
    for (ToolPalette* palette : {full_palette_.data(), basic_palette_.data()})
        if (palette)
            palette->ResetToSelect();
}

void ToolWindows::ShowElementList() {
    // Unlike the image and batch windows, an open list is shown and refilled again on each
    // request.
    if (!element_list_) {
        element_list_ = new ElementList(project_, parent_);
        new CloseWatcher(element_list_, [this] { element_list_ = nullptr; });
    }
    element_list_->show();
    element_list_->Refill();
}

void ToolWindows::RefreshElementList() {
    // A refill needs a current layer; without one, or without a list, nothing happens.
    if (element_list_ && project_.CurrentLayer())
        element_list_->Refill();
}

ShapeDialog& ToolWindows::Shape() {
    if (!shape_dialog_)
        shape_dialog_ = new ShapeDialog(project_, parent_);
    return *shape_dialog_;
}

void ToolWindows::ShowShapeDialog() {
    Shape().show();
}

void ToolWindows::CloseShapeDialog() {
    // Deleting nulls shape_dialog_ through QPointer, so Shape() makes a new dialog on the next
    // use.
    delete shape_dialog_;
}

bool ToolWindows::IsShapeDialogOpen() const {
    return shape_dialog_ && shape_dialog_->isVisible();
}

void ToolWindows::LoadShapeDialog(CItem& item) {
    Shape().Bind(item);
}

void ToolWindows::ShowImageProcessWindow() {
    // An open window is left as it is, neither raised nor refreshed.
    if (image_process_)
        return;
    image_process_ = new ImageProcessWindow(project_, parent_);
    new CloseWatcher(image_process_, [this] { image_process_ = nullptr; });
    image_process_->show();
}

void ToolWindows::RefreshImageProcessWindow() {
    if (image_process_)
        image_process_->Refresh();
}

void ToolWindows::ShowBatchWindow(const std::string& source, const std::string& dest) {
    if (batch_window_)
        return;
    batch_window_ = new BatchWindow(project_, parent_);
    new CloseWatcher(batch_window_, [this] { batch_window_ = nullptr; });
    batch_window_->SetFolders(QString::fromStdString(source), QString::fromStdString(dest));
    batch_window_->RefreshTemplateInfo();
    batch_window_->show();
}

void ToolWindows::RefreshBatchTemplateInfo() {
    if (batch_window_)
        batch_window_->RefreshTemplateInfo();
}

void ToolWindows::ShowPreview(const std::string& image_path, bool show_hint) {
    RunPreview(parent_, Texts(), image_path, show_hint);
}

void ToolWindows::LanguageChanged() {
    for (ToolPalette* palette : {full_palette_.data(), basic_palette_.data()})
        if (palette)
            palette->Retranslate();
    if (element_list_)
        element_list_->Retranslate();
    if (shape_dialog_)
        shape_dialog_->Retranslate();
    if (image_process_)
        image_process_->Retranslate();
    if (batch_window_)
        batch_window_->Retranslate();
}

void ToolWindows::CloseToolWindows() {
    for (QWidget* window :
         {static_cast<QWidget*>(full_palette_.data()), static_cast<QWidget*>(basic_palette_.data()),
          static_cast<QWidget*>(element_list_.data())})
        if (window)
            window->close();
    // The shape dialog is only hidden, so shape_dialog_ still points to it.
    if (shape_dialog_)
        shape_dialog_->hide();
}
