// The context menu and the commands it sends.
#include <QContextMenuEvent>
#include <QMenu>

#include "control/div_ivuv.h"

namespace {

// Command ids double as resource ids: each menu label is the resource string with the same number
// as its command.
constexpr int kCommandUndo = 0x8000;
constexpr int kCommandRedo = 0x8001;
constexpr int kCommandCopy = 0x8002;
constexpr int kCommandPaste = 0x8003;
constexpr int kCommandDelete = 0x8004;
constexpr int kCommandProperties = 0x8005;
constexpr int kCommandTextShape = 0x8006;

}  // namespace

std::unique_ptr<QMenu> CDivIvuv::BuildContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    // Every id from Undo to Properties is added in order; kCommandTextShape lies above this range
    // and is not added.
    for (int id = kCommandUndo; id <= kCommandProperties; ++id) {
        QAction* action = menu->addAction(QString::fromStdString(project_->LoadResString(id)));
        action->setData(id);
    }
    return menu;
}

void CDivIvuv::contextMenuEvent(QContextMenuEvent* event) {
    // Before the menu shows, the select tool is set and the tool buttons are reset to match it.
    project_->SetTool(kSelectTool);
    windows_->ResetToolButtons();
    const std::unique_ptr<QMenu> menu = BuildContextMenu();
    // exec blocks until the menu closes and gives null when it is dismissed without a choice; then
    // no command runs.
    if (const QAction* chosen = menu->exec(event->globalPos()))
        RunCommand(chosen->data().toInt());
}

void CDivIvuv::RunCommand(int id) {
    switch (id) {
        case kCommandUndo:
            Undo();
            break;
        case kCommandRedo:
            Redo();
            break;
        case kCommandCopy:
            Copy();
            break;
        case kCommandPaste:
            Paste();
            break;
        case kCommandDelete:
            Delete();
            break;
        case kCommandProperties:
            // With nothing selected, Properties opens the element list; with a selection, it shows
            // the item properties instead.
            if (project_->SelectedCount() == 0)
                ShowPropDlg();
            else
                ItemProp();
            break;
        case kCommandTextShape:
            // The shape dialog opens only when exactly one item is selected and that item is text,
            // and it is then loaded from that item.
            if (project_->SelectedCount() == 1) {
                CItem* item = project_->TopSelectedItem();
                if (item && item->type == kText) {
                    windows_->ShowShapeDialog();
                    windows_->LoadShapeDialog(*item);
                }
            }
            break;
        default:
            break;
    }
}
