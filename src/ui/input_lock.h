// Lets user input reach only the widgets of one window while the lock lives, as a modal window
// would, without taking the window out of the normal event loop: the other windows still
// repaint.
#pragma once

#include <QObject>
#include <QWidget>

class InputLock : public QObject {
public:
    explicit InputLock(QWidget* window);
    ~InputLock() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget* window_;
};
