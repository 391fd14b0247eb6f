// The photo placeholder dialog ("照片属性"). A cell of a multi-photo group shows and edits the
// group's rectangle, and its settings are copied to every cell of the group.
#pragma once

#include <QDialog>

#include "model/project.h"

class QCheckBox;
class QLineEdit;
class AngleCombo;
class ColorButton;
class FileField;
class PercentSlider;
class RectFields;

class PhotoDialog : public QDialog {
public:
    PhotoDialog(CProject& project, CItem& item, QWidget* parent);
    void accept() override;

private:
    CProject& project_;
    CItem& item_;
    CMultiPhoto* group_;  // the group the photo is a cell of, or null
    FileField* mask_file_;
    AngleCombo* angle_;
    QCheckBox* frame_;
    QLineEdit* frame_w_;
    ColorButton* frame_color_;
    QCheckBox* shadow_;
    QLineEdit* shadow_w_;
    QCheckBox* dig_image_;
    PercentSlider* alpha_;
    RectFields* rect_;
};
