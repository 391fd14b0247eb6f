/*
 * Drives WidgetWindows through a real control: installing and uninstalling, tool windows opened by
 * the control's own commands, a modal group dialog answered from a timer, and the retitling of
 * every open window when the language changes.
 */
#include "ui/widget_windows.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include "ui/group_dialog.h"
#include "ui/texts.h"
#include "ui/widget_test_support.h"

TEST(WidgetWindows, TheControlShowsItsDialogsAndToolWindowsThroughThem) {
    CDivIvuv control;
    WidgetWindows windows(control);
    EXPECT_EQ(&control.Windows(), &windows);
    QString unused;
    control.CreateNewProject(unused);

    // As the checks show, 4 opens a restricted full palette and 1 destroys it.
    control.ShowToolsDlg(4);
    ASSERT_NE(windows.full_palette(), nullptr);
    EXPECT_TRUE(windows.full_palette()->restricted());
    control.ShowToolsDlg(1);
    EXPECT_EQ(windows.full_palette(), nullptr);
    control.ShowPropDlg();
    EXPECT_NE(windows.element_list(), nullptr);

    // The group dialog: a refused entry, then Cancel.
    QTimer::singleShot(0, [] {
        // The zero-delay timer fires inside AskGroup's modal loop, so the group dialog is the
        // active modal widget.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Accepting the values given below is refused with a message box, which MessageDuring
        // reads and closes; the dialog stays open until it is rejected.
        EXPECT_EQ(MessageDuring([&] { static_cast<GroupDialog*>(dialog)->accept(); }),
                  "设置不正确");
        dialog->reject();
    });
    // Cancel makes AskGroup return no value.
    EXPECT_EQ(windows.AskGroup(GroupValues{0, 1, 0, 0}), std::nullopt);
}

TEST(WidgetWindows, UninstallsItselfWhenDestroyedFirst) {
    CDivIvuv control;
    { WidgetWindows windows(control); }
    // Destroying the windows first uninstalls them, so the control no longer reports a
    // WidgetWindows.
    EXPECT_EQ(dynamic_cast<WidgetWindows*>(&control.Windows()), nullptr);
}

namespace {

// Whether a label or button of `window` shows `text`.
bool Shows(const QWidget& window, const QString& text) {
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text() == text)
            return true;
    return false;
}

}  // namespace

TEST(WidgetWindows, OpenWindowsTakeTheTextsOfEachNewLanguage) {
    CDivIvuv control;
    control.SetAppFolder(QStringLiteral(DEZ_APP_DIR));
    WidgetWindows windows(control);
    QString unused;
    control.CreateNewProject(unused);
    control.Project().AddItem(kText)->text = "t";
    // Opens, through the control's commands, the five windows listed below.
    control.ShowToolsDlg(0);
    control.ShowPropDlg();
    control.ShowToolsPropDlg(0);
    control.ShowImgProcessDlg();
    control.DoBatchProcess(unused, unused);
    const struct {
        QWidget* window;
        int title;
        int inside;  // a label or button of the window
    } open[] = {
        {windows.full_palette(), IDS_UI_TOOLS_CAPTION, IDS_UI_TOOL_SELECT},
        {windows.element_list(), IDS_UI_LIST_CAPTION, IDS_UI_LIST_MOVE_TO_ZERO},
        {windows.shape_dialog(), IDS_UI_SHAPE_CAPTION, IDS_UI_PEN_WIDTH},
        {windows.image_process_window(), IDS_UI_IMAGE_PROCESS_CAPTION, IDS_UI_BRIGHTNESS},
        {windows.batch_window(), IDS_UI_BATCH_CAPTION, IDS_UI_BATCH_PREPARE},
    };
    const StringTable& chinese = StringTable::Chinese();

    // Switching to 1 and back to 0 checks each direction; the assert confirms that 0 selects the
    // Chinese table.
    for (const int language : {1, 0}) {
        control.SetLan(language);
        const StringTable& texts = *control.Project().strings;
        ASSERT_EQ(&texts == &chinese, language == 0);
        // Each window's title and one of its labels or buttons are compared with the current
        // table.
        for (const auto& [window, title, inside] : open) {
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), Text(texts, title)) << title;
            EXPECT_TRUE(Shows(*window, Text(texts, inside))) << inside;
            // The text must differ from the other table's, so a window that kept its old texts
            // fails.
            EXPECT_NE(Text(texts, inside), Text(language == 0 ? StringTable() : chinese, inside));
        }
        // Texts built from the table: the rows of the list and the entries of the lists.
        EXPECT_EQ(windows.element_list()->table()->item(0, 0)->text(),
                  Text(texts, IDS_LABEL_TEXT) + "t]");
        // The combo boxes are found by object name; their first entries are rebuilt from the
        // table.
        EXPECT_EQ(windows.image_process_window()->findChild<QComboBox*>("effect_type")->itemText(0),
                  Text(texts, IDS_EFFECT_NONE));
        EXPECT_EQ(windows.shape_dialog()->findChild<QComboBox*>("fill_type")->itemText(0),
                  TextList(texts, IDS_FILL_TYPES).front());
    }
}
