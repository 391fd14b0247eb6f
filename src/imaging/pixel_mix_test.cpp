#include "imaging/pixel_mix.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "imaging/test_pixels.h"

namespace {

// Every (t, o) byte pair once per level, in a row long enough for every kernel's blocks and
// a tail, against the single-precision formula written out here.
TEST(PixelMixTest, MixByLevelMatchesTheFloatFormulaForEveryByteAndLevel) {
    constexpr std::size_t kWidth = 65536 / 3 + 1;
    std::vector<std::uint8_t> o(3 * kWidth), expected(3 * kWidth), t(3 * kWidth);
    for (std::size_t i = 0; i < 3 * kWidth; ++i)
        o[i] = std::uint8_t(i / 256);
    ForEachPixelPath([&] {
        int mismatches = 0;
        for (int level = 0; level < 256; ++level) {
            const float w = float(level) * (1.0f / 255.0f);
            for (std::size_t i = 0; i < 3 * kWidth; ++i) {
                t[i] = std::uint8_t(i % 256);
                expected[i] = std::uint8_t(int(float(t[i]) * (1.0f - w) + float(o[i]) * w));
            }
            const std::vector<std::uint8_t> levels(kWidth, std::uint8_t(level));
            MixPixelsByLevel(t.data(), o.data(), levels.data(), kWidth);
            mismatches += t != expected;
        }
        EXPECT_EQ(mismatches, 0);
    });
}

// Every level at every place of the kernels' blocks, with weights of 0, 1 and between (every
// bit pattern of the weights' bytes matters to the table kernels), against the formula.
TEST(PixelMixTest, MixByTableMatchesTheFormulaForEveryLevel) {
    constexpr std::size_t kWidth = 256 * 3 + 37;
    std::array<float, 256> weight{};
    std::mt19937 engine(5);
    for (std::size_t level = 0; level < 256; ++level)
        weight[level] = level % 7 == 0   ? 1.0f
                        : level % 5 == 0 ? 0.0f
                                         : float(engine() % 1000000) / 1000000.0f;
    const WeightTable table(weight);
    std::vector<std::uint8_t> level(kWidth);
    for (std::size_t x = 0; x < kWidth; ++x)
        level[x] = std::uint8_t(x * 7 % 256);
    const Dib picture = RandomDib(int(kWidth), 2, 11);
    const std::uint8_t* o = picture.Row(1);
    ForEachPixelPath([&] {
        std::vector<std::uint8_t> t(picture.Row(0), picture.Row(0) + 3 * kWidth);
        std::vector<std::uint8_t> expected(3 * kWidth);
        for (std::size_t i = 0; i < 3 * kWidth; ++i) {
            const float w = weight[level[i / 3]];
            expected[i] = std::uint8_t(int(float(t[i]) * (1.0f - w) + float(o[i]) * w));
        }
        MixPixelsByTable(t.data(), o, level.data(), kWidth, table);
        EXPECT_EQ(t, expected);
    });
}

}  // namespace
