/*
 * Drives GroupDialog and AngleDialog through their named child widgets and calls accept()
 * directly. It checks both the warning text shown during the call and whether the dialog ended as
 * Accepted. Refused inputs must leave the result un-accepted with the expected Chinese message.
 * Valid inputs must produce no message and return the typed values from Value().
 */
#include "ui/group_dialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>

#include "ui/widget_test_support.h"

namespace {

void Type(QDialog& dialog, const char* field, const QString& text) {
    // Finds a line edit by the object name the dialog assigns ("col", "row", "xGap", "yGap").
    dialog.findChild<QLineEdit*>(field)->setText(text);
}

}  // namespace

TEST(GroupDialog, RefusesZeroCountsWithMessage231AndStaysOpen) {
    GroupDialog dialog(StringTable::Chinese(), GroupValues{1, 1, 0, 0}, nullptr);
    // Each pair is (columns, rows). A zero in either, or unparsable text, must be refused.
    for (const auto& [col, row] : {std::pair{"0", "2"}, {"3", "0"}, {"x", "1"}}) {
        Type(dialog, "col", col);
        Type(dialog, "row", row);
        // An empty string from MessageDuring below means no warning appeared.
        EXPECT_EQ(MessageDuring([&] { dialog.accept(); }), "设置不正确");
        // A result other than Accepted means accept() returned early and the dialog stays open.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    Type(dialog, "col", "3");
    Type(dialog, "row", "2");
    Type(dialog, "xGap", "10");
    Type(dialog, "yGap", "12");
    EXPECT_EQ(MessageDuring([&] { dialog.accept(); }), "");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Value(), (GroupValues{3, 2, 10, 12}));
}

TEST(GroupDialog, ShowsTheInitialValues) {
    GroupDialog dialog(StringTable::Chinese(), GroupValues{4, 3, 7, 9}, nullptr);
    EXPECT_EQ(dialog.Value(), (GroupValues{4, 3, 7, 9}));
}

TEST(AngleDialog, AcceptsOnly0To360AndOtherwiseShowsMessage222) {
    AngleDialog dialog(StringTable::Chinese(), nullptr);
    auto* angle = dialog.findChild<QComboBox*>("angle");
    for (const char* bad : {"400", "-1", "361"}) {
        angle->setEditText(bad);
        EXPECT_EQ(MessageDuring([&] { dialog.accept(); }), "输入不规范") << bad;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    for (const auto& [text, value] : {std::pair{"360", 360}, {"0", 0}, {"abc", 0}, {"45", 45}}) {
        // The result is reset before each try, so an Accepted left over from the previous value
        // cannot hide a failure.
        dialog.setResult(QDialog::Rejected);
        angle->setEditText(text);
        EXPECT_EQ(MessageDuring([&] { dialog.accept(); }), "") << text;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << text;
        EXPECT_EQ(dialog.Value(), value);
    }
}
