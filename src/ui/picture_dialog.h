// The picture item dialog ("图片属性").
#pragma once

#include <QDialog>

#include "model/item.h"
#include "model/string_table.h"

class QCheckBox;
class QLineEdit;
class AngleCombo;
class ColorButton;
class FileField;
class PercentSlider;
class RectFields;

class PictureDialog : public QDialog {
public:
    PictureDialog(const StringTable& texts, CItem& item, QWidget* parent);
    // OK writes every field back; while keying is on, `alpha` takes the keying fine-tune
    // value instead of the translucency. The picture, mask and processed picture are rebuilt.
    void accept() override;

private:
    CItem& item_;
    FileField* image_file_;
    FileField* mask_file_;
    QCheckBox* drop_color_;
    ColorButton* color_key_;
    AngleCombo* angle_;
    PercentSlider* alpha_;
    RectFields* rect_;
    QCheckBox* shadow_;
    QLineEdit* shadow_w_;
    QCheckBox* frame_;
    QLineEdit* frame_w_;
    ColorButton* frame_color_;
    QCheckBox* size_to_picture_;
    QCheckBox* dig_image_;
    PercentSlider* keying_;
    QCheckBox* fit_canvas_;
};
