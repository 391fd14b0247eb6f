/*
 * Tests for SplitScriptLine and ParseScriptNumber. The Words helper turns a split into (text,
 * quoted) pairs so that expected results can be written as literals. The splitting cases cover
 * bare words, strings, escapes, comments and failures. The number cases cover decimal and hex
 * numbers and the 32-bit limits.
 */
#include "automation/script_line.h"

#include <gtest/gtest.h>

namespace {

// A failed split records a non-fatal failure that shows the error, then yields an empty list
// through value_or, so the comparison that follows still runs.
std::vector<std::pair<std::string, bool>> Words(const QString& line) {
    QString error;
    const auto words = SplitScriptLine(line, error);
    EXPECT_TRUE(words) << error.toStdString();
    std::vector<std::pair<std::string, bool>> out;
    for (const ScriptWord& w : words.value_or(std::vector<ScriptWord>{}))
        out.emplace_back(w.text.toStdString(), w.quoted);
    return out;
}

TEST(SplitScriptLine, WordsStringsEscapesAndComments) {
    using W = std::vector<std::pair<std::string, bool>>;
    // Runs of spaces separate words, a string keeps its inner space, and "" gives an empty quoted
    // word. The # after a space drops the rest of the line.
    EXPECT_EQ(Words("  OpenProject \"abc/x y.crd\" \"\"  # open"),
              (W{{"OpenProject", false}, {"abc/x y.crd", true}, {"", true}}));
    EXPECT_EQ(Words(R"(AddText "say \"hi\" \\ #not a comment")"),
              (W{{"AddText", false}, {R"(say "hi" \ #not a comment)", true}}));
    // Quotes inside a bare word join it into one unquoted word, so text="a b" gives text=a b.
    EXPECT_EQ(Words(R"(answer props text="a b" cu=1)"),
              (W{{"answer", false}, {"props", false}, {"text=a b", false}, {"cu=1", false}}));
    EXPECT_TRUE(Words("   # only a comment").empty());
}

TEST(SplitScriptLine, RejectsOpenStringsAndUnknownEscapes) {
    // The three lines hold an unclosed string, the unknown escape \n, and a backslash that ends
    // the line inside a string.
    for (const char* line : {"AddText \"open", R"(AddText "bad \n escape")", "x \"\\"}) {
        QString error;
        EXPECT_FALSE(SplitScriptLine(line, error)) << line;
        EXPECT_FALSE(error.isEmpty());
    }
}

// 0xffffffff is read as a 32-bit pattern and gives -1, while decimal 2147483648 does not fit. The
// smallest int is written as -2147483647 - 1 because 2147483648 is not an int literal.
TEST(ParseScriptNumber, DecimalHexAndLimits) {
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"0", 0},
        {"-1", -1},
        {"800", 800},
        {"0xFF", 255},
        {"0xffffffff", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"+5", std::nullopt},
        {"12a", std::nullopt},
        {"0x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseScriptNumber(ScriptWord{text, false}), expected) << text;
    // A quoted word is never a number, even when its text is one.
    EXPECT_FALSE(ParseScriptNumber(ScriptWord{"5", true})) << "a quoted word is a string";
}

}  // namespace
