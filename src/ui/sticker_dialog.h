// The sticker item dialog ("贴图属性").
#pragma once

#include <QDialog>

#include "model/item.h"
#include "model/string_table.h"

class QCheckBox;
class QLineEdit;
class AngleCombo;
class FileField;
class PercentSlider;
class RectFields;

class StickerDialog : public QDialog {
public:
    StickerDialog(const StringTable& texts, CItem& item, QWidget* parent);
    // Copies every widget back into the item, marks the picture for reloading and the item for
    // redrawing, then closes with Accepted.
    void accept() override;

private:
    // Edited in place, so the item must outlive the dialog.
    CItem& item_;
    FileField* image_file_;
    AngleCombo* angle_;
    PercentSlider* alpha_;
    QCheckBox* shadow_;
    QLineEdit* shadow_w_;
    QCheckBox* size_to_picture_;
    RectFields* rect_;
};
