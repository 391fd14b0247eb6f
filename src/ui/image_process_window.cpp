/*
 * Provides a tool window whose controls edit the selected photo in place as they change. Seven
 * rows of edit plus "=", "+5" and "-5" buttons come from kFields, followed by an effect combo box
 * and a keying slider. Every control goes through Change. Change writes to TargetPhoto only when
 * loading_ is false and the target is a photo. It then flags the photo for re-rendering and
 * invalidates the owner. Refresh loads all controls from the single selected item under loading_,
 * so the signals it triggers write nothing back.
 */
#include "ui/image_process_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/dialog_parts.h"
#include "ui/texts.h"

namespace {

// Pairs a label id with a pointer to the CItem field that the row edits.
struct ValueField {
    int label_id;
    std::int32_t CItem::*field;
};
// The array index is the grid row and the "value<row>" object name: 0 is brightness, 3 is
// saturation and 6 is blue.
constexpr std::array<ValueField, 7> kFields = {{
    {IDS_UI_BRIGHTNESS, &CItem::brightness},
    {IDS_UI_CONTRAST, &CItem::contrast},
    {IDS_UI_HUE, &CItem::hue},
    {IDS_UI_SATURATION, &CItem::saturation},
    {IDS_UI_RED, &CItem::red},
    {IDS_UI_GREEN, &CItem::green},
    {IDS_UI_BLUE, &CItem::blue},
}};

std::int32_t StepBy(std::int32_t value, int step) {
    // Adds in long long and clamps, so a step past the int32 limits stops at the limit instead of
    // overflowing: max plus 5 stays max.
    return std::int32_t(std::clamp<long long>((long long)value + step,
                                              std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ImageProcessWindow::ImageProcessWindow(CProject& project, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      project_(project),
      texts_(project),
      effect_(new QComboBox(this)),
      keying_(new QSlider(Qt::Horizontal, this)) {
    texts_.AddTitle(this, IDS_UI_IMAGE_PROCESS_CAPTION);
    // Closing the window deletes it, so holders of its pointer must not use it after close.
    setAttribute(Qt::WA_DeleteOnClose);
    effect_->setObjectName("effect_type");
    keying_->setObjectName("keying");

    auto* grid = new QGridLayout(this);
    for (int r = 0; r < int(kFields.size()); ++r)
        AddValueRow(r, kFields[std::size_t(r)].label_id, kFields[std::size_t(r)].field);

    texts_.Add([this](const StringTable& texts) {
        // Entry 0 is the "none" entry, followed by the ids from IDS_EFFECT_FLIP_TOP_BOTTOM to
        // IDS_EFFECT_NOISE. That makes 12 entries, and the combo index is stored unchanged as
        // effect_type.
        QStringList names{Text(texts, IDS_EFFECT_NONE)};
        for (int id = IDS_EFFECT_FLIP_TOP_BOTTOM; id <= IDS_EFFECT_NOISE; ++id)
            names << Text(texts, id);
        SetItems(*effect_, names);
    });
    connect(effect_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 comes when the combo has no current item, for example while its entries are
        // replaced, and must not be written as a type.
        if (index >= 0)
            Change([index](CItem& photo) { photo.effect_type = index; });
    });
    keying_->setRange(0, 100);
    connect(keying_, &QSlider::valueChanged, this, [this](int position) {
        const CItem* photo = TargetPhoto();
        // The slider position maps to alpha over 0 to 1, so 45 gives 0.45. On an unkeyed photo the
        // slider moves but nothing is written.
        if (photo && photo->dig_image)
            Change([position](CItem& item) { item.alpha = float(position * 0.01); });
    });

    // The effect and keying rows go below the seven value rows (rows 7 and 8) and span four
    // columns to match an edit plus three buttons.
    const int next = int(kFields.size());
    grid->addWidget(texts_.Add(new QLabel(this), IDS_UI_PHOTO_EFFECT), next, 0);
    grid->addWidget(effect_, next, 1, 1, 4);
    grid->addWidget(texts_.Add(new QLabel(this), IDS_UI_KEYING_TUNE), next + 1, 0);
    grid->addWidget(keying_, next + 1, 1, 1, 4);
    // Called last so the controls show the current selection as soon as the window is built.
    Refresh();
}

void ImageProcessWindow::AddValueRow(int row, int label_id, std::int32_t CItem::*field) {
    // Requires the QGridLayout set on this widget in the constructor.
    auto* grid = static_cast<QGridLayout*>(layout());
    ValueRow& value_row = rows_[std::size_t(row)];
    // Starts at 100, the value the "=" button restores.
    value_row.edit = NumberEdit(100, this);
    value_row.edit->setObjectName(QStringLiteral("value%1").arg(row));
    grid->addWidget(texts_.Add(new QLabel(this), label_id), row, 0);
    grid->addWidget(value_row.edit, row, 1);
    // textEdited fires only on user typing, not on setText, so Refresh and the buttons never loop
    // back through this handler.
    connect(value_row.edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        Change([&](CItem& photo) { photo.*field = ParseDecimal(text); });
    });

    constexpr std::array<int, 3> kButtonTexts = {IDS_UI_RESET_VALUE, IDS_UI_PLUS_FIVE,
                                                 IDS_UI_MINUS_FIVE};
    // Same order as kButtonTexts: button 0 resets to 100, and buttons 1 and 2 step by plus or
    // minus 5 via StepBy.
    const std::array<std::function<std::int32_t(std::int32_t)>, 3> actions = {
        [](std::int32_t) { return 100; },
        [](std::int32_t v) { return StepBy(v, 5); },
        [](std::int32_t v) { return StepBy(v, -5); },
    };
    for (std::size_t b = 0; b < 3; ++b) {
        auto* button = texts_.Add(new QPushButton(this), kButtonTexts[b]);
        button->setObjectName(QStringLiteral("value%1_button%2").arg(row).arg(b));
        button->setFixedWidth(36);
        value_row.buttons[b] = button;
        grid->addWidget(button, row, 2 + int(b));
        connect(button, &QPushButton::clicked, this,
                [this, field, action = actions[b], edit = value_row.edit] {
                    // The edit is updated inside the change. When Change returns early, neither
                    // the field nor the shown text moves.
                    Change([&](CItem& photo) {
                        photo.*field = action(photo.*field);
                        edit->setText(QString::number(photo.*field));
                    });
                });
    }
}

CItem* ImageProcessWindow::TargetPhoto() const {
    CItem* item = project_.TopSelectedItem();
    // A selected item of any other kind yields null, so the controls do nothing for it.
    return item && item->type == kPhoto ? item : nullptr;
}

void ImageProcessWindow::Change(const std::function<void(CItem&)>& change) {
    // Set during Refresh, so setText, setCurrentIndex and setValue there cannot write values back
    // into the item.
    if (loading_)
        return;
    CItem* photo = TargetPhoto();
    if (!photo)
        return;
    change(*photo);
    photo->rerender = true;
    // rerender asks for the photo to be rebuilt, and the owner is then told to repaint.
    project_.owner.Invalidate(true);
}

void ImageProcessWindow::Refresh() {
    // Controls are enabled for exactly one selected item of any kind. Edits still only reach it
    // through TargetPhoto when it is a photo.
    const CItem* item = project_.SelectedCount() == 1 ? project_.TopSelectedItem() : nullptr;
    loading_ = true;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        rows_[r].edit->setEnabled(item != nullptr);
        for (QPushButton* button : rows_[r].buttons)
            button->setEnabled(item != nullptr);
        if (item)
            rows_[r].edit->setText(QString::number(item->*kFields[r].field));
    }
    effect_->setEnabled(item != nullptr);
    keying_->setEnabled(item && item->type == kPhoto && item->dig_image);
    if (item) {
        effect_->setCurrentIndex(item->effect_type);
        // Alpha is truncated to a whole percent and clamped to the slider range, so 0.37 shows as
        // 37. Alpha is loaded even while the slider is disabled.
        keying_->setValue(int(std::clamp(std::trunc(double(item->alpha) * 100.0), 0.0, 100.0)));
    }
    loading_ = false;
}
