/*
 * Gives every widget test one shared QApplication, built by a global gtest environment and
 * destroyed after the last test. MessageDuring runs an action and returns the text of a message
 * box it opens, accepting the box so the action can go on.
 */
#include "ui/widget_test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// One application object for every widget test; the platform is "offscreen" (set by CTest).
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Static because QApplication keeps references to argc and argv for as long as it exists.
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QString MessageDuring(const std::function<void()>& action) {
    QString text;
    QTimer timer;
    timer.setInterval(10);
    // Every 10 ms, even inside the modal box's event loop, an open message box is read and
    // accepted. If several boxes appear, the last text wins; with none, the result stays empty.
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
