#include "imaging/grey.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/grey_row.h"
#include "imaging/test_pixels.h"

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

// The row versions against the single-pixel ones, over every colour (rows of 256 blues).
TEST(GreyTest, RowGreysMatchForEveryColour) {
    ForEachKernelTier([&] {
        std::vector<std::uint8_t> row(3 * 256);
        std::vector<std::uint8_t> mask(256), border(256);
        int mismatches = 0;
        for (int r = 0; r < 256; ++r) {
            for (int g = 0; g < 256; ++g) {
                for (int b = 0; b < 256; ++b) {
                    row[3 * b] = std::uint8_t(b);
                    row[3 * b + 1] = std::uint8_t(g);
                    row[3 * b + 2] = std::uint8_t(r);
                }
                MaskGreyRow(row.data(), 256, mask.data());
                BorderGreyRow(row.data(), 256, border.data());
                for (int b = 0; b < 256; ++b)
                    mismatches +=
                        (mask[b] != MaskGrey(r, g, b)) + (border[b] != BorderGrey(r, g, b));
            }
        }
        EXPECT_EQ(mismatches, 0);
    });
}

}  // namespace
