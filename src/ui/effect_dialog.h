// The effect item dialog ("特效属性"): the kind of effect and, for the seven adjustment kinds,
// a strength slider whose value field holds slider + 50.
#pragma once

#include <QDialog>
#include <cstdint>

#include "model/item.h"
#include "model/string_table.h"

class QComboBox;
class QPushButton;
class QSlider;
class FileField;
class RectFields;

// Effect kinds 11..17 adjust brightness, contrast, hue, saturation, red, green and blue.
constexpr bool IsAdjustmentKind(int kind) {
    return kind >= 11 && kind <= 17;
}
// The value field of an adjustment kind.
std::int32_t CItem::*AdjustmentField(int kind);

class EffectDialog : public QDialog {
public:
    EffectDialog(const StringTable& texts, CItem& item, QWidget* parent);
    void accept() override;

private:
    void EnableStrength();

    CItem& item_;
    FileField* mask_file_;
    RectFields* rect_;
    QComboBox* kind_;
    QSlider* strength_;
    QPushButton* default_;
};
