/*
 * Builds small composite widgets that dialogs fill with Load, read back with Value and place in
 * form rows. Each keeps its own child editors and converts between the model's types (RECT,
 * COLORREF, fractions, std::string paths) and what the editors show. Values reach the model only
 * when a dialog calls Value, usually in its accept.
 */
#include "ui/dialog_parts.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/texts.h"

QLineEdit* NumberEdit(int value, QWidget* parent) {
    auto* edit = new QLineEdit(QString::number(value), parent);
    edit->setMaximumWidth(80);
    return edit;
}

RectFields::RectFields(const StringTable& texts, QWidget* parent)
    : QWidget(parent),
      x_(NumberEdit(0, this)),
      y_(NumberEdit(0, this)),
      width_(NumberEdit(0, this)),
      height_(NumberEdit(0, this)) {
    x_->setObjectName("x");
    y_->setObjectName("y");
    width_->setObjectName("width");
    height_->setObjectName("height");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(Text(texts, IDS_UI_X), this));
    row->addWidget(x_);
    row->addWidget(new QLabel(Text(texts, IDS_UI_Y), this));
    row->addWidget(y_);
    row->addWidget(new QLabel(Text(texts, IDS_UI_WIDTH), this));
    row->addWidget(width_);
    row->addWidget(new QLabel(Text(texts, IDS_UI_HEIGHT), this));
    row->addWidget(height_);
}

void RectFields::Load(const RECT& rect) {
    x_->setText(QString::number(rect.left));
    y_->setText(QString::number(rect.top));
    // The corners become sizes here; Value adds them back, so Load followed by Value returns the
    // same rectangle while the sums fit in 32 bits.
    width_->setText(QString::number(rect.Width()));
    height_->setText(QString::number(rect.Height()));
}

RECT RectFields::Value() const {
    const auto sum = [](int a, int b) {
        // Adding in 64 bits and then clamping keeps a huge size from wrapping: x = 2147483600 with
        // width 100 gives right = INT32_MAX, not a negative number.
        const long long s = (long long)a + b;
        return std::int32_t(std::clamp<long long>(s, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
    };
    const int x = ParseDecimal(x_->text());
    const int y = ParseDecimal(y_->text());
    // Example: x 10, y 20, width 100, height 50 give RECT {10, 20, 110, 70}.
    return RECT{x, y, sum(x, ParseDecimal(width_->text())), sum(y, ParseDecimal(height_->text()))};
}

PercentSlider::PercentSlider(QWidget* parent)
    : QWidget(parent), slider_(new QSlider(Qt::Horizontal, this)), label_(new QLabel(this)) {
    slider_->setRange(0, 100);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(slider_, 1);
    row->addWidget(label_);
    const auto print = [this](int value) {
        // "%f" prints six decimals, so slider 37 shows "0.370000".
        label_->setText(QString::asprintf("%f", value * 0.01));
    };
    connect(slider_, &QSlider::valueChanged, this, print);
    // valueChanged fires only on a change, so the label is set once here for the starting value 0.
    print(0);
}

void PercentSlider::Load(float fraction) {
    // Truncation, not rounding: 0.375 shows as 37; out-of-range fractions are pinned, 1.5 to 100
    // and -0.2 to 0.
    const double percent = std::trunc(double(fraction) * 100.0);
    slider_->setValue(int(std::clamp(percent, 0.0, 100.0)));
}

AngleCombo::AngleCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    addItems({"0", "90", "180", "270"});
}

int AngleCombo::Value() const {
    return ParseDecimal(currentText());
}

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    setFixedSize(48, 22);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(ToQColor(color_), this);
        // An invalid colour means the dialog was cancelled, so the swatch and on_change are left
        // alone.
        if (!picked.isValid())
            return;
        // on_change runs only after a user's pick here, never after a Load called from code.
        Load(ToColorRef(picked));
        if (on_change)
            on_change();
    });
}

void ColorButton::Load(COLORREF color) {
    color_ = color;
    setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;")
                      .arg(ToQColor(color).name()));
}

FileField::FileField(const StringTable& texts, std::string filter, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)) {
    auto* browse = new QPushButton(Text(texts, IDS_UI_BROWSE), this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit_, 1);
    row->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this, filter = std::move(filter)] {
        const QString path =
            QFileDialog::getOpenFileName(this, QString(), edit_->text(), FileDialogFilter(filter));
        // An empty path means the file dialog was cancelled, so the typed path is kept.
        if (!path.isEmpty())
            edit_->setText(path);
    });
}

void AddOkCancel(QDialog& dialog, QFormLayout& form, const StringTable& texts) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(texts, IDS_UI_OK));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(texts, IDS_UI_CANCEL));
    // accept is virtual, so this connection runs a dialog's own accept override, where the dialogs
    // write their fields back.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form.addRow(buttons);
}

QHBoxLayout* WidgetRow(std::initializer_list<QWidget*> widgets) {
    // The layout has no parent; the caller must add it to another layout, which then owns it.
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}
