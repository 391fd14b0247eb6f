/*
 * Shows the items of the project's current layer as table rows and keeps the row selection and the
 * items' selected flags in step. Refill copies the project into the table. A user's selection
 * change runs TakeSelectionFromList, which copies the table back into the project. The refilling_
 * flag stops Refill from triggering that copy-back. Each command button runs a project command,
 * then refills the table and invalidates the owner's view.
 */
#include "ui/element_list.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/element_rows.h"
#include "ui/texts.h"

namespace {

constexpr int kColumnWidth = 300;
constexpr int kButtonColumns = 4;

// Image 0 is an empty box, image 1 a checked one.
QIcon CheckImage(bool checked) {
    // A 10x10 pixmap to match the table's icon size; the outline spans pixels 0..9, and two lines
    // draw the tick.
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 9, 9);
    if (checked) {
        painter.drawLine(2, 5, 4, 7);
        painter.drawLine(4, 7, 7, 2);
    }
    return QIcon(pixmap);
}

}  // namespace

ElementList::ElementList(CProject& project, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      project_(project),
      texts_(project),
      table_(new QTableWidget(0, 1, this)),
      no_redraw_(texts_.Add(new QCheckBox(this), IDS_UI_LIST_NO_REDRAW)),
      buttons_(new QWidget(this)) {
    texts_.AddTitle(this, IDS_UI_LIST_CAPTION);
    setAttribute(Qt::WA_DeleteOnClose);

    texts_.Add([this](const StringTable& texts) {
        table_->setHorizontalHeaderLabels({Text(texts, IDS_ELEMENT_LIST_HEADER)});
    });
    table_->setColumnWidth(0, kColumnWidth);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->setShowGrid(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setIconSize(QSize(10, 10));
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        // Refill's clearSelection and select calls emit this signal; without the guard, each one
        // would rewrite the project's selection in the middle of a rebuild.
        if (!refilling_)
            TakeSelectionFromList();
    });

    // The box means "no redraw", so it holds the inverse of redraw_while_moving, both on load and
    // on toggle.
    no_redraw_->setChecked(!project.redraw_while_moving);
    connect(no_redraw_, &QCheckBox::toggled, this,
            [this](bool checked) { project_.redraw_while_moving = !checked; });

    // The grid installs itself as the layout of buttons_; AddButton finds it again through
    // layout().
    new QGridLayout(buttons_);
    buttons_->layout()->setContentsMargins(0, 0, 0, 0);
    AddButton(IDS_UI_LIST_COPY, [this] { project_.Copy(); });
    AddButton(IDS_UI_LIST_PASTE, [this] { project_.Paste(); });
    AddButton(IDS_UI_LIST_DELETE, [this] { project_.Delete(); });
    AddButton(IDS_UI_LIST_SELECT_ALL, [this] { project_.SelectItem(0); });
    AddButton(IDS_UI_LIST_INVERT, [this] { project_.SelectItem(1); });
    // To the left edge, then to the top edge, as the button says.
    AddButton(IDS_UI_LIST_MOVE_TO_ZERO, [this] {
        project_.MoveItem(4);
        project_.MoveItem(6);
    });
    // Opens the dialog only when exactly one item is selected.
    AddButton(IDS_UI_LIST_PROPERTIES, [this] { project_.ShowItemProperties(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(table_, 1);
    column->addWidget(buttons_);
    column->addWidget(no_redraw_);
    resize(kColumnWidth + 40, 420);
    Refill();
}

void ElementList::AddButton(int text_id, std::function<void()> command) {
    auto* grid = static_cast<QGridLayout*>(buttons_->layout());
    // The button count gives the next cell: with 4 columns, index 5 goes to row 1, column 1, and
    // is named "button5".
    const int index = grid->count();
    auto* button = texts_.Add(new QPushButton(buttons_), text_id);
    button->setObjectName(QStringLiteral("button%1").arg(index));
    grid->addWidget(button, index / kButtonColumns, index % kButtonColumns);
    connect(button, &QPushButton::clicked, this, [this, command = std::move(command)] {
        command();
        Refill();
        // Refilled after every command because copy, paste, delete and the selection commands
        // change the rows or their selection.
        project_.owner.Invalidate(true);
    });
}

void ElementList::Refill() {
    refilling_ = true;
    // Updates stay off while rows are replaced, so the table repaints once at the end.
    table_->setUpdatesEnabled(false);
    table_->clearSelection();
    const std::vector<ElementRow> rows = ElementRows(project_);
    table_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const ElementRow& row = rows[std::size_t(r)];
        auto* cell =
            new QTableWidgetItem(CheckImage(row.selected), QString::fromStdString(row.label));
        // The item's id is kept in the cell so a selection change can find the item again without
        // relying on the label.
        cell->setData(Qt::UserRole, row.item_id);
        table_->setItem(r, 0, cell);
        if (row.selected)
            table_->selectionModel()->select(
                table_->model()->index(r, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    table_->setUpdatesEnabled(true);
    refilling_ = false;
}

void ElementList::TakeSelectionFromList() {
    // The project selection is rebuilt from scratch, so any item without a selected row ends up
    // unselected.
    project_.ClearSelection();
    for (int r = 0; r < table_->rowCount(); ++r) {
        QTableWidgetItem* cell = table_->item(r, 0);
        const bool selected = cell->isSelected();
        cell->setIcon(CheckImage(selected));
        if (CItem* item = RowItem(r, cell->data(Qt::UserRole).toInt()); item && selected)
            item->selected = true;
    }
    project_.owner.Invalidate(true);
}

// The item of the active layer that the row was made for: the one at the row's place when it
// still has the row's id (ids in a file need not be unique), otherwise the first with that id.
CItem* ElementList::RowItem(int row, std::int32_t item_id) const {
    const CLayer* layer = project_.CurrentLayer();
    if (!layer)
        return nullptr;
    const auto& items = layer->items;
    // Example: with two items of id 7 at indexes 0 and 2, row 2 gets the item at index 2, not the
    // first one.
    if (std::size_t(row) < items.size() && items[std::size_t(row)]->num_id == item_id)
        return items[std::size_t(row)].get();
    for (const auto& item : items) {
        if (item->num_id == item_id)
            return item.get();
    }
    return nullptr;
}
