/*
 * Edits one effect item: its mask file, placement, effect kind and, for adjustment kinds, a
 * strength. The slider and the item's value field differ by 50 in both directions, so loading and
 * saving round-trip. Changing the kind only enables or disables the strength controls. The value
 * is written to the field of the kind chosen at OK.
 */
#include "ui/effect_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <array>

#include "ui/dialog_parts.h"
#include "ui/texts.h"

namespace {

// The list texts, in `effect_type` order.
constexpr std::array<int, 18> kKindNames = {257, 258, 259, 260, 261, 262, 263, 264, 265,
                                            267, 266, 271, 272, 273, 274, 275, 276, 277};
constexpr int kSliderMiddle = 50;

}  // namespace

std::int32_t CItem::*AdjustmentField(int kind) {
    static constexpr std::array<std::int32_t CItem::*, 7> fields = {
        &CItem::brightness, &CItem::contrast, &CItem::hue,  &CItem::saturation,
        &CItem::red,        &CItem::green,    &CItem::blue,
    };
    // The index is the kind minus 11; for example, kind 13 gives &CItem::hue. Kinds outside 11..17
    // give nullptr.
    return IsAdjustmentKind(kind) ? fields[std::size_t(kind - 11)] : nullptr;
}

EffectDialog::EffectDialog(const StringTable& texts, CItem& item, QWidget* parent)
    : QDialog(parent),
      item_(item),
      mask_file_(new FileField(texts, kPictureFilter, this)),
      rect_(new RectFields(texts, this)),
      kind_(new QComboBox(this)),
      strength_(new QSlider(Qt::Horizontal, this)),
      default_(new QPushButton(Text(texts, IDS_UI_DEFAULT), this)) {
    setWindowTitle(Text(texts, IDS_UI_EFFECT_CAPTION));
    kind_->setObjectName("effect_type");
    strength_->setObjectName("strength");
    default_->setObjectName("default");

    mask_file_->Load(item.mask_file);
    rect_->Load(item.rect);
    for (const int id : kKindNames)
        kind_->addItem(Text(texts, id));
    kind_->setCurrentIndex(item.effect_type);
    strength_->setRange(0, 100);
    const auto field = AdjustmentField(item.effect_type);
    // A field of 80 shows as slider 30 and saves back as 80. QSlider clamps, so stored values
    // outside 50..150 appear at an end. Other kinds start at the middle.
    strength_->setValue(field ? item.*field - kSliderMiddle : kSliderMiddle);
    EnableStrength();
    // Without this the controls would keep the enabled state of the kind the dialog opened with.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { EnableStrength(); });
    connect(default_, &QPushButton::clicked, this, [this] { strength_->setValue(kSliderMiddle); });

    auto* strength_row = new QHBoxLayout;
    strength_row->addWidget(strength_, 1);
    strength_row->addWidget(default_);
    auto* form = new QFormLayout(this);
    form->addRow(Text(texts, IDS_UI_MASK_FILE), mask_file_);
    form->addRow(Text(texts, IDS_UI_POSITION), rect_);
    form->addRow(Text(texts, IDS_UI_EFFECT_KIND), kind_);
    form->addRow(Text(texts, IDS_UI_STRENGTH), strength_row);
    AddOkCancel(*this, *form, texts);
}

void EffectDialog::EnableStrength() {
    const bool adjusting = IsAdjustmentKind(kind_->currentIndex());
    strength_->setEnabled(adjusting);
    default_->setEnabled(adjusting);
}

void EffectDialog::accept() {
    item_.mask_file = mask_file_->Value();
    item_.rect = rect_->Value();
    const int kind = kind_->currentIndex();
    if (kind >= 0)
        item_.effect_type = kind;
    const auto chosen = AdjustmentField(kind);
    if (chosen)
        item_.*chosen = strength_->value() + kSliderMiddle;
    // Brightness, contrast, hue and saturation, except the one just written, are set to 100; red,
    // green and blue keep their values.
    for (const auto field : {&CItem::brightness, &CItem::contrast, &CItem::hue, &CItem::saturation})
        if (field != chosen)
            item_.*field = 100;
    // Both flags are set on every OK, even when no value changed.
    item_.reload_mask = true;
    item_.rerender = true;
    QDialog::accept();
}
