/*
 * Keeps a modeless editor for one shape item and writes every edit straight into that item. Bind
 * records the item's id and fills the widgets with loading_ set, so the change signals they emit
 * store nothing; it then enables only the fields the shape kind uses. Afterwards each widget's
 * signal goes through Store, which looks the item up by id, applies one field change and repaints
 * through the project's owner.
 */
#include "ui/shape_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "gfx/hatch_styles.h"
#include "ui/dialog_parts.h"
#include "ui/group_dialog.h"
#include "ui/texts.h"

ShapeDialog::ShapeDialog(CProject& project, QWidget* parent)
    : QDialog(parent),
      project_(project),
      texts_(project),
      pen_width_(NumberEdit(0, this)),
      from_arc_(NumberEdit(0, this)),
      to_arc_(NumberEdit(0, this)),
      tension_(NumberEdit(0, this)),
      color1_(new ColorButton(this)),
      color2_(new ColorButton(this)),
      alpha_(new PercentSlider(this)),
      pen_type_(new QComboBox(this)),
      pen_cap_(new QComboBox(this)),
      fill_type_(new QComboBox(this)),
      brush_type_(new QComboBox(this)) {
    texts_.AddTitle(this, IDS_UI_SHAPE_CAPTION);
    pen_width_->setObjectName("frame_w");
    from_arc_->setObjectName("from_arc");
    to_arc_->setObjectName("to_arc");
    tension_->setObjectName("tension");
    alpha_->setObjectName("alpha");
    pen_type_->setObjectName("pen_type");
    pen_cap_->setObjectName("pen_cap");
    fill_type_->setObjectName("fill_type");
    brush_type_->setObjectName("brush_type");

    // These lists take their entries from the string table through texts_. The hatch list below
    // uses fixed names from HatchStyleName instead.
    texts_.Add([this](const StringTable& texts) {
        SetItems(*pen_type_, TextList(texts, IDS_DASH_STYLES));
        SetItems(*pen_cap_, TextList(texts, IDS_LINE_CAPS));
        SetItems(*fill_type_, TextList(texts, IDS_FILL_TYPES));
    });
    for (std::int32_t style = 0; style < kHatchStyleCount; ++style)
        brush_type_->addItem(QString::fromUtf8(HatchStyleName(style)));

    StoreOnEdit(pen_width_, [](CItem& item, int value) { item.frame_w = value; });
    // AngleValid decides what is kept; per the tests, -5 and 400 are dropped and the item keeps
    // its old angle, while 0 through 360 is accepted.
    StoreOnEdit(from_arc_, [](CItem& item, int value) {
        if (AngleValid(value))
            item.from_arc = value;
    });
    StoreOnEdit(to_arc_, [](CItem& item, int value) {
        if (AngleValid(value))
            item.to_arc = value;
    });
    // The field shows tension in hundredths: typing 55 stores 0.55, and Bind shows 0.3 as 30.
    StoreOnEdit(tension_, [](CItem& item, int value) { item.tension = float(value * 0.01); });
    color1_->on_change = [this] {
        Store([this](CItem& item) { item.text_color = color1_->Value(); });
    };
    color2_->on_change = [this] {
        Store([this](CItem& item) { item.frame_color = color2_->Value(); });
    };
    connect(alpha_->slider(), &QSlider::valueChanged, this,
            [this] { Store([this](CItem& item) { item.alpha = alpha_->Value(); }); });
    StoreOnChoice(pen_type_, &CItem::pen_type);
    StoreOnChoice(pen_cap_, &CItem::pen_cap);
    StoreOnChoice(fill_type_, &CItem::fill_type);
    StoreOnChoice(brush_type_, &CItem::brush_type);

    auto* form = new QFormLayout(this);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_PEN_WIDTH), pen_width_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_FROM_ARC), from_arc_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_TO_ARC), to_arc_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_TENSION), tension_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_COLOR1), color1_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_COLOR2), color2_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_TRANSLUCENCY), alpha_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_LINE_STYLE), pen_type_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_LINE_CAP), pen_cap_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_FILL), fill_type_);
    form->addRow(texts_.Add(new QLabel(this), IDS_UI_HATCH), brush_type_);
    // -1 matches no shape kind, so tension and both arc fields stay disabled until an item is
    // bound.
    EnableFields(-1);
}

void ShapeDialog::Bind(const CItem& item) {
    bound_id_ = item.num_id;
    // setCurrentIndex and the slider can emit change signals while loading; loading_ makes Store
    // ignore them, so binding never writes back or repaints.
    loading_ = true;
    pen_width_->setText(QString::number(item.frame_w));
    from_arc_->setText(QString::number(item.from_arc));
    to_arc_->setText(QString::number(item.to_arc));
    tension_->setText(QString::number(std::lround(double(item.tension) * 100.0)));
    color1_->Load(item.text_color);
    color2_->Load(item.frame_color);
    alpha_->Load(item.alpha);
    pen_type_->setCurrentIndex(item.pen_type);
    pen_cap_->setCurrentIndex(item.pen_cap);
    fill_type_->setCurrentIndex(item.fill_type);
    brush_type_->setCurrentIndex(item.brush_type);
    loading_ = false;
    EnableFields(item.type);
}

CItem* ShapeDialog::Bound() const {
    // The item is looked up on each call, so a deleted item yields null instead of a dangling
    // reference.
    return project_.FindItem(bound_id_);
}

void ShapeDialog::EnableFields(std::int32_t type) {
    tension_->setEnabled(type == kCurve);
    from_arc_->setEnabled(type == kArc || type == kPie);
    to_arc_->setEnabled(type == kArc || type == kPie);
}

void ShapeDialog::Store(const std::function<void(CItem&)>& change) {
    if (loading_)
        return;
    CItem* item = Bound();
    if (!item)
        return;
    change(*item);
    project_.owner.Invalidate(true);
}

void ShapeDialog::StoreOnEdit(QLineEdit* edit, std::function<void(CItem&, int)> change) {
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, change] {
        // The text is parsed when editing finishes (the field loses focus or Enter is pressed),
        // not on each keystroke. Store runs the change before returning, so the by-reference
        // capture is used only during that call.
        Store([&](CItem& item) { change(item, ParseDecimal(edit->text())); });
    });
}

void ShapeDialog::StoreOnChoice(QComboBox* list, std::int32_t CItem::*field) {
    connect(list, &QComboBox::currentIndexChanged, this, [this, field](int index) {
        // Index -1, which a combo box reports when it has no current item, is skipped so the field
        // never receives a negative value.
        if (index >= 0)
            Store([&](CItem& item) { item.*field = index; });
    });
}
