// A caption for frameless tool windows: the title, a close box, dragging moves the window and
// a double click calls `on_double_click`.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

class QLabel;

class CaptionBar : public QWidget {
public:
    CaptionBar(const QString& title, QWidget* parent);
    void SetTitle(const QString& title);
    std::function<void()> on_double_click;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QPoint drag_offset_;
};
