/*
 * Edits a picture item in a modal dialog whose widgets are filled from the item in the constructor
 * and written back only when OK runs accept(), so Cancel leaves the item as it was. The item's
 * single alpha value feeds two sliders, the translucency slider and the keying fine-tune slider,
 * and the dig_image box decides which of them accept() reads.
 */
#include "ui/picture_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "ui/dialog_parts.h"
#include "ui/texts.h"

PictureDialog::PictureDialog(const StringTable& texts, CItem& item, QWidget* parent)
    : QDialog(parent),
      item_(item),
      image_file_(new FileField(texts, kPictureFilter, this)),
      mask_file_(new FileField(texts, kPictureFilter, this)),
      drop_color_(new QCheckBox(Text(texts, IDS_UI_DROP_COLOR), this)),
      color_key_(new ColorButton(this)),
      angle_(new AngleCombo(this)),
      alpha_(new PercentSlider(this)),
      rect_(new RectFields(texts, this)),
      shadow_(new QCheckBox(Text(texts, IDS_UI_SHADOW), this)),
      shadow_w_(NumberEdit(item.shadow_w, this)),
      frame_(new QCheckBox(Text(texts, IDS_UI_FRAME), this)),
      frame_w_(NumberEdit(item.frame_w, this)),
      frame_color_(new ColorButton(this)),
      size_to_picture_(new QCheckBox(Text(texts, IDS_UI_KEEP_PROPORTIONS), this)),
      dig_image_(new QCheckBox(Text(texts, IDS_UI_DIG_IMAGE), this)),
      keying_(new PercentSlider(this)),
      fit_canvas_(new QCheckBox(Text(texts, IDS_UI_FIT_CANVAS), this)) {
    setWindowTitle(Text(texts, IDS_UI_PICTURE_CAPTION));
    // Object names let code locate these widgets with findChild.
    alpha_->setObjectName("alpha");
    keying_->setObjectName("keying");
    dig_image_->setObjectName("dig_image");

    // Only the two width fields are filled in the initializer list, through NumberEdit; every
    // other widget is loaded here.
    image_file_->Load(item.image_file);
    mask_file_->Load(item.mask_file);
    drop_color_->setChecked(item.drop_color);
    color_key_->Load(item.color_key);
    angle_->Load(item.angle);
    alpha_->Load(item.alpha);
    rect_->Load(item.rect);
    shadow_->setChecked(item.shadow);
    frame_->setChecked(item.frame);
    frame_color_->Load(item.frame_color);
    size_to_picture_->setChecked(item.size_to_picture);
    dig_image_->setChecked(item.dig_image);
    // Both sliders start from the same stored alpha, because the item keeps one value for both
    // meanings.
    keying_->Load(item.alpha);
    // The keying slider is usable only while dig_image is checked, and the connection keeps this
    // in step each time the box is toggled.
    keying_->setEnabled(item.dig_image);
    connect(dig_image_, &QCheckBox::toggled, keying_, &QWidget::setEnabled);
    fit_canvas_->setChecked(item.fit_canvas_to_picture);

    auto* key_row = WidgetRow({drop_color_, color_key_});
    auto* shadow_row = WidgetRow({shadow_, shadow_w_});
    auto* frame_row = WidgetRow({frame_, frame_w_, frame_color_});

    auto* form = new QFormLayout(this);
    form->addRow(Text(texts, IDS_UI_IMAGE_FILE), image_file_);
    form->addRow(Text(texts, IDS_UI_MASK_FILE), mask_file_);
    form->addRow(key_row);
    form->addRow(Text(texts, IDS_UI_ANGLE), angle_);
    form->addRow(Text(texts, IDS_UI_TRANSLUCENCY), alpha_);
    form->addRow(Text(texts, IDS_UI_POSITION), rect_);
    form->addRow(shadow_row);
    form->addRow(frame_row);
    form->addRow(size_to_picture_);
    form->addRow(dig_image_);
    form->addRow(Text(texts, IDS_UI_KEYING_TUNE), keying_);
    form->addRow(fit_canvas_);
    AddOkCancel(*this, *form, texts);
}

void PictureDialog::accept() {
    item_.image_file = image_file_->Value();
    item_.mask_file = mask_file_->Value();
    item_.drop_color = drop_color_->isChecked();
    item_.color_key = color_key_->Value();
    item_.angle = angle_->Value();
    item_.rect = rect_->Value();
    item_.shadow = shadow_->isChecked();
    item_.shadow_w = ParseDecimal(shadow_w_->text());
    item_.frame = frame_->isChecked();
    item_.frame_w = ParseDecimal(frame_w_->text());
    item_.frame_color = frame_color_->Value();
    item_.size_to_picture = size_to_picture_->isChecked();
    item_.dig_image = dig_image_->isChecked();
    item_.alpha = item_.dig_image ? keying_->Value() : alpha_->Value();
    item_.fit_canvas_to_picture = fit_canvas_->isChecked();
    // These flags are raised on every OK, even when no field was edited.
    item_.reload_picture = true;
    item_.reload_mask = true;
    item_.rerender = true;
    QDialog::accept();
}
