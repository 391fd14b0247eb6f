/*
 * Tests the English string pack: parsing tables with comments, escapes and hex ids, refusing
 * malformed ones, loading the built pack, and switching the control's language with SetLan. The
 * pack tests read the real file under DEZ_APP_DIR, so the build must have placed it there.
 * MenuTexts reads the labels of a freshly built context menu, which shows which table the control
 * is drawing on.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "control/div_ivuv.h"
#include "control/language_pack.h"

namespace {

// A macro given at compile time: the folder where the built pack is expected.
const QString kAppDir = QStringLiteral(DEZ_APP_DIR);

TEST(ParseStringTable, ReadsIdsEscapesAndComments) {
    // One input mixes a comment, a blank line, a CRLF ending, a hex id (0x8000 is 32768) and all
    // three escapes; exactly three entries must survive.
    const auto table =
        ParseStringTable("# comment\n\n1\tplain\r\n0x8000\tUndo\n215\ta\\nb\\tc\\\\d\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Get(1), "plain");
    EXPECT_EQ(table->Get(0x8000), "Undo");
    EXPECT_EQ(table->Get(215), "a\nb\tc\\d");
    EXPECT_EQ(table->Entries().size(), 3u);
}

TEST(ParseStringTable, RejectsMalformedTables) {
    // Each text breaks one rule: a space instead of a tab, an empty id, a non-numeric id, a
    // repeated id, an unknown escape, and a backslash at the very end with nothing after it.
    for (const char* text : {"1 no tab\n", "\tno id\n", "x\ttext\n", "1\ta\n1\tb\n",
                             "1\tbad \\q escape\n", "1\ttrailing \\"}) {
        EXPECT_FALSE(ParseStringTable(text)) << text;
    }
}

TEST(LanguagePack, BuiltPackAnswersEveryChineseId) {
    const auto english = LoadLanguagePack(kAppDir + "/ZidAvoZu.rcc");
    ASSERT_TRUE(english) << "the pack is built into the application folder";
    // Every Chinese id must exist in the pack; only ids whose Chinese text is empty may have empty
    // English text.
    for (const auto& [id, text] : StringTable::Chinese().Entries()) {
        EXPECT_TRUE(english->Entries().contains(id))
            << "control/lang/strings.tsv has no English text for id " << id;
        if (!text.empty()) {
            EXPECT_FALSE(english->Get(id).empty()) << id;
        }
    }
}

TEST(LanguagePack, MissingOrCorruptFileIsNoPack) {
    QTemporaryDir dir;
    // First the file does not exist, then it exists but holds plain bytes that are not a resource
    // file; neither gives a pack.
    EXPECT_FALSE(LoadLanguagePack(dir.filePath("ZidAvoZu.rcc")));
    QFile junk(dir.filePath("ZidAvoZu.rcc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a resource file");
    junk.close();
    EXPECT_FALSE(LoadLanguagePack(junk.fileName()));
}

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
    // The pack is looked up in the folder set just before, so SetAppFolder has to come first.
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
    // With no pack in the folder, the language number is still recorded, but the strings stay
    // Chinese.
    control.SetLan(1);
    EXPECT_EQ(control.Language(), 1);
    EXPECT_EQ(control.Project().LoadResString(IDS_MENU_UNDO), "撤消");
}

}  // namespace
