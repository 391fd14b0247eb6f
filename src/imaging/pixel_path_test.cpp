// Every pixel operation on every vector target against the reference path, byte for byte.
#include "imaging/pixel_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "imaging/compositing.h"
#include "imaging/effects.h"
#include "imaging/filters.h"
#include "imaging/hsl.h"
#include "imaging/keying.h"
#include "imaging/test_pixels.h"

namespace {

Dib Filled(int width, int height, std::uint8_t value) {
    Dib dib = Dib::Create(width, height);
    for (int y = 0; y < height; ++y)
        std::fill_n(dib.Row(y), 3 * width, value);
    return dib;
}

// A random picture whose left half is a strong blue screen, as a keyed photo has.
Dib ScreenPicture(int width, int height, unsigned seed) {
    Dib dib = RandomDib(width, height, seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            SetPx(dib, x, y, {20 + x % 7, 30, 240});
    return dib;
}

// The pictures every operation runs on: every width 1 .. 70 (so every tail of every vector
// width, and rows with and without padding), wider rows, and the flat extremes.
std::vector<Dib> Pictures() {
    std::vector<Dib> pictures;
    for (int width = 1; width <= 70; ++width)
        pictures.push_back(RandomDib(width, 3 + width % 3, unsigned(width)));
    for (int width : {129, 301})
        pictures.push_back(RandomDib(width, 5, unsigned(width)));
    pictures.push_back(ScreenPicture(77, 4, 7));
    pictures.push_back(ScreenPicture(200, 3, 8));
    for (std::uint8_t value : {std::uint8_t(0), std::uint8_t(255)}) {
        pictures.push_back(Filled(67, 4, value));
        pictures.push_back(Filled(5, 3, value));
    }
    return pictures;
}

struct Operation {
    const char* name;
    std::function<void(Dib&)> apply;
};

// Each operation, with a second picture and masks of the same size made from a fixed seed.
std::vector<Operation> Operations() {
    const auto other = [](const Dib& d) { return RandomDib(d.Width(), d.Height(), 99); };
    const auto mask = [](const Dib& d) { return RandomDib(d.Width(), d.Height(), 98); };
    // Black and white with greys between: the ends of the weights and the arithmetic.
    const auto hard_mask = [](const Dib& d) {
        Dib m = RandomDib(d.Width(), d.Height(), 97);
        for (int y = 0; y < d.Height(); ++y)
            for (int x = 0; x < d.Width(); ++x) {
                const int v = GetPx(m, x, y).r;
                const int level = v < 100 ? 0 : v < 200 ? 255 : v;
                SetPx(m, x, y, {level, level, level});
            }
        return m;
    };
    // An inner area that starts at an odd column, as the area of an item does.
    const auto inner = [](const Dib& d) {
        return d.Width() > 2 ? RECT{1, 1, d.Width() - 1, d.Height()} : RECT{};
    };
    return {
        {"brightness", [](Dib& d) { AdjustBrightness(d, 150); }},
        {"darkness", [&](Dib& d) { AdjustBrightness(d, 40, inner(d)); }},
        {"contrast", [](Dib& d) { AdjustContrast(d, 170); }},
        {"negative contrast", [&](Dib& d) { AdjustContrast(d, -60, inner(d)); }},
        {"RGB", [](Dib& d) { AdjustRGB(d, 110, 90, 300); }},
        {"hue and saturation", [](Dib& d) { AdjustHueSaturation(d, 90, 130); }},
        {"large hue", [&](Dib& d) { AdjustHueSaturation(d, 250, 0, inner(d)); }},
        {"grey", [](Dib& d) { ToGrey(d); }},
        {"invert", [&](Dib& d) { InvertColours(d, inner(d)); }},
        {"red channel", [](Dib& d) { RedChannel(d); }},
        {"blue channel", [&](Dib& d) { BlueChannel(d, inner(d)); }},
        {"mirror", [](Dib& d) { MirrorLeftRight(d); }},
        {"flip", [](Dib& d) { MirrorTopBottom(d); }},
        {"mosaic", [](Dib& d) { Mosaic(d, 3); }},
        {"blur", [](Dib& d) { Blur(d); }},
        {"blur area", [&](Dib& d) { Blur(d, inner(d)); }},
        {"emboss", [](Dib& d) { Emboss(d); }},
        {"blend", [&](Dib& d) { BlendDIB(d, other(d), 0.3f); }},
        {"masked blend",
         [&](Dib& d) {
             const Dib m = mask(d);
             BlendDIB(d, other(d), 0.7f, &m);
         }},
        {"mask blend", [&](Dib& d) { MaskBlendDIB(d, other(d), mask(d), false); }},
        {"hard mask blend", [&](Dib& d) { MaskBlendDIB(d, other(d), hard_mask(d), true); }},
        {"border", [&](Dib& d) { BlendBorderDIB(d, mask(d), true); }},
        {"frame",
         [&](Dib& d) {
             const Dib m = hard_mask(d);
             FramePixels(d, other(d), &m, 0);
         }},
        {"add", [&](Dib& d) { AddDIB(d, other(d)); }},
        {"replace", [&](Dib& d) { ReplaceColourDIB(d, other(d), RGB(0, 0, 0)); }},
        {"key blue", [&](Dib& d) { KeyOutBackground(d, other(d), 0.5f, kKeyBlue); }},
        {"key automatic", [&](Dib& d) { KeyOutBackground(d, other(d), 0.0f, kKeyAutomatic); }},
        {"key red", [&](Dib& d) { KeyOutBackground(d, other(d), 0.9f, kKeyRed); }},
        {"noise",
         [](Dib& d) {
             Rand15 random(3);
             AddNoise(d, {}, 20, random);
         }},
    };
}

TEST(PixelPathTest, EveryOperationOnEveryTargetMatchesTheReference) {
    const std::vector<Dib> pictures = Pictures();
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        std::vector<Dib> expected;
        SetPixelPath(PixelPath::kReference);
        for (const Dib& picture : pictures) {
            expected.push_back(Clone(picture));
            op.apply(expected.back());
        }
        ForEachPixelPath([&] {
            int mismatches = 0;
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                Dib dib = Clone(pictures[i]);
                op.apply(dib);
                mismatches += dib.Packed() != expected[i].Packed();
            }
            EXPECT_EQ(mismatches, 0);
        });
    }
}

