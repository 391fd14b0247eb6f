// The property dialog of an item: the owner chooses and runs the dialog for the item's kind
// and the mode; the project frames it.
#include "model/project.h"

void CProject::EditItemProperties(CItem& item) {
    tool = kSelectTool;
    owner.Windows().ResetToolButtons();
    owner.Windows().EditItemProperties(item);
    TakeSnapshot();  // also after Cancel
}

void CProject::ShowItemProperties() {
    if (SelectedCount() != 1)
        return;
    CItem* item = TopSelectedItem();
    if (!item)
        return;
    EditItemProperties(*item);
    owner.Invalidate(false);
}
