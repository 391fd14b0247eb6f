/*
 * Tests that several spellings of one file read the same, that rewritten keys keep their place,
 * that long and empty values survive a round trip, and how large sections and bounded reading
 * behave. Each case's name becomes part of its test's name.
 */
#include "files/ini_profile.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    std::string text;
};

class IniParsing : public ::testing::TestWithParam<ParseCase> {};

// Every spelling holds section "Item0" with a=1 and b="two words".
TEST_P(IniParsing, FindsTheSameEntries) {
    const IniProfile profile = IniProfile::Parse(GetParam().text);
    EXPECT_EQ(profile.Get("ITEM0", "A", "-"), "1");
    EXPECT_EQ(profile.Get("item0", "b", "-"), "two words");
    EXPECT_EQ(profile.Get("item0", "c", "default"), "default");
    EXPECT_EQ(profile.Get("other", "a", "default"), "default");
}

// The "noise" case checks that a line before any section and a line without '=' are skipped, that
// A=1 wins over the later a=7, and that a second [ITEM0] continues the first section.
INSTANTIATE_TEST_SUITE_P(
    Spellings, IniParsing,
    ::testing::Values(ParseCase{"crlf", "[Item0]\r\na=1\r\nb=two words\r\n"},
                      ParseCase{"lf", "[Item0]\na=1\nb=two words"},
                      ParseCase{"blanks",
                                "\n\n  [ Item0 ]  \r\n\r\n a = 1 \r\n\tb\t=\ttwo words\t\n"},
                      ParseCase{"bom", "\xEF\xBB\xBF[Item0]\r\na=1\r\nb=two words\r\n"},
                      ParseCase{"noise",
                                "x=9\r\n[Item0]\r\njunk line\r\nA=1\r\na=7\r\n"
                                "[other]\r\n[ITEM0]\r\nb=two words\r\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(IniProfile, RewrittenKeysKeepTheirPlaceAndNewOnesAreAppended) {
    IniProfile profile;
    profile.Set("HEADER", "mode", "0");
    profile.Set("ITEM0", "text_color", "1");
    profile.Set("ITEM0", "align", "0");
    profile.Set("header", "width", "1024");
    // Changes the value of text_color in place; the key keeps its first spelling in the output.
    profile.Set("ITEM0", "TEXT_COLOR", "2");
    EXPECT_EQ(profile.Serialize(),
              "[HEADER]\r\nmode=0\r\nwidth=1024\r\n[ITEM0]\r\ntext_color=2\r\nalign=0\r\n");
    // Parsing the serialized text and writing it out again gives the same text.
    EXPECT_EQ(IniProfile::Parse(profile.Serialize()).Serialize(), profile.Serialize());
}

TEST(IniProfile, ValuesOfAnyLengthAndEmptyValues) {
    const std::string long_value(100000, '7');
    IniProfile profile;
    profile.Set("S", "long", long_value);
    profile.Set("S", "empty", "");
    const IniProfile read = IniProfile::Parse(profile.Serialize());
    EXPECT_EQ(read.Get("S", "long", ""), long_value);
    ASSERT_NE(read.Find("S", "empty"), nullptr);
    EXPECT_EQ(*read.Find("S", "empty"), "");
    EXPECT_EQ(read.SectionCount(), 1u);
}

// A large section is found the same way as a small one, first value first, case folded; and
// reading stops at the bounds it is given.
TEST(IniProfile, LargeSectionsAndBoundedReading) {
    std::string text = "[S]\n";
    // Each key is written twice with different case. That makes 300 distinct keys, beyond
    // kIndexedFrom, so lookups go through the index; keys 63 to 65 straddle the entry at which it
    // is built.
    for (int i = 0; i < 300; ++i)
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\nkey" + std::to_string(i) +
                "=again\n";
    text += "[T]\nx=1\n[U]\ny=2\n";
    const IniProfile whole = IniProfile::Parse(text);
    for (int i : {0, 63, 64, 65, 299})
        EXPECT_EQ(whole.Get("s", "KEY" + std::to_string(i), "-"), std::to_string(i)) << i;
    EXPECT_EQ(whole.Get("s", "key300", "-"), "-");

    bool within = true;
    // Three sections and 302 entries match the whole text exactly, so nothing is cut.
    EXPECT_EQ(IniProfile::Parse(text, 3, 302, within).SectionCount(), 3u);
    EXPECT_TRUE(within);
    EXPECT_EQ(IniProfile::Parse(text, 2, 302, within).SectionCount(), 2u);
    EXPECT_FALSE(within);
    // With a bound of 301 entries, y in U is one too many.
    IniProfile::Parse(text, 3, 301, within);
    EXPECT_FALSE(within);
}

}  // namespace
