// The tool palettes ("工具"): the full palette of 15 tools, optionally restricted to select,
// text and sticker, and the basic palette of the first 11. A double click on the caption rolls
// the palette up to its caption and back; closing it sets the tool back to select.
#pragma once

#include <QFrame>
#include <cstdint>

#include "model/project.h"
#include "ui/window_texts.h"

class QAbstractButton;
class QButtonGroup;

class ToolPalette : public QFrame {
public:
    static constexpr int kRolledUpHeight = 44;

    ToolPalette(CProject& project, Palette kind, bool restricted, QWidget* parent);

    Palette kind() const { return kind_; }
    bool restricted() const { return restricted_; }
    // The tool of the last button pressed.
    std::int32_t tool() const { return tool_; }
    // Checks "选择" and unchecks every other button.
    void ResetToSelect();
    // Rolls up to kRolledUpHeight when the palette has its opening height, else restores it.
    void ToggleRollUp();
    // The button of `tool`, or null when this palette has none.
    QAbstractButton* ButtonFor(std::int32_t tool) const;
    QWidget* caption() const { return caption_; }
    void Retranslate() { texts_.Retranslate(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CProject& project_;
    WindowTexts texts_;
    Palette kind_;
    bool restricted_;
    std::int32_t tool_ = kSelectTool;
    int open_height_ = 0;
    QWidget* caption_;
    QWidget* body_;
    QButtonGroup* buttons_;
};
