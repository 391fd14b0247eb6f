/*
 * Checks the parser of language-pack text, and checks that the pack built into the application
 * folder has an English text for every id of the Chinese table.
 */
#include <gtest/gtest.h>

#include "files/language_pack.h"
#include "files/test_folder.h"

namespace {

TEST(ParseStringTable, ReadsIdsEscapesAndComments) {
    const auto table =
        ParseStringTable("# comment\n\n1\tplain\r\n0x8000\tUndo\n215\ta\\nb\\tc\\\\d\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Get(1), "plain");
    EXPECT_EQ(table->Get(0x8000), "Undo");
    EXPECT_EQ(table->Get(215), "a\nb\tc\\d");
    EXPECT_EQ(table->Entries().size(), 3u);
}

TEST(ParseStringTable, RejectsMalformedTables) {
    // In turn: no tab, no id, an id that is not a number, a duplicate id, an unknown escape and a
    // backslash at the very end.
    for (const char* text : {"1 no tab\n", "\tno id\n", "x\ttext\n", "1\ta\n1\tb\n",
                             "1\tbad \\q escape\n", "1\ttrailing \\"}) {
        EXPECT_FALSE(ParseStringTable(text)) << text;
    }
}

TEST(LanguagePack, BuiltPackAnswersEveryChineseId) {
    const auto english = LoadLanguagePack(DEZ_APP_DIR "/ZidAvoZu.rcc");
    ASSERT_TRUE(english) << "the pack is built into the application folder";
    for (const auto& [id, text] : StringTable::Chinese().Entries()) {
        EXPECT_TRUE(english->Entries().contains(id))
            << "src/files/lang/strings.tsv has no English text for id " << id;
        if (!text.empty()) {
            EXPECT_FALSE(english->Get(id).empty()) << id;
        }
    }
}

TEST(LanguagePack, MissingOrCorruptFileIsNoPack) {
    TestFolder folder;
    const std::string pack = folder.File("ZidAvoZu.rcc");
    EXPECT_FALSE(LoadLanguagePack(pack));
    TestFolder::Write(pack, "not a resource file");
    EXPECT_FALSE(LoadLanguagePack(pack));
}

}  // namespace
