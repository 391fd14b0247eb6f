#include "imaging/pixel_mix.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    ForEachKernelTier([&] {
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

}  // namespace
