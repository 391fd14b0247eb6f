// The card border dialog ("边框属性") of one layer.
#pragma once

#include <QDialog>

#include "model/layer.h"
#include "model/string_table.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class ColorButton;
class FileField;
class PercentSlider;

class BorderDialog : public QDialog {
public:
    BorderDialog(const StringTable& texts, CLayer& layer, QWidget* parent);
    // OK writes every field back and marks the border for reloading.
    void accept() override;

private:
    CLayer& layer_;
    QCheckBox* frame_;
    QRadioButton* picture_;
    QRadioButton* solid_;
    FileField* img_file_;
    QComboBox* img_type_;
    ColorButton* frame_col_;
    QSpinBox* frame_width_;
    PercentSlider* alpha_;
};