// The harness really runs each target the library was built for (and the processor has), and
// the path can be switched at run time.
TEST(PixelPathTest, TargetsAreVisitedAndThePathCanBeChosen) {
    std::set<std::string> visited;
    ForEachPixelPath([&] { visited.insert(PixelTargetName()); });
    EXPECT_EQ(visited.size(), hwy::SupportedAndGeneratedTargets().size());
    EXPECT_EQ(ActivePixelPath(), PixelPath::kFastest);
    SetPixelPath(PixelPath::kReference);
    EXPECT_TRUE(UseReferencePath());
    SetPixelPath(PixelPath::kFastest);
}

// The targets found for this processor are consistent (each implies the ones it builds on,
// and the processor runs at least what this build assumes of every processor), and the
// fastest path runs on the best of them that the library was built for. The processor's own
// answer is the truth here: the kernel's flag names differ between kernels and hypervisors.
TEST(PixelPathTest, TheBestSupportedTargetIsUsed) {
    const std::int64_t targets = hwy::SupportedTargets();
    EXPECT_NE(targets & HWY_STATIC_TARGET, 0) << "the baseline this build assumes is missing";
#if HWY_ARCH_X86_64
    const std::int64_t ladder[] = {HWY_SSSE3, HWY_SSE4, HWY_AVX2, HWY_AVX3};
    for (std::size_t i = 1; i < std::size(ladder); ++i) {
        if (targets & ladder[i]) {
            EXPECT_NE(targets & ladder[i - 1], 0)
                << hwy::TargetName(ladder[i]) << " without " << hwy::TargetName(ladder[i - 1]);
        }
    }
#endif
    const std::vector<std::int64_t> usable = hwy::SupportedAndGeneratedTargets();
    ASSERT_FALSE(usable.empty());
    // Lower bits are the better targets.
    EXPECT_STREQ(PixelTargetName(), hwy::TargetName(*std::min_element(usable.begin(), usable.end())));
}

}  // namespace
