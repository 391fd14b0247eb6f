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
    ForEachPixelPath([&] {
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

// Rows made only of the colours whose weighted sum is a whole multiple of 100, where the
// products' rounding decides: every block of the kernels then has a fix-up at each pixel. The
// inverted levels (255 less the grey) go through the same fix-ups.
TEST(GreyTest, RowGreysMatchWhereEverySumIsWhole) {
    struct Weights {
        int kr, kg;
        void (*row)(const std::uint8_t*, std::size_t, std::uint8_t*, bool);
        int (*pixel)(int, int, int);
    };
    for (const Weights& k :
         {Weights{59, 30, MaskGreyRow, MaskGrey}, Weights{29, 60, BorderGreyRow, BorderGrey}}) {
        std::vector<std::uint8_t> row;
        for (int r = 0; r < 256; ++r)
            for (int g = 0; g < 256; ++g)
                for (int b = 0; b < 256; ++b)
                    if ((k.kr * r + k.kg * g + 11 * b) % 100 == 0)
                        row.insert(row.end(), {std::uint8_t(b), std::uint8_t(g), std::uint8_t(r)});
        const std::size_t width = row.size() / 3;
        ForEachPixelPath([&] {
            for (bool inverse : {false, true}) {
                std::vector<std::uint8_t> grey(width);
                k.row(row.data(), width, grey.data(), inverse);
                int mismatches = 0;
                for (std::size_t x = 0; x < width; ++x) {
                    const int exact = k.pixel(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                    mismatches += grey[x] != (inverse ? 255 - exact : exact);
                }
                EXPECT_EQ(mismatches, 0) << k.kr << " " << inverse;
            }
        });
    }
}

}  // namespace
