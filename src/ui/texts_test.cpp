/*
 * Checks the text helpers on fixed inputs: number parsing, file-dialog filters and colour
 * conversion both ways.
 */
#include "ui/texts.h"

#include <gtest/gtest.h>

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
    // Each case streams its input text on failure, so the failing case is named.
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(FileDialogFilter, TurnsPipeListsIntoCaseBlindFilters) {
    EXPECT_EQ(FileDialogFilter("JPG Files (*.JPG)|*.JPG|All Files (*.*)|*.*||"),
              "JPG Files (*.JPG *.jpg);;All Files (*.*)");
    EXPECT_EQ(FileDialogFilter("Pictures|*.PNG;*.gif||"), "Pictures (*.PNG *.png *.gif *.GIF)");
    EXPECT_EQ(FileDialogFilter(""), "");
}

// COLORREF keeps red in its low byte, so 0x00FFFF is yellow and QColor(1, 2, 3) packs to 0x030201.
TEST(Colours, RoundTripBetweenColorRefAndQColor) {
    EXPECT_EQ(ToQColor(0x00FFFF), QColor(255, 255, 0));  // red and green in the low bytes
    EXPECT_EQ(ToColorRef(QColor(1, 2, 3)), 0x030201u);
}
