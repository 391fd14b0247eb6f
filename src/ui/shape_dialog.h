// The shape dialog ("几何图形属性"): modeless, bound to one shape item, and every change is
// written into that item at once (a typed number when its field is left or Enter pressed). The item
// is held by its id and looked up on each change, so an item deleted meanwhile is simply no longer
// edited.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "model/project.h"
#include "ui/window_texts.h"

class QComboBox;
class QLineEdit;
class ColorButton;
class PercentSlider;

class ShapeDialog : public QDialog {
public:
    ShapeDialog(CProject& project, QWidget* parent);
    // Loads the item's fields and edits that item from now on.
    void Bind(const CItem& item);
    // The bound item, or null when there is none or it no longer exists.
    CItem* Bound() const;
    void Retranslate() { texts_.Retranslate(); }

private:
    void EnableFields(std::int32_t type);
    // Applies `change` to the bound item and repaints, unless the fields are being loaded.
    void Store(const std::function<void(CItem&)>& change);
    void StoreOnEdit(QLineEdit* edit, std::function<void(CItem&, int)> change);
    void StoreOnChoice(QComboBox* list, std::int32_t CItem::*field);

    CProject& project_;
    WindowTexts texts_;
    std::int32_t bound_id_ = -1;
    bool loading_ = false;
    QLineEdit* pen_width_;
    QLineEdit* from_arc_;
    QLineEdit* to_arc_;
    QLineEdit* tension_;
    ColorButton* color1_;
    ColorButton* color2_;
    PercentSlider* alpha_;
    QComboBox* pen_type_;
    QComboBox* pen_cap_;
    QComboBox* fill_type_;
    QComboBox* brush_type_;
};
