/*
 * Builds a frameless floating palette: a caption bar over a three-column grid of checkable buttons
 * drawn from kTools, grouped in one exclusive button group whose ids are kTools indices. A click
 * maps its id back to a tool and passes it to the project, and closing passes the select tool. A
 * caption double click switches the body between the height recorded at first show and the
 * rolled-up height.
 */
#include "ui/tool_palette.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "ui/caption_bar.h"
#include "ui/texts.h"

namespace {

struct ToolButton {
    int text_id;
    std::int32_t tool;
    // Whether the button stays enabled in a restricted palette; only select, text and sticker have
    // it set.
    bool enabled_when_restricted;
};

// The full palette in order; the basic palette holds the first kBasicCount.
constexpr std::array<ToolButton, 15> kTools = {{
    {IDS_UI_TOOL_SELECT, kSelectTool, true},
    {IDS_UI_TOOL_LINE, kLine, false},
    {IDS_UI_TOOL_RECTANGLE, kRectangle, false},
    {IDS_UI_TOOL_CIRCLE, kEllipse, false},
    {IDS_UI_TOOL_CURVE, kCurve, false},
    {IDS_UI_TOOL_POLYLINE, kPolyline, false},
    {IDS_UI_TOOL_ARC, kArc, false},
    {IDS_UI_TOOL_PIE, kPie, false},
    {IDS_UI_TOOL_POLYGON, kPolygon, false},
    {IDS_UI_TOOL_TEXT, kText, true},
    {IDS_UI_TOOL_STICKER, kSticker, true},
    {IDS_UI_TOOL_PICTURE, kPicture, false},
    {IDS_UI_TOOL_PHOTO, kPhoto, false},
    {IDS_UI_TOOL_EFFECT, kEffect, false},
    {IDS_UI_TOOL_GROUP, kGroupTool, false},
}};
constexpr std::size_t kBasicCount = 11;
constexpr int kColumns = 3;

}  // namespace

ToolPalette::ToolPalette(CProject& project, Palette kind, bool restricted, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint),
      project_(project),
      texts_(project),
      kind_(kind),
      restricted_(restricted),
      body_(new QWidget(this)),
      buttons_(new QButtonGroup(this)) {
    // Closing deletes the palette, so its holder tracks it through a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* caption = new CaptionBar(QString(), this);
    caption->on_double_click = [this] { ToggleRollUp(); };
    caption_ = caption;
    texts_.Add([this, caption](const StringTable& texts) {
        setWindowTitle(Text(texts, IDS_UI_TOOLS_CAPTION));
        caption->SetTitle(windowTitle());
    });

    auto* grid = new QGridLayout(body_);
    grid->setSpacing(2);
    // The basic palette stops after sticker, so ButtonFor returns null for the tools after it.
    const std::size_t count = kind == Palette::kFull ? kTools.size() : kBasicCount;
    for (std::size_t i = 0; i < count; ++i) {
        auto* button = texts_.Add(new QToolButton(body_), kTools[i].text_id);
        button->setCheckable(true);
        button->setEnabled(!restricted || kTools[i].enabled_when_restricted);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons_->addButton(button, int(i));
        // Row and column follow the index: entry 10, sticker, lands in row 3, column 1.
        grid->addWidget(button, int(i) / kColumns, int(i) % kColumns);
    }
    // Select starts checked to match the initial value of tool_.
    buttons_->button(0)->setChecked(true);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int index) {
        tool_ = kTools[std::size_t(index)].tool;
        project_.SetTool(tool_);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(caption_);
    column->addWidget(body_);
    column->addStretch();
}

void ToolPalette::ResetToSelect() {
    // Only the palette's state changes; the project's tool is left as it is.
    tool_ = kSelectTool;
    buttons_->button(0)->setChecked(true);
}

QAbstractButton* ToolPalette::ButtonFor(std::int32_t tool) const {
    for (std::size_t i = 0; i < kTools.size(); ++i)
        if (kTools[i].tool == tool)
            return buttons_->button(int(i));
    return nullptr;
}

void ToolPalette::ToggleRollUp() {
    // open_height_ comes from showEvent, and any other height counts as rolled up. setFixedHeight
    // pins both the minimum and the maximum, so restoring clears both before resizing.
    if (height() == open_height_) {
        body_->hide();
        setFixedHeight(kRolledUpHeight);
        return;
    }
    body_->show();
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(width(), open_height_);
}

void ToolPalette::showEvent(QShowEvent* event) {
    // Only the first show records the height, so a later show while rolled up keeps the open
    // height.
    if (open_height_ == 0)
        open_height_ = height();
    QFrame::showEvent(event);
}

void ToolPalette::closeEvent(QCloseEvent* event) {
    project_.SetTool(kSelectTool);
    QFrame::closeEvent(event);
}
