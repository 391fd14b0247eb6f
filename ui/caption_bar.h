// A caption for frameless tool windows: the title, a close box, dragging moves the window and
// a double click calls `on_double_click`.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

class CaptionBar : public QWidget {
public:
    CaptionBar(const QString& title, QWidget* parent);
    std::function<void()> on_double_click;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint drag_offset_;
};
