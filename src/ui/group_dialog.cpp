/*
 * Provides two small input dialogs that veto OK while their values are out of range. Each
 * constructor lays out named input widgets in a QFormLayout and adds OK and Cancel buttons.
 * Value() parses the widgets' current text with ParseDecimal on every call, so it always reflects
 * what is typed. The accept() overrides check Value() with GroupValuesValid or AngleValid. On
 * failure they show a warning using the kept string table and return, leaving the dialog open;
 * only valid input reaches QDialog::accept.
 */
#include "ui/group_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

#include "ui/dialog_parts.h"
#include "ui/texts.h"

GroupDialog::GroupDialog(const StringTable& texts, const GroupValues& initial, QWidget* parent)
    : QDialog(parent),
      texts_(texts),
      col_(NumberEdit(initial.col, this)),
      row_(NumberEdit(initial.row, this)),
      x_gap_(NumberEdit(initial.xGap, this)),
      y_gap_(NumberEdit(initial.yGap, this)) {
    setWindowTitle(Text(texts, IDS_UI_GROUP_CAPTION));
    // The object names let tests find the fields with findChild.
    col_->setObjectName("col");
    row_->setObjectName("row");
    x_gap_->setObjectName("xGap");
    y_gap_->setObjectName("yGap");
    auto* form = new QFormLayout(this);
    form->addRow(Text(texts, IDS_UI_GROUP_COLS), col_);
    form->addRow(Text(texts, IDS_UI_GROUP_ROWS), row_);
    form->addRow(Text(texts, IDS_UI_GROUP_XGAP), x_gap_);
    form->addRow(Text(texts, IDS_UI_GROUP_YGAP), y_gap_);
    AddOkCancel(*this, *form, texts);
}

// Nothing is cached. Text that does not parse, such as "x" in a count field, is refused by accept
// as the tests show.
GroupValues GroupDialog::Value() const {
    return GroupValues{ParseDecimal(col_->text()), ParseDecimal(row_->text()),
                       ParseDecimal(x_gap_->text()), ParseDecimal(y_gap_->text())};
}

void GroupDialog::accept() {
    // Zero counts, as in the tests' "0" columns or rows, fail here, and the warning is shown
    // instead of closing.
    if (!GroupValuesValid(Value())) {
        QMessageBox::warning(this, Text(texts_, IDS_UI_MESSAGE_CAPTION),
                             Text(texts_, IDS_BAD_GROUP));
        return;
    }
    QDialog::accept();
}

AngleDialog::AngleDialog(const StringTable& texts, QWidget* parent)
    : QDialog(parent), texts_(texts), angle_(new QComboBox(this)) {
    setWindowTitle(Text(texts, IDS_UI_ANGLE_CAPTION));
    angle_->setObjectName("angle");
    // The combo box is editable, so the preset angles are suggestions only and any typed text
    // reaches Value.
    angle_->setEditable(true);
    angle_->addItems({"0", "5", "10", "15", "30", "45", "60", "90", "180", "270"});
    auto* form = new QFormLayout(this);
    form->addRow(Text(texts, IDS_UI_ANGLE), angle_);
    AddOkCancel(*this, *form, texts);
}

int AngleDialog::Value() const {
    // currentText is used so that typed text counts, not just the chosen preset. Per the tests,
    // "abc" yields 0.
    return ParseDecimal(angle_->currentText());
}

void AngleDialog::accept() {
    // Limits are 0 to 360 inclusive; "361" and "-1" are refused, while "360" and "0" pass.
    if (!AngleValid(Value())) {
        QMessageBox::warning(this, Text(texts_, IDS_UI_MESSAGE_CAPTION),
                             Text(texts_, IDS_BAD_ANGLE));
        return;
    }
    QDialog::accept();
}
