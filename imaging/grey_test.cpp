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

// The row versions against the single-pixel ones, over every colour (rows of 4096 pixels, 16
// greens by 256 blues: long enough for the kernels' whole-sum fix-ups to run in batches).
TEST(GreyTest, RowGreysMatchForEveryColour) {
    constexpr int kWidth = 16 * 256;
    ForEachKernelTier([&] {
        std::vector<std::uint8_t> row(3 * kWidth);
        std::vector<std::uint8_t> mask(kWidth), border(kWidth);
        int mismatches = 0;
        for (int r = 0; r < 256; ++r) {
            for (int g0 = 0; g0 < 256; g0 += 16) {
                for (int x = 0; x < kWidth; ++x) {
                    row[3 * x] = std::uint8_t(x % 256);
                    row[3 * x + 1] = std::uint8_t(g0 + x / 256);
                    row[3 * x + 2] = std::uint8_t(r);
                }
                MaskGreyRow(row.data(), kWidth, mask.data());
                BorderGreyRow(row.data(), kWidth, border.data());
                for (int x = 0; x < kWidth; ++x) {
                    const int g = g0 + x / 256, b = x % 256;
                    mismatches +=
                        (mask[x] != MaskGrey(r, g, b)) + (border[x] != BorderGrey(r, g, b));
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    });
}

}  // namespace
