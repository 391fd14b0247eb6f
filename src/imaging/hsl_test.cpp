/*
 * Tests the HSL conversion on known colours and at the segment bounds of HueToRGB, then checks
 * AdjustHueSaturation and the vector row kernel byte for byte against HueSaturationPixels. The
 * random pictures are 67 pixels wide, which is not a multiple of any power-of-two lane count, so
 * each row has whole blocks and a scalar tail. Fixed greys, pure colours and ties force the
 * special branches. The last test runs all 2^24 colours through every path ForEachPixelPath
 * offers.
 */
#include "imaging/hsl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "imaging/adjustments.h"
#include "imaging/hsl_rows.h"
#include "imaging/test_pixels.h"

namespace {

TEST(HslTest, ConversionOfPureColours) {
    const struct {
        COLORREF colour;
        double h, s, l;
    } cases[] = {
        {RGB(255, 0, 0), 0.0, 1.0, 0.5},         {RGB(0, 0, 255), 4.0 / 6.0, 1.0, 0.5},
        {RGB(255, 0, 255), 5.0 / 6.0, 1.0, 0.5},  // negative hue wrapped
        {RGB(0, 0, 0), 0.0, 0.0, 0.0},           {RGB(255, 255, 255), 0.0, 0.0, 1.0},
    };
    for (const auto& c : cases) {
        double h, s, l;
        RGBToHSL(c.colour, h, s, l);
        EXPECT_DOUBLE_EQ(h, c.h) << c.colour;
        EXPECT_DOUBLE_EQ(s, c.s) << c.colour;
        EXPECT_DOUBLE_EQ(l, c.l) << c.colour;
    }
}

TEST(HslTest, HueToRgbSegments) {
    // h = 0.1 is in the rising sextant (6h < 1): 0.2 + 0.6 * 0.6 = 0.56.
    EXPECT_DOUBLE_EQ(HueToRGB(0.2, 0.8, 0.1), 0.2 + 0.6 * 0.1 * 6);
    EXPECT_DOUBLE_EQ(HueToRGB(0.2, 0.8, 0.3), 0.8);
    // h = 0.6 has 2h >= 1 but 3h = 1.8 < 2, so it is on the falling ramp: about 0.44.
    EXPECT_DOUBLE_EQ(HueToRGB(0.2, 0.8, 0.6), 0.2 + 0.6 * (2.0 / 3.0 - 0.6) * 6);
    EXPECT_DOUBLE_EQ(HueToRGB(0.2, 0.8, 0.9), 0.2);
    // -0.9 wraps once to 0.1, so it takes the rising ramp.
    EXPECT_DOUBLE_EQ(HueToRGB(0.2, 0.8, -0.9), 0.2 + 0.6 * (0.1 + 0.0) * 6);  // wrapped
    EXPECT_DOUBLE_EQ(HueToRGB(0.2, 0.8, 1.3), HueToRGB(0.2, 0.8, 0.3));
}

TEST(HslTest, BackConversionTruncatesAndClamps) {
    EXPECT_EQ(HSLToRGB(0.0, 0.5, 0.0), RGB(127, 127, 127));  // 127.5
    EXPECT_EQ(HSLToRGB(0.0, 0.5, 1.0), RGB(255, 0, 0));
    // m2 = 0.5 + 40 - 20 = 20.5 and m1 = -19.5. Red, at hue 1/3, takes m2 and clamps to 255. Green
    // and blue land on m1 or next to it, and clamp to 0.
    EXPECT_EQ(HSLToRGB(0.0, 0.5, 40.0), RGB(255, 0, 0));  // m2 far above 1, m1 below 0
    // Grey path: scaled lightness below 0 gives 0.
    EXPECT_EQ(HSLToRGB(0.0, -3.0, 0.0), RGB(0, 0, 0));
}

TEST(HslTest, SaturationZeroGivesTheLightnessGrey) {
    Dib pure = OnePixel({255, 0, 0});  // lightness 0.5 -> 127.5
    // This test expects a saturation amount of 0 to zero every saturation, leaving only HSLToRGB's
    // grey path.
    AdjustHueSaturation(pure, 100, 0);
    EXPECT_EQ(GetPx(pure, 0, 0), (Px{127, 127, 127}));

    const Dib source = RandomDib(9, 4, 21);
    Dib dib = Clone(source);
    AdjustHueSaturation(dib, 100, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) {
            const Px p = GetPx(source, x, y);
            double h, s, l;
            RGBToHSL(RGB(std::uint8_t(p.r), std::uint8_t(p.g), std::uint8_t(p.b)), h, s, l);
            // The same truncation as the conversion's ToChannel, for a lightness in 0 .. 1.
            const int grey = int(l * 255);
            EXPECT_EQ(GetPx(dib, x, y), (Px{grey, grey, grey}));
        }
}

TEST(HslTest, LargeSaturationClampsChannels) {
    Dib dib = OnePixel({200, 100, 60});
    // A saturation this large pushes m2 above 1 and m1 below 0, so the test expects red at the top
    // and blue at the bottom.
    AdjustHueSaturation(dib, 100, 1000);
    EXPECT_EQ(GetPx(dib, 0, 0).r, 255);
    EXPECT_EQ(GetPx(dib, 0, 0).b, 0);
}

TEST(HslTest, MatchesThePerPixelConversionOnRandomPictures) {
    // Negative amounts, 0 and INT32_MAX carry AdjustmentFactor's extremes into the kernel.
    for (auto [hue, sat] : {std::pair{100, 100},
                            {50, 150},
                            {150, 0},
                            {-20, 300},
                            {99, 101},
                            {0, 100},
                            {100, -50},
                            {2000, 1000},
                            {100, INT32_MAX}}) {
        Dib dib = RandomDib(67, 31, 5), ref = RandomDib(67, 31, 5);
        // Greys and pure colours too, where the conversion takes its special branches.
        for (Dib* d : {&dib, &ref}) {
            SetPx(*d, 0, 0, {0, 0, 0});
            SetPx(*d, 1, 0, {255, 255, 255});
            SetPx(*d, 2, 0, {77, 77, 77});
            SetPx(*d, 3, 0, {255, 0, 0});
            SetPx(*d, 4, 0, {0, 255, 0});
            SetPx(*d, 5, 0, {0, 0, 255});
            // Red and green tie for the maximum, so the r == max check picks the red branch.
            SetPx(*d, 6, 0, {200, 200, 10});
        }
        AdjustHueSaturation(dib, hue, sat);
        const int fh = AdjustmentFactor(hue), fs = AdjustmentFactor(sat);
        // The default rectangle covers the whole image, so the reference converts every full row
        // with the same factors.
        for (int y = 0; y < 31; ++y)
            HueSaturationPixels(ref.Row(y), 67, fh, fs);
        EXPECT_EQ(dib.Packed(), ref.Packed()) << hue << " " << sat;
    }
}

// The row kernel on every path against the pixel-by-pixel conversion over every colour (rows
// of 256 blues), with both factors scaling (the hue kept below 1, and not), with both left
// alone, and with the saturation taken to 0 (every result the lightness grey).
TEST(HslTest, RowMatchesThePerPixelConversionForEveryColour) {
    for (auto [fh, fs] : {std::pair{115, 166}, {166, 90}, {128, 128}, {140, 0}}) {
        std::vector<std::uint8_t> source(3 * 256), ref(3 * 256);
        // Indexed by the order in which ForEachPixelPath calls the lambda; beyond eight paths,
        // counts share slots.
        int mismatches[8] = {};
        for (int r = 0; r < 256; ++r) {
            for (int g = 0; g < 256; ++g) {
                for (int b = 0; b < 256; ++b) {
                    // Each row holds every blue 0 .. 255 for one red and green, in the buffers'
                    // blue, green, red byte order.
                    source[3 * b] = std::uint8_t(b);
                    source[3 * b + 1] = std::uint8_t(g);
                    source[3 * b + 2] = std::uint8_t(r);
                }
                ref = source;
                HueSaturationPixels(ref.data(), 256, fh, fs);
                int path = 0;
                ForEachPixelPath([&] {
                    std::vector<std::uint8_t> row = source;
                    HueSaturationRow(row.data(), 256, fh, fs);
                    // Compares whole rows, so each mismatching row counts once however many pixels
                    // differ.
                    mismatches[path++ % 8] += row != ref;
                });
            }
        }
        EXPECT_THAT(mismatches, testing::Each(0)) << fh << " " << fs;
    }
}

}  // namespace
