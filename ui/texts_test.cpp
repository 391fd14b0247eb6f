/*
 * Checks the text helpers with tables of cases: ParseDecimal reads a leading signed number and
 * saturates at the int limits, FileDialogFilter turns pipe lists into Qt filters, colours convert
 * both ways, and PreviewSize scales large templates down to the screen.
 */
#include "ui/texts.h"

#include <gtest/gtest.h>

#include "ui/preview_size.h"

// A sign must touch its digits, so "- 3" gives 0. Out-of-range numbers stop at the int limits.
TEST(ParseDecimal, ReadsTheLeadingNumberLikeTypedFields) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"120", 120},
        {"  -35", -35},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(FileDialogFilter, TurnsPipeListsIntoCaseBlindFilters) {
    EXPECT_EQ(FileDialogFilter("JPG Files (*.JPG)|*.JPG|All Files (*.*)|*.*||"),
              "JPG Files (*.JPG *.jpg);;All Files (*.*)");
    EXPECT_EQ(FileDialogFilter("Pictures|*.PNG;*.gif||"), "Pictures (*.PNG *.png *.gif *.GIF)");
    EXPECT_EQ(FileDialogFilter(""), "");
}

TEST(Colours, RoundTripBetweenColorRefAndQColor) {
    EXPECT_EQ(ToQColor(0x00FFFF), QColor(255, 255, 0));  // red and green in the low bytes
    EXPECT_EQ(ToColorRef(QColor(1, 2, 3)), 0x030201u);
}

TEST(PreviewSize, FitsLargeTemplatesToTheScreenKeepingProportions) {
    // The wide case scales by 1024/3000: a height of 1000 becomes 341.3, truncated to 341.
    const struct {
        int w, h, sw, sh, expected_w, expected_h;
    } cases[] = {
        {800, 600, 1024, 740, 800, 600},     // fits: unchanged
        {3000, 1000, 1024, 740, 1024, 341},  // wide: limited by the width
        {1000, 3000, 1024, 740, 246, 740},   // tall: limited by the height
        {1024, 740, 1024, 740, 1024, 740},   // exactly the screen
        {0, 600, 1024, 740, 0, 600},         // impossible sizes pass through
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewSize(c.w, c.h, c.sw, c.sh), std::make_pair(c.expected_w, c.expected_h))
            << c.w << "x" << c.h;
}
