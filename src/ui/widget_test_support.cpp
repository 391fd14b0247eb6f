/*
 * A 10 ms timer, firing only while `action` runs an event loop, reads and accepts any active modal
 * message box, skipping other modal widgets.
 */
#include "ui/widget_test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

QString MessageDuring(const std::function<void()>& action) {
    QString text;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    timer.start();
    action();
    return text;
}
