/*
 * Blocks user input to every window except one for as long as an InputLock object exists. The
 * constructor installs it as an event filter on the whole application, and the destructor removes
 * it, so the lock's lifetime sets the locked span. eventFilter passes all non-input events and
 * anything sent to a QWindow. It then swallows input whose receiver is not a widget inside the
 * kept window, and paints and timers keep running everywhere.
 */
#include "ui/input_lock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace {

bool IsUserInput(QEvent::Type type) {
    // Only these types are blocked. Every other event, such as paint, timer or resize, always
    // passes. TouchBegin is the only touch type listed.
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputLock::InputLock(QWidget* window) : window_(window) {
    // The filter sees events for every object in the application, so it must be cheap.
    QCoreApplication::instance()->installEventFilter(this);
}

InputLock::~InputLock() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputLock::eventFilter(QObject* receiver, QEvent* event) {
    // The platform window hands its input on to its widgets, where it is judged.
    if (!IsUserInput(event->type()) || qobject_cast<QWindow*>(receiver))
        return false;
    const auto* widget = qobject_cast<QWidget*>(receiver);
    // window() gives the top-level ancestor, so all children of the kept window receive input. A
    // receiver that is neither a widget nor a QWindow has its input swallowed.
    return !(widget && widget->window() == window_);
}
