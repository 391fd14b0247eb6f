// The image-processing window ("图像处理"): the seven colour values, the effect and the keying
// fine-tune of the selected photo, each change applied at once.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "model/project.h"
#include "ui/window_texts.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

class ImageProcessWindow : public QWidget {
public:
    ImageProcessWindow(CProject& project, QWidget* parent);
    // Loads the fields from the one selected item, or disables them when the project has no
    // single selection. Called when the window opens and whenever the selection changes.
    void Refresh();
    void Retranslate() { texts_.Retranslate(); }

private:
    struct ValueRow {
        QLineEdit* edit;
        std::array<QPushButton*, 3> buttons;  // "=", "+5", "-5"
    };
    // The photo the controls act on: the topmost selected item of the active layer, when it
    // is a photo placeholder.
    CItem* TargetPhoto() const;
    // Applies `change` to the target photo, marks it for rebuilding and repaints.
    void Change(const std::function<void(CItem&)>& change);
    void AddValueRow(int row, int label_id, std::int32_t CItem::*field);

    CProject& project_;
    WindowTexts texts_;
    bool loading_ = false;
    std::array<ValueRow, 7> rows_{};
    QComboBox* effect_;
    QSlider* keying_;
};
