/*
 * Tests the value readers and writers case by case; each table row holds a text and its expected
 * value, and the text is printed on failure.
 */
#include "files/profile_values.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct IntCase {
    const char* text;
    std::int32_t value;
};

TEST(ProfileValues, IntsReadTheLeadingSignedDigits) {
    // "- 5" gives 0 because blanks are skipped only before the sign, and "3.9" stops at the point.
    const IntCase cases[] = {{"42", 42},
                             {"  -17", -17},
                             {"+8", 8},
                             {"12abc", 12},
                             {"abc", 0},
                             {"", 0},
                             {"- 5", 0},
                             {"3.9", 3},
                             {"\t7", 7},
                             {"16777215", 16777215},
                             {"99999999999", std::numeric_limits<std::int32_t>::max()},
                             {"-99999999999", std::numeric_limits<std::int32_t>::min()}};
    for (const IntCase& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(ParseBool("2"));
    EXPECT_TRUE(ParseBool("-1"));
    EXPECT_FALSE(ParseBool("0"));
    EXPECT_FALSE(ParseBool("x"));
}

struct FloatCase {
    const char* text;
    double value;
};

TEST(ProfileValues, FloatsReadTheLongestDecimalPrefix) {
    // "1e" and "2e+x" end before the e for lack of exponent digits. "0x10" reads only its "0".
    // "nan" and "inf" have no decimal prefix. "1e-999" underflows to 0.
    const FloatCase cases[] = {{"0.300000", 0.3}, {" 1.5x", 1.5}, {"-.25", -0.25}, {"7.", 7.0},
                               {"1e2", 100.0},    {"1e", 1.0},    {"2e+x", 2.0},   {"nan", 0.0},
                               {"inf", 0.0},      {"0x10", 0.0},  {".", 0.0},      {"", 0.0},
                               {"1e-999", 0.0},   {"+3", 3.0}};
    for (const FloatCase& c : cases)
        EXPECT_DOUBLE_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseFloat("1e999"), std::numeric_limits<double>::max());
    EXPECT_EQ(ParseFloat("-1e999"), -std::numeric_limits<double>::max());
}

TEST(ProfileValues, FloatsAreWrittenWithSixDecimalsAndNeverInfOrNan) {
    // The float 0.3f widens to a double slightly above 0.3, which six decimals round away.
    EXPECT_EQ(FormatFloat(0.3f), "0.300000");
    EXPECT_EQ(FormatFloat(-2.5), "-2.500000");
    EXPECT_EQ(FormatFloat(std::numeric_limits<double>::infinity()), "0.000000");
    EXPECT_EQ(FormatFloat(std::numeric_limits<double>::quiet_NaN()), "0.000000");
}

TEST(ProfileValues, FractionRectanglesTruncate) {
    const FractionBase view{300, 200};
    const std::string text = FormatFractionRect(RECT{100, 50, 250, 199}, view);
    EXPECT_EQ(text, "0.333333,0.250000,0.833333,0.995000");
    // 0.333333 x 300 = 99.9999 and 0.833333 x 300 = 249.9999 truncate to 99 and 249, while 0.25 x
    // 200 and 0.995 x 200 give 50 and 199.
    EXPECT_EQ(ParseFractionRect(text, view), (RECT{99, 50, 249, 199}));
    // At 600 x 400, 199.9998 and 499.9998 truncate to 199 and 499, and 0.25 and 0.995 give 100 and
    // 398.
    EXPECT_EQ(ParseFractionRect(text, FractionBase{600, 400}), (RECT{199, 100, 499, 398}));
    // Empty fields are skipped, missing ones stay 0, further ones are ignored.
    EXPECT_EQ(ParseFractionRect(",0.5,,0.5", view), (RECT{150, 100, 0, 0}));
    EXPECT_EQ(ParseFractionRect("0.1,0.1,0.2,0.2,9,9", view), (RECT{30, 20, 60, 40}));
    // -0.001 x 300 = -0.3 truncates to 0, and "x" reads as 0. 1e30 and -1e30, once scaled, lie
    // beyond int32 and clamp to its limits.
    EXPECT_EQ(ParseFractionRect("-0.001,x,1e30,-1e30", view),
              (RECT{0, 0, std::numeric_limits<std::int32_t>::max(),
                    std::numeric_limits<std::int32_t>::min()}));
}

