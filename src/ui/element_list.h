// The template element list: one row per item of the active layer with a check-box image for
// its selection, selection mirrored both ways, the item command buttons and the switch
// "移动时不重绘元素".
#pragma once

#include <QWidget>
#include <functional>

#include "model/project.h"
#include "ui/window_texts.h"

class QCheckBox;
class QTableWidget;

class ElementList : public QWidget {
public:
    ElementList(CProject& project, QWidget* parent);
    // Rebuilds the rows from the active layer.
    void Refill();
    // Takes the texts of the project's table, the rows' labels included.
    void Retranslate() {
        texts_.Retranslate();
        Refill();
    }

    QTableWidget* table() const { return table_; }

private:
    void AddButton(int text_id, std::function<void()> command);
    void TakeSelectionFromList();
    CItem* RowItem(int row, std::int32_t item_id) const;

    CProject& project_;
    WindowTexts texts_;
    QTableWidget* table_;
    QCheckBox* no_redraw_;
    QWidget* buttons_;
    bool refilling_ = false;
};
