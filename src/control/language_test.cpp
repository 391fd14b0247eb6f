#include <gtest/gtest.h>

#include <QMenu>
#include <QTemporaryDir>

#include "control/div_ivuv.h"

namespace {

const QString kAppDir = QStringLiteral(DEZ_APP_DIR);

std::vector<std::string> MenuTexts(CDivIvuv& control) {
    std::vector<std::string> texts;
    const auto menu = control.BuildContextMenu();
    for (const QAction* action : menu->actions())
        texts.push_back(action->text().toStdString());
    return texts;
}

TEST(SetLan, SwitchesToTheEnglishPackAndBack) {
    CDivIvuv control;
    control.SetAppFolder(kAppDir);
    control.SetLan(1);
    EXPECT_EQ(control.Language(), 1);
    EXPECT_EQ(control.Project().LoadResString(IDS_BAD_FILE_FORMAT), "Incorrect file format");
    EXPECT_EQ(MenuTexts(control),
              (std::vector<std::string>{"Undo", "Redo", "Copy", "Paste", "Delete", "Properties"}));
    control.SetLan(0);
    EXPECT_EQ(control.Language(), 0);
    EXPECT_EQ(control.Project().LoadResString(IDS_BAD_FILE_FORMAT), "文件格式不正确");
    EXPECT_EQ(MenuTexts(control).front(), "撤消");
}

TEST(SetLan, WithoutThePackKeepsChinese) {
    QTemporaryDir empty;
    CDivIvuv control;
    control.SetAppFolder(empty.path());
    control.SetLan(1);
    EXPECT_EQ(control.Language(), 1);
    EXPECT_EQ(control.Project().LoadResString(IDS_MENU_UNDO), "撤消");
}

}  // namespace
