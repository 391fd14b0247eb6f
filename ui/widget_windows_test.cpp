/*
 * Checks that constructing WidgetWindows installs it as the control's windows. It also checks that
 * control calls open and close its tool windows, that the group dialog refuses a bad entry and
 * yields nothing on Cancel, and that destroying it first leaves the control without it.
 */
#include "ui/widget_windows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "ui/group_dialog.h"
#include "ui/widget_test_support.h"

TEST(WidgetWindows, TheControlShowsItsDialogsAndToolWindowsThroughThem) {
    CDivIvuv control;
    WidgetWindows windows(control);
    EXPECT_EQ(&control.Windows(), &windows);
    QString unused;
    control.CreateNewProject(unused);

    control.ShowToolsDlg(4);
    ASSERT_NE(windows.tools().full_palette(), nullptr);
    EXPECT_TRUE(windows.tools().full_palette()->restricted());
    control.ShowToolsDlg(1);
    EXPECT_EQ(windows.tools().full_palette(), nullptr);
    control.ShowPropDlg();
    EXPECT_NE(windows.tools().element_list(), nullptr);

    // The group dialog: a refused entry, then Cancel.
    QTimer::singleShot(0, [] {
        // The zero-delay timer fires inside AskGroup's modal loop, so the active modal widget is
        // the group dialog.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(MessageDuring([&] { static_cast<GroupDialog*>(dialog)->accept(); }),
                  "设置不正确");
        dialog->reject();
    });
    // Cancel after the refused accept makes AskGroup return nullopt.
    EXPECT_EQ(windows.AskGroup(GroupValues{0, 1, 0, 0}), std::nullopt);
}

TEST(WidgetWindows, UninstallsItselfWhenDestroyedFirst) {
    CDivIvuv control;
    { WidgetWindows windows(control); }
    EXPECT_EQ(dynamic_cast<WidgetWindows*>(&control.Windows()), nullptr);
}
