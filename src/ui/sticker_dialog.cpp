/*
 * Edits a sticker item in a modal dialog. The constructor loads the item's file, angle,
 * translucency, shadow, proportion setting and position into the widgets. accept() writes them
 * back, flags the picture for reloading and the item for redrawing, and then closes; Cancel
 * changes nothing.
 */
#include "ui/sticker_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "ui/dialog_parts.h"
#include "ui/texts.h"

StickerDialog::StickerDialog(const StringTable& texts, CItem& item, QWidget* parent)
    : QDialog(parent),
      item_(item),
      image_file_(new FileField(texts, kPictureFilter, this)),
      angle_(new AngleCombo(this)),
      alpha_(new PercentSlider(this)),
      shadow_(new QCheckBox(Text(texts, IDS_UI_SHADOW), this)),
      shadow_w_(NumberEdit(item.shadow_w, this)),
      size_to_picture_(new QCheckBox(Text(texts, IDS_UI_KEEP_PROPORTIONS), this)),
      rect_(new RectFields(texts, this)) {
    setWindowTitle(Text(texts, IDS_UI_STICKER_CAPTION));
    image_file_->Load(item.image_file);
    angle_->Load(item.angle);
    alpha_->Load(item.alpha);
    shadow_->setChecked(item.shadow);
    size_to_picture_->setChecked(item.size_to_picture);
    rect_->Load(item.rect);

    auto* shadow_row = WidgetRow({shadow_, shadow_w_});
    auto* form = new QFormLayout(this);
    form->addRow(Text(texts, IDS_UI_IMAGE_FILE), image_file_);
    form->addRow(Text(texts, IDS_UI_ANGLE), angle_);
    form->addRow(Text(texts, IDS_UI_TRANSLUCENCY), alpha_);
    form->addRow(shadow_row);
    form->addRow(size_to_picture_);
    form->addRow(Text(texts, IDS_UI_POSITION), rect_);
    AddOkCancel(*this, *form, texts);
}

void StickerDialog::accept() {
    item_.image_file = image_file_->Value();
    item_.angle = angle_->Value();
    item_.alpha = alpha_->Value();
    item_.shadow = shadow_->isChecked();
    item_.shadow_w = ParseDecimal(shadow_w_->text());
    item_.size_to_picture = size_to_picture_->isChecked();
    item_.rect = rect_->Value();
    // Raised on every OK. Only the picture is flagged, since this dialog has no mask field.
    item_.reload_picture = true;
    item_.rerender = true;
    QDialog::accept();
}
