/*
 * Tests conversion both ways: GBK characters keep their GBK bytes, other characters survive a
 * round trip, and invalid bytes become replacement characters.
 */
#include "files/gb18030.h"

#include <gtest/gtest.h>

namespace {

TEST(Gb18030, GbkCharactersKeepTheirGbkBytesAndEveryCharacterSurvives) {
    EXPECT_EQ(Utf8ToGb18030("宋体 a=1"), "\xCB\xCE\xCC\xE5 a=1");
    const std::string text = "文件格式不正确 ✓ 😀 Ünïcode";
    EXPECT_EQ(Gb18030ToUtf8(Utf8ToGb18030(text)), text);
}

TEST(Gb18030, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Gb18030ToUtf8("a\x80z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Gb18030ToUtf8("ab\xCB"), "ab\xEF\xBF\xBD") << "a sequence cut at the end";
    EXPECT_EQ(Utf8ToGb18030("a\xFFz"), "a\x84\x31\xA4\x37z");
}

}  // namespace
