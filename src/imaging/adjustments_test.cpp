#include "imaging/adjustments.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/hsl.h"
#include "imaging/test_pixels.h"

namespace {

// Plain references from the formulas.
long long RefFactor(long long v) {
    return v * 128 / 100;
}
std::uint8_t RefScale(int c, long long f) {
    return std::uint8_t(std::clamp<long long>(c * f / 128, 0, 255));
}
std::uint8_t RefContrast(int c, long long f) {
    return std::uint8_t(std::clamp<long long>((c - 128) * f / 128 + 128, 0, 255));
}

TEST(AdjustmentsTest, FactorTruncates) {
    EXPECT_EQ(AdjustmentFactor(100), 128);
    EXPECT_EQ(AdjustmentFactor(99), 126);
    EXPECT_EQ(AdjustmentFactor(150), 192);
    EXPECT_EQ(AdjustmentFactor(-99), -126);
    EXPECT_EQ(AdjustmentFactor(INT32_MAX), INT32_MAX);  // saturates instead of overflowing
    EXPECT_EQ(AdjustmentFactor(INT32_MIN), INT32_MIN);
}

TEST(AdjustmentsTest, ChannelExamples) {
    const struct {
        const char* op;
        int value;
        int in;
        int out;
    } cases[] = {
        {"brightness", 150, 200, 255}, {"brightness", 150, 100, 150}, {"brightness", 50, 201, 100},
        {"brightness", 0, 200, 0},     {"brightness", -50, 200, 0},   {"brightness", 99, 255, 251},
        {"contrast", 150, 200, 236},   {"contrast", 150, 50, 11},     {"contrast", 0, 200, 128},
        {"contrast", -100, 200, 56},   {"contrast", -100, 50, 206},   {"contrast", 150, 128, 128},
        {"contrast", 99, 0, 2},  // (-128 * 126) / 128 + 128
    };
    for (const auto& c : cases) {
        Dib dib = OnePixel({c.in, c.in, c.in});
        if (std::string(c.op) == "brightness")
            AdjustBrightness(dib, c.value);
        else
            AdjustContrast(dib, c.value);
        EXPECT_EQ(GetPx(dib, 0, 0), (Px{c.out, c.out, c.out})) << c.op << " " << c.value;
    }
}

TEST(AdjustmentsTest, RgbScalesEachChannelByItsOwnFactor) {
    Dib dib = OnePixel({200, 100, 60});
    AdjustRGB(dib, 0, 100, 150);
    EXPECT_EQ(GetPx(dib, 0, 0), (Px{0, 100, 90}));
}

// The three adjustments with value v on copies of `source`, inside `rect` (the pixels of
// columns x0 .. x1 - 1), against the formulas.
void CheckAgainstReferences(const Dib& source, int v, const RECT& rect, int x0, int x1) {
    Dib b = Clone(source), c = Clone(source), rgb = Clone(source);
    Dib rb = Clone(source), rc = Clone(source), rrgb = Clone(source);
    AdjustBrightness(b, v, rect);
    AdjustContrast(c, v, rect);
    AdjustRGB(rgb, v, 100 - v / 2, 77, rect);
    const long long f = RefFactor(v), fg = RefFactor(100 - v / 2), fb = RefFactor(77);
    for (int y = 0; y < source.Height(); ++y)
        for (int x = x0; x < x1; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const int i = 3 * x + ch;
                rb.Row(y)[i] = RefScale(rb.Row(y)[i], f);
                rc.Row(y)[i] = RefContrast(rc.Row(y)[i], f);
                rrgb.Row(y)[i] = RefScale(rrgb.Row(y)[i], ch == 2 ? f : ch == 1 ? fg : fb);
            }
    EXPECT_EQ(b.Packed(), rb.Packed()) << v;
    EXPECT_EQ(c.Packed(), rc.Packed()) << v;
    EXPECT_EQ(rgb.Packed(), rrgb.Packed()) << v;
}

TEST(AdjustmentsTest, MatchPlainReferencesOnRandomPicturesForExtremeValues) {
    // Rows of 105 bytes (runs and a tail) and of 300 bytes (whole table blocks of 192 bytes and
    // a tail); an area from column 3 on shifts the blocks against the channels.
    const Dib narrow = RandomDib(35, 5, 11), wide = RandomDib(100, 3, 12);
    ForEachPixelPath([&] {
        for (int v :
             {-1000, -1, 0, 1, 37, 99, 101, 150, 199, 255, 256, 25600, 1000000, INT32_MAX}) {
            CheckAgainstReferences(narrow, v, {}, 0, 35);
            CheckAgainstReferences(wide, v, {}, 0, 100);
            CheckAgainstReferences(wide, v, RECT{3, 0, 100, 3}, 3, 100);
        }
    });
}

TEST(AdjustmentsTest, RectangleConvention) {
    // Right == left: the whole image; otherwise only columns left.. and rows top.. inside.
    Dib whole = MakeDib(
        3, 2, {{10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}});
    AdjustBrightness(whole, 200, RECT{2, 1, 2, 1});
    EXPECT_EQ(GetPx(whole, 0, 0), (Px{20, 20, 20}));
    EXPECT_EQ(GetPx(whole, 2, 1), (Px{20, 20, 20}));

    Dib part = Clone(whole);
    AdjustBrightness(part, 200, RECT{1, 1, 3, 2});
    EXPECT_EQ(GetPx(part, 0, 1), (Px{20, 20, 20}));
    EXPECT_EQ(GetPx(part, 1, 1), (Px{40, 40, 40}));
    EXPECT_EQ(GetPx(part, 2, 1), (Px{40, 40, 40}));
    EXPECT_EQ(GetPx(part, 1, 0), (Px{20, 20, 20}));

    Dib flat = Clone(whole);
    AdjustContrast(flat, 0, RECT{0, 1, 3, 1});      // no height: nothing
    AdjustContrast(flat, 0, RECT{-5, -5, 50, 50});  // clipped to the image
    EXPECT_EQ(GetPx(flat, 2, 1), (Px{128, 128, 128}));
}

TEST(AdjustmentsTest, SequenceRunsInOrderAndSkipsHundreds) {
    // Brightness 50 then contrast 150: 200 -> 100 -> (100 - 128) * 192 / 128 + 128 = 86.
    // The other order would give 236 -> 118.
    Dib dib = OnePixel({200, 200, 200});
    Adjustments v;
    v.brightness = 50;
    v.contrast = 150;
    ApplyAdjustments(dib, v);
    EXPECT_EQ(GetPx(dib, 0, 0), (Px{86, 86, 86}));

    // All at 100: not even the HSL round trip runs (it would move this pixel).
    Dib random = RandomDib(16, 16, 3);
    const auto before = random.Packed();
    ApplyAdjustments(random, Adjustments{});
    EXPECT_EQ(random.Packed(), before);
    Dib converted = Clone(random);
    AdjustHueSaturation(converted, 100, 100);
    EXPECT_NE(converted.Packed(), before);

    // RGB runs last: contrast 0 gives 128, then red 50 halves it.
    Dib last = OnePixel({10, 20, 30});
    Adjustments w;
    w.contrast = 0;
    w.red = 50;
    ApplyAdjustments(last, w);
    EXPECT_EQ(GetPx(last, 0, 0), (Px{64, 128, 128}));
}

}  // namespace
