// The control's window input: mouse, wheel and keys reach the editing operations; painting goes
// through the project's off-screen buffer.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "control/div_ivuv_private.h"
#include "edit/input.h"
#include "gfx/bitmap.h"
#include "gfx/qt_interop.h"

namespace {

constexpr int kMouseInfoColor = 0xFFFFFF;
// Handed to editing for keys it has no use for: it only repaints.
constexpr std::int32_t kNoEditingKey = 0;

std::uint32_t FlagsOf(Qt::KeyboardModifiers modifiers) {
    std::uint32_t flags = 0;
    if (modifiers & Qt::ControlModifier)
        flags |= kMkControl;
    if (modifiers & Qt::ShiftModifier)
        flags |= kMkShift;
    return flags;
}

// The editing key code of a Qt key: letters are their capitals, arrows and Delete have codes
// of their own. Other keys carry no code, so that a character such as '.' or '(' is never
// taken for the key whose code equals it.
std::int32_t KeyCodeOf(int key) {
    switch (key) {
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Down:
            return kKeyDown;
        case Qt::Key_Delete:
            return kKeyDelete;
        default:
            return key >= Qt::Key_A && key <= Qt::Key_Z ? std::int32_t(key) : kNoEditingKey;
    }
}

// Keys that editing acts on; the control takes them before the host's shortcuts.
bool IsEditingKey(const QKeyEvent& event) {
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_Y:
            return ctrl;
        case Qt::Key_Z:
            return ctrl || shift;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Delete:
            return !ctrl;
        default:
            return false;
    }
}

}  // namespace

bool CDivIvuv::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsEditingKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    // Every key goes to editing first, then to the default handling.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        project_->KeyDown(KeyCodeOf(key->key()), FlagsOf(key->modifiers()));
    }
    return QWidget::event(event);
}

// The whole frame is composed off screen and copied once, so the view never flickers.
void CDivIvuv::paintEvent(QPaintEvent* event) {
    d_->largest_view_side = std::max({d_->largest_view_side, width(), height()});
    project_->Paint(d_->ClientRect());
    QPainter painter(this);
    if (const Bitmap* buffer = AsBitmap(project_->screen_buffer.get()))
        painter.drawImage(event->rect(), BitmapImage(*buffer), event->rect());
    else
        painter.fillRect(event->rect(), Qt::black);
    PaintResolutionBadges(painter);
}

// Qt keeps sending the mouse to this widget until the button is released: the capture.
void CDivIvuv::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        project_->PressAt(FlagsOf(event->modifiers()), p.x(), p.y());
        RefreshElementList();
    }
    QWidget::mousePressEvent(event);
}

void CDivIvuv::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const CItem* item = d_->SingleSelectedOnCurrentLayer())
            emit SelItemChanged(item->num_id, item->type);
        const QPoint p = event->position().toPoint();
        project_->Release(FlagsOf(event->modifiers()), p.x(), p.y());
    }
    QWidget::mouseReleaseEvent(event);
}

void CDivIvuv::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The cross shows only while a creation tool moves over the view; the tool sets it again.
    unsetCursor();
    project_->DragTo(FlagsOf(event->modifiers()), p.x(), p.y());
    const CItem* item = project_->TopSelectedItem();
    const RECT r = item ? item->rect : d_->ClientRect();
    emit MouseInfo(p.x(), p.y(), p.x(), p.y(), r.left, r.top, r.right, r.bottom, kMouseInfoColor);
    QWidget::mouseMoveEvent(event);
}

// The base handling would treat the double click as a second press; it is not one here.
void CDivIvuv::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        project_->DoubleClickAt(FlagsOf(event->modifiers()), p.x(), p.y());
        RefreshElementList();
    } else if (event->button() == Qt::RightButton) {
        project_->ClearSelection();
        Repaint();
    }
}

void CDivIvuv::wheelEvent(QWheelEvent* event) {
    // Only the vertical wheel zooms; a horizontal one has no vertical delta.
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        project_->ZoomSelected(delta);
        Repaint();
    }
    event->accept();
}
