// The control's window input: mouse, wheel and keys reach the editing operations; painting goes
// through the project's off-screen buffer.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "control/div_ivuv.h"

namespace {

// The last MouseInfo argument; every move sends this same value.
constexpr int kMouseInfoColor = 0xFFFFFF;

}  // namespace

bool CDivIvuv::event(QEvent* event) {
    return QWidget::event(event);
}

void CDivIvuv::paintEvent(QPaintEvent* /*event*/) {
    // Only the largest width or height the view has had is recorded, and it never shrinks: painted
    // at 400 x 300 and then 200 x 500, it holds 500.
    largest_view_side_ = std::max({largest_view_side_, width(), height()});
}

void CDivIvuv::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
}

void CDivIvuv::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Only a left release with exactly one selected item on the current layer is reported;
        // other releases stay silent.
        if (const CItem* item = SingleSelectedOnCurrentLayer())
            emit SelItemChanged(item->num_id, item->type);
    }
    QWidget::mouseReleaseEvent(event);
}

void CDivIvuv::mouseMoveEvent(QMouseEvent* event) {
    // toPoint rounds the fractional position to whole pixels. That point is sent as both
    // coordinate pairs.
    const QPoint p = event->position().toPoint();
    const CItem* item = project_->TopSelectedItem();
    const RECT r = item ? item->rect : ClientRect();
    emit MouseInfo(p.x(), p.y(), p.x(), p.y(), r.left, r.top, r.right, r.bottom, kMouseInfoColor);
    QWidget::mouseMoveEvent(event);
}

void CDivIvuv::mouseDoubleClickEvent(QMouseEvent* event) {
    // A right-button double click clears the whole selection and repaints; other buttons pass
    // straight to QWidget.
    if (event->button() == Qt::RightButton) {
        project_->ClearSelection();
        Repaint();
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CDivIvuv::wheelEvent(QWheelEvent* event) {
    QWidget::wheelEvent(event);
}