struct PointsCase {
    const char* what;
    std::vector<std::int32_t> points;
    const char* rect;
    FractionBase base;
    std::vector<std::int32_t> mapped;
};

TEST(ProfileValues, PointsFollowTheirRectangleToAnyViewSize) {
    using V = std::vector<std::int32_t>;
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A line (100, 50) - (250, 198) saved in a 300 x 200 view: its rectangle is written as
    // below, which reads back truncated as (99, 50) - (249, 197) in the same view.
    const char* saved = "0.333333,0.250000,0.833333,0.990000";
    // In the doubled view, x 100..250 maps onto 199.9998..499.9998, rounding to 200 and 500, and y
    // 50..198 maps onto 100..396. In the halved view both scales are 0.5, so x 160 gives 49.99995
    // + 30 = 79.99995, rounded to 80, and y 120 gives 25 + 35 = 60. The vertical line's box has no
    // width, so both x take 0.2 x 400 = 80.
    const PointsCase cases[] = {
        {"same view", {100, 50, 250, 198}, saved, {300, 200}, {100, 50, 250, 198}},
        {"doubled view", {100, 50, 250, 198}, saved, {600, 400}, {200, 100, 500, 396}},
        {"halved view", {100, 50, 250, 198, 160, 120}, saved, {150, 100}, {50, 25, 125, 99, 80, 60}},
        {"rectangle moved and resized",
         {10, 10, 30, 20},
         "0.5,0.5,0.9,0.6",
         {100, 100},
         {50, 50, 90, 60}},
        {"vertical line", {40, 10, 40, 90}, "0.2,0.1,0.2,0.9", {400, 100}, {80, 10, 80, 90}},
        {"one point", {40, 10}, "0.2,0.1,0.2,0.1", {400, 100}, {80, 10}},
        {"no rectangle stored", {40, 10, 7, 8}, "0,0,0,0", {400, 100}, {40, 10, 7, 8}},
        {"no points", {}, "0.2,0.1,0.2,0.1", {400, 100}, {}},
        {"lone x at the end", {0, 0, 10, 10, 5}, "0,0,0.2,0.2", {100, 100}, {0, 0, 20, 20, 10}},
        {"beyond 32 bits", {0, 0, 10, 10}, "0,0,1e300,1", {100, 100}, {0, 0, kMax, 100}},
    };
    // In the last rows, the fifth value sits at an even index and is scaled as an x, so 5 becomes
    // 10. 1e300 x 100 lies beyond int32, so the far x saturates to kMax.
    for (const PointsCase& c : cases)
        EXPECT_EQ(PointsOntoFractions(c.points, ParseFractions(c.rect), c.base), V(c.mapped))
            << c.what;
}

TEST(ProfileValues, IdListsEndWithACommaAndSkipEmptyPieces) {
    EXPECT_EQ(FormatIdList(std::vector<std::uint32_t>{1001, 1002}), "1001,1002,");
    EXPECT_EQ(FormatIdList(std::vector<std::int32_t>{}), "");
    EXPECT_EQ(ParseIdList("1001,1002,"), (std::vector<std::int32_t>{1001, 1002}));
    EXPECT_EQ(ParseIdList(""), std::vector<std::int32_t>{});
    // "x" has no digits and adds 0, while empty pieces add nothing.
    EXPECT_EQ(ParseIdList(",,5,,-6,x,"), (std::vector<std::int32_t>{5, -6, 0}));
}

TEST(ProfileValues, TextEscapesRoundTripAndLeaveOtherBackslashes) {
    // The text holds CRLF, a literal backslash-n, a backslash before a line break and a trailing
    // backslash.
    const std::string text = "line one\r\nline two\\n not a break\\\nend\\";
    const std::string escaped = EscapeText(text);
    EXPECT_EQ(escaped.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(UnescapeText(escaped), text);
    EXPECT_EQ(UnescapeText("C:\\temp\\a.jpg"), "C:\\temp\\a.jpg");
    // The doubled backslash is read as one pair, so the n after it stays a letter.
    EXPECT_EQ(UnescapeText("a\\nb\\\\n"), "a\nb\\n");
    EXPECT_EQ(SingleLine("C:\\a\r\nb.jpg"), "C:\\a  b.jpg");
}

}  // namespace
