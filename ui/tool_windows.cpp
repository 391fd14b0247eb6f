/*
 * Creates each tool window on first request and keeps it in a QPointer. For the palettes, the
 * element list, the image-processing and the batch window, a CloseWatcher clears the held pointer
 * on close, so the next request builds a fresh window. The shape dialog has no watcher; it is
 * reused until deleted explicitly. The destructor closes the palettes and the element list and
 * deletes the other three windows.
 */
#include "ui/tool_windows.h"

#include <QEvent>
#include <functional>
#include <utility>

#include "ui/windows.h"

namespace {

// Calls `forget` when its window closes, so the holder makes a new window on the next request
// instead of showing the one that is about to delete itself.
class CloseWatcher : public QObject {
public:
    // Parented to the window, so the watcher is destroyed together with it.
    CloseWatcher(QWidget* window, std::function<void()> forget)
        : QObject(window), forget_(std::move(forget)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // exchange empties forget_ before calling it, so a second close event calls nothing.
        // Returning false lets the window still receive the event.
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
    CloseToolWindows();
    delete shape_dialog_;
    delete image_process_;
    delete batch_window_;
}

void ToolWindows::ShowPalette(QPointer<ToolPalette>& palette, ToolPalette::Kind kind,
                              bool restricted) {
    if (!palette) {
        palette = new ToolPalette(project_, kind, restricted, parent_);
        // The lambda holds a reference to the member QPointer, which lives as long as this object.
        new CloseWatcher(palette, [&palette] { palette = nullptr; });
    }
    palette->show();
}

void ToolWindows::ShowToolsDlg(int n) {
    switch (n) {
        case 0:
        case 4:
            ShowPalette(full_palette_, ToolPalette::Kind::kFull, n == 4);
            break;
        case 1:
            if (full_palette_)
                full_palette_->close();
            break;
        case 2:
            ShowPalette(basic_palette_, ToolPalette::Kind::kBasic, false);
            break;
        case 3:
            if (basic_palette_)
                basic_palette_->close();
            break;
        default:
            break;
    }
}

ShapeDialog& ToolWindows::Shape() {
    if (!shape_dialog_)
        shape_dialog_ = new ShapeDialog(project_, parent_);
    return *shape_dialog_;
}

void ToolWindows::ShowToolsPropDlg(int n) {
    // Deleting through the QPointer nulls it, and deleting when no dialog exists does nothing.
    if (n == 0)
        Shape().show();
    else
        delete shape_dialog_;
}

void ToolWindows::ShowPropDlg() {
    if (!element_list_) {
        element_list_ = new ElementList(project_, parent_);
        new CloseWatcher(element_list_, [this] { element_list_ = nullptr; });
    }
    element_list_->show();
    // Refilled on every request, so the list shows the current layer even when the window already
    // existed.
    element_list_->Refill();
}

void ToolWindows::ShowImgProcessDlg() {
    // An open window is neither shown again nor raised.
    if (image_process_)
        return;
    image_process_ = new ImageProcessWindow(project_, parent_);
    new CloseWatcher(image_process_, [this] { image_process_ = nullptr; });
    image_process_->show();
}

void ToolWindows::ShowBatchWindow(const QString& source, const QString& destination) {
    if (batch_window_)
        return;
    batch_window_ = new BatchWindow(project_, parent_);
    new CloseWatcher(batch_window_, [this] { batch_window_ = nullptr; });
    batch_window_->SetFolders(source, destination);
    batch_window_->RefreshTemplateInfo();
    batch_window_->show();
}

void ToolWindows::RefreshElementList() {
    // Without a current layer the list keeps its old rows.
    if (element_list_ && project_.CurrentLayer())
        element_list_->Refill();
}

void ToolWindows::ResetToolButtons() {
    for (ToolPalette* palette : {full_palette_.data(), basic_palette_.data()})
        if (palette)
            palette->ResetToSelect();
}

// Only the palettes and the element list are closed here; the shape, image-processing and batch
// windows stay open.
void ToolWindows::CloseToolWindows() {
    for (QWidget* window :
         {static_cast<QWidget*>(full_palette_.data()), static_cast<QWidget*>(basic_palette_.data()),
          static_cast<QWidget*>(element_list_.data())})
        if (window)
            window->close();
}

bool ToolWindows::IsShapeDialogOpen() const {
    return shape_dialog_ && shape_dialog_->isVisible();
}

void ToolWindows::LoadShapeDialog(CItem& item) {
    Shape().Bind(item);
}

void ToolWindows::CloseShapeDialog() {
    delete shape_dialog_;
}

void ToolWindows::RefreshImageProcessWindow() {
    if (image_process_)
        image_process_->Refresh();
}

void ToolWindows::RefreshBatchTemplateInfo() {
    if (batch_window_)
        batch_window_->RefreshTemplateInfo();
}

void ToolWindows::Retranslate() {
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

bool ToolWindows::EditItemProperties(CItem& item) {
    // Non-shapes get a modal dialog and its result. A shape rebinds the one shape dialog and
    // brings it to the front, returning at once without waiting.
    if (!IsShape(item.type))
        return RunItemPropertiesDialog(parent_, project_, item);
    ShapeDialog& shape = Shape();
    shape.Bind(item);
    shape.show();
    shape.raise();
    return true;
}
