/*
 * Edits a photo placeholder item in a modal dialog: the constructor copies the item's settings
 * into the widgets, and accept() copies them back and flags the mask and the rendering for
 * rebuilding. accept() then either stores the position in the item itself or, for a cell of a
 * multi-photo group, copies the settings to the group, stores the position as the group's
 * rectangle and lays the group out again.
 */
#include "ui/photo_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "ui/dialog_parts.h"
#include "ui/texts.h"

namespace {

// Returns the owned group that contains the item, or null when GroupOfItem gives a negative index.
CMultiPhoto* GroupOf(const CProject& project, const CItem& item) {
    const std::int32_t index = project.GroupOfItem(item);
    return index < 0 ? nullptr : project.groups[std::size_t(index)].get();
}

}  // namespace

PhotoDialog::PhotoDialog(CProject& project, CItem& item, QWidget* parent)
    : QDialog(parent),
      project_(project),
      item_(item),
      group_(GroupOf(project, item)),
      mask_file_(new FileField(*project.strings, kPictureFilter, this)),
      angle_(new AngleCombo(this)),
      frame_(new QCheckBox(Text(*project.strings, IDS_UI_FRAME), this)),
      frame_w_(NumberEdit(item.frame_w, this)),
      frame_color_(new ColorButton(this)),
      shadow_(new QCheckBox(Text(*project.strings, IDS_UI_SHADOW), this)),
      shadow_w_(NumberEdit(item.shadow_w, this)),
      dig_image_(new QCheckBox(Text(*project.strings, IDS_UI_DIG_IMAGE), this)),
      alpha_(new PercentSlider(this)),
      rect_(new RectFields(*project.strings, this)) {
    const StringTable& texts = *project.strings;
    setWindowTitle(Text(texts, IDS_UI_PHOTO_CAPTION));
    alpha_->setObjectName("alpha");
    dig_image_->setObjectName("dig_image");

    mask_file_->Load(item.mask_file);
    angle_->Load(item.angle);
    frame_->setChecked(item.frame);
    frame_color_->Load(item.frame_color);
    shadow_->setChecked(item.shadow);
    dig_image_->setChecked(item.dig_image);
    alpha_->Load(item.alpha);
    rect_->Load(group_ ? group_->rect : item.rect);

    auto* shadow_row = WidgetRow({shadow_, shadow_w_});
    auto* frame_row = WidgetRow({frame_, frame_w_, frame_color_});

    auto* form = new QFormLayout(this);
    form->addRow(Text(texts, IDS_UI_MASK_FILE), mask_file_);
    form->addRow(Text(texts, IDS_UI_ANGLE), angle_);
    form->addRow(frame_row);
    form->addRow(shadow_row);
    form->addRow(dig_image_);
    form->addRow(Text(texts, IDS_UI_TRANSLUCENCY), alpha_);
    form->addRow(Text(texts, IDS_UI_POSITION), rect_);
    AddOkCancel(*this, *form, texts);
}

void PhotoDialog::accept() {
    item_.mask_file = mask_file_->Value();
    item_.angle = angle_->Value();
    item_.frame = frame_->isChecked();
    item_.frame_w = ParseDecimal(frame_w_->text());
    item_.frame_color = frame_color_->Value();
    item_.shadow = shadow_->isChecked();
    item_.shadow_w = ParseDecimal(shadow_w_->text());
    item_.dig_image = dig_image_->isChecked();
    // With dig_image on, the translucency slider is ignored and the photo is stored fully opaque
    // (1.0).
    item_.alpha = item_.dig_image ? 1.0f : alpha_->Value();
    item_.reload_mask = true;
    item_.rerender = true;
    // The settings are copied to the group before its rectangle changes, so RelayoutGroup works on
    // cells that already carry the new values. In this branch item_.rect itself is not written.
    if (group_) {
        project_.ApplyToGroup(*group_, item_);
        group_->rect = rect_->Value();
        project_.RelayoutGroup(*group_, true);
    } else {
        item_.rect = rect_->Value();
    }
    QDialog::accept();
}
