/*
 * Draws a fixed-height title strip for frameless windows and turns left-button mouse input on it
 * into window moves. The press handler records where the cursor grabbed the window, and the move
 * handler keeps that offset, so a drag needs the press first.
 */
#include "ui/caption_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

CaptionBar::CaptionBar(const QString& title, QWidget* parent)
    : QWidget(parent), title_(new QLabel(title, this)) {
    title_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* close = new QToolButton(this);
    close->setObjectName("close");
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("color: white;"));
    // Closes the top-level window that holds the bar, not only the bar.
    connect(close, &QToolButton::clicked, this, [this] { window()->close(); });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 2, 2);
    row->addWidget(title_, 1);
    row->addWidget(close);
    setFixedHeight(26);
}

void CaptionBar::SetTitle(const QString& title) {
    title_->setText(title);
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        drag_offset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        window()->move(event->globalPosition().toPoint() - drag_offset_);
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // on_double_click may be empty, and calling an empty std::function throws, hence the check.
    if (event->button() == Qt::LeftButton && on_double_click)
        on_double_click();
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x3a, 0x5f, 0x8f));
}
