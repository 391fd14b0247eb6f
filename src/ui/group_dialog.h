// The multi-photo group dialog ("占位照片组属性") and the custom angle dialog ("自定义角度").
// Both refuse OK with a message while their values are not acceptable.
#pragma once

#include <QDialog>

#include "model/project_owner.h"
#include "model/string_table.h"

class QComboBox;
class QLineEdit;

class GroupDialog : public QDialog {
public:
    GroupDialog(const StringTable& texts, const GroupValues& initial, QWidget* parent);
    GroupValues Value() const;
    void accept() override;

private:
    const StringTable& texts_;
    QLineEdit* col_;
    QLineEdit* row_;
    QLineEdit* x_gap_;
    QLineEdit* y_gap_;
};

class AngleDialog : public QDialog {
public:
    AngleDialog(const StringTable& texts, QWidget* parent);
    int Value() const;
    void accept() override;

private:
    const StringTable& texts_;
    QComboBox* angle_;
};

// Angles the custom angle dialog accepts.
constexpr bool AngleValid(int degrees) {
    return degrees >= 0 && degrees <= 360;
}
