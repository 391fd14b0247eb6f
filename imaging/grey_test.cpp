#include "imaging/grey.h"

#include <gtest/gtest.h>

namespace {

// Every colour, against the products and sums in double precision as written.
TEST(GreyTest, MaskAndBorderGreysMatchTheDoubleFormulasForEveryColour) {
    int mask_mismatches = 0, border_mismatches = 0;
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                mask_mismatches += MaskGrey(r, g, b) != int(0.59 * r + 0.3 * g + 0.11 * b);
                border_mismatches += BorderGrey(r, g, b) != int(0.29 * r + 0.6 * g + 0.11 * b);
            }
        }
    }
    EXPECT_EQ(mask_mismatches, 0);
    EXPECT_EQ(border_mismatches, 0);
}

TEST(GreyTest, RoundingOfTheProductsDecidesAtWholeNumbers) {
    // (59 * 0 + 30 * 96 + 11 * 20) / 100 is exactly 31, but the doubles fall just below.
    EXPECT_EQ(MaskGrey(0, 96, 20), 30);
    EXPECT_EQ(MaskGrey(255, 0, 0), 150);
    EXPECT_EQ(MaskGrey(255, 255, 255), 255);
    EXPECT_EQ(BorderGrey(0, 255, 0), 153);
}

}  // namespace
