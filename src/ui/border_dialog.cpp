/*
 * Edits the border settings of one layer in a modal form. The constructor copies the layer's
 * fields into the widgets, and OK copies them back through accept, so Cancel leaves the layer as
 * it was. The layer is held by reference and must outlive the dialog; the widgets are children of
 * the dialog, which frees them.
 */
#include "ui/border_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>

#include "ui/dialog_parts.h"
#include "ui/texts.h"

BorderDialog::BorderDialog(const StringTable& texts, CLayer& layer, QWidget* parent)
    : QDialog(parent),
      layer_(layer),
      frame_(new QCheckBox(Text(texts, IDS_UI_BORDER_ON), this)),
      picture_(new QRadioButton(Text(texts, IDS_UI_BORDER_PICTURE), this)),
      solid_(new QRadioButton(Text(texts, IDS_UI_BORDER_SOLID), this)),
      img_file_(new FileField(texts, kPictureFilter, this)),
      img_type_(new QComboBox(this)),
      frame_col_(new ColorButton(this)),
      frame_width_(new QSpinBox(this)),
      alpha_(new PercentSlider(this)) {
    setWindowTitle(Text(texts, IDS_UI_BORDER_CAPTION));
    frame_->setObjectName("frame");
    solid_->setObjectName("solid");
    img_type_->setObjectName("img_type");
    frame_width_->setObjectName("frame_width");
    // The object names let findChild locate these widgets by name.
    alpha_->setObjectName("alpha");

    frame_->setChecked(layer.frame);
    (layer.frame_type != kPictureBorder ? solid_ : picture_)->setChecked(true);
    img_file_->Load(layer.img_file);
    img_type_->addItems(TextList(texts, IDS_UI_BORDER_KINDS));
    img_type_->setCurrentIndex(layer.img_type);
    frame_col_->Load(layer.frame_col);
    // The range must be set before setValue, which clamps to it: a stored width of 150 shows as
    // 100.
    frame_width_->setRange(0, 100);
    frame_width_->setValue(layer.frame_width);
    alpha_->Load(layer.alpha);

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(picture_);
    kinds->addWidget(solid_);
    auto* form = new QFormLayout(this);
    form->addRow(frame_);
    form->addRow(kinds);
    form->addRow(Text(texts, IDS_UI_BORDER_FILE), img_file_);
    form->addRow(Text(texts, IDS_UI_BORDER_KIND), img_type_);
    form->addRow(Text(texts, IDS_UI_BORDER_COLOR), frame_col_);
    form->addRow(Text(texts, IDS_UI_BORDER_WIDTH), frame_width_);
    form->addRow(Text(texts, IDS_UI_TRANSLUCENCY), alpha_);
    AddOkCancel(*this, *form, texts);
}

void BorderDialog::accept() {
    layer_.frame = frame_->isChecked();
    layer_.frame_type = solid_->isChecked() ? kSolidBorder : kPictureBorder;
    layer_.img_file = img_file_->Value();
    // An empty combo reports -1; the stored kind is then kept rather than overwritten.
    if (img_type_->currentIndex() >= 0)
        layer_.img_type = img_type_->currentIndex();
    layer_.frame_col = frame_col_->Value();
    layer_.frame_width = frame_width_->value();
    layer_.alpha = alpha_->Value();
    // Set on every OK, whether or not any value changed.
    layer_.border_dirty = true;
    // Runs last so the layer is already updated when exec() returns Accepted.
    QDialog::accept();
}
