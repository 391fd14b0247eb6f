#include "imaging/keying.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/test_pixels.h"

namespace {

Dib Filled(int w, int h, Px c) {
    Dib dib = Dib::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPx(dib, x, y, c);
    return dib;
}

TEST(KeyingTest, BlueBackgroundShowsTheCanvas) {
    // Bottom-left (the first pixel in memory) is background blue; the subject is grey; one
    // pixel's blue exceeds the others by exactly 10 and stays.
    Dib picture = Filled(3, 2, {0, 0, 255});
    SetPx(picture, 1, 0, {120, 120, 120});
    SetPx(picture, 2, 0, {100, 100, 110});
    KeyOutBackground(picture, Filled(3, 2, {255, 0, 0}), 0.0f, kKeyAutomatic);
    EXPECT_EQ(GetPx(picture, 0, 1), (Px{255, 0, 0}));
    EXPECT_EQ(GetPx(picture, 0, 0), (Px{255, 0, 0}));
    EXPECT_EQ(GetPx(picture, 1, 0), (Px{120, 120, 120}));
    EXPECT_EQ(GetPx(picture, 2, 0), (Px{100, 100, 110}));
}

TEST(KeyingTest, ThresholdSoftensWeakExcesses) {
    // dmax = 200 - 30 = 170. Excess 85 gives k = 0.5 (not above 0.6): half canvas.
    Dib picture = MakeDib(2, 1, {{0, 200, 0}, {0, 85, 0}});
    KeyOutBackground(picture, MakeDib(2, 1, {{100, 100, 100}, {100, 100, 100}}), 0.6f, kKeyGreen);
    EXPECT_EQ(GetPx(picture, 0, 0), (Px{100, 100, 100}));  // k = 1.18 > 0.6 -> 1
    EXPECT_EQ(GetPx(picture, 1, 0), (Px{50, 92, 50}));     // 85 / 2 + 50 = 92.5
}

TEST(KeyingTest, SmallExcessWrapsTheEightBitMaximum) {
    // dmax = 20 - 30 wraps to 246; excess 20 gives k = 0.081 (threshold 0.5 keeps it).
    Dib picture = OnePixel({20, 0, 0});
    KeyOutBackground(picture, OnePixel({255, 255, 255}), 0.5f, kKeyRed);
    // 20 (1 - k) + 255 k = 39.1; 255 k = 20.7.
    EXPECT_EQ(GetPx(picture, 0, 0), (Px{39, 20, 20}));
}

TEST(KeyingTest, AutomaticChannelWithoutAStrictMaximum) {
    // First pixel grey: red only when the threshold is exactly 0.
    Dib keyed = MakeDib(2, 1, {{50, 50, 50}, {200, 0, 0}});
    KeyOutBackground(keyed, MakeDib(2, 1, {{7, 7, 7}, {7, 7, 7}}), 0.0f, kKeyAutomatic);
    EXPECT_EQ(GetPx(keyed, 1, 0), (Px{7, 7, 7}));
    Dib kept = MakeDib(2, 1, {{50, 50, 50}, {200, 0, 0}});
    KeyOutBackground(kept, MakeDib(2, 1, {{7, 7, 7}, {7, 7, 7}}), 0.1f, kKeyAutomatic);
    EXPECT_EQ(GetPx(kept, 1, 0), (Px{200, 0, 0}));
}

// The keying of `ref` worked out pixel by pixel as the rules state it.
void RefKeyOut(Dib& ref, const Dib& canvas, float t, int channel) {
    const int key = 3 - channel;  // byte of the key channel
    const int y1 = key == 0 ? 1 : 0, y2 = key == 2 ? 1 : 2;
    std::uint8_t dmax = 0;
    for (int y = 0; y < ref.Height(); ++y)
        for (int x = 0; x < ref.Width(); ++x) {
            const std::uint8_t* p = ref.Row(y) + 3 * x;
            const int rest = std::max(p[y1], p[y2]);
            if (p[key] > p[y1] && p[key] > p[y2] && p[key] - rest > dmax)
                dmax = std::uint8_t(p[key] - rest);
        }
    dmax = std::uint8_t(dmax - 30);
    for (int y = 0; y < ref.Height(); ++y)
        for (int x = 0; x < ref.Width(); ++x) {
            std::uint8_t* p = ref.Row(y) + 3 * x;
            if (!(p[key] - p[y1] > 10 && p[key] - p[y2] > 10))
                continue;
            float k = dmax == 0 ? 1.0f : float(p[key] - std::max(p[y1], p[y2])) / dmax;
            if (k > t)
                k = 1;
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t(int(p[c] * (1 - k) + canvas.Row(y)[3 * x + c] * k));
        }
}

TEST(KeyingTest, MatchesPlainReferenceOnRandomPictures) {
    // A whole block of the widest vector kernels and a tail.
    constexpr int kWidth = 71;
    ForEachPixelPath([&] {
        const Dib canvas = RandomDib(kWidth, 9, 7);
        for (float t : {0.0f, 0.3f, 0.9f}) {
            for (int channel : {1, 2, 3}) {
                Dib picture = RandomDib(kWidth, 9, 8), ref = RandomDib(kWidth, 9, 8);
                KeyOutBackground(picture, canvas, t, channel);
                RefKeyOut(ref, canvas, t, channel);
                EXPECT_EQ(picture.Packed(), ref.Packed()) << t << " " << channel;
            }
        }
    });
}

// A photo on a screen: whole blocks of pure background (weight 1) and of subject (weight 0),
// which the widest kernel takes or keeps without the arithmetic, beside blocks where excesses
// just inside the ends (11, just above the zero weights, and 112, just below the first full
// weight at threshold 0.5 with the largest excess 255) must still be mixed.
TEST(KeyingTest, ScreenAndSubjectBlocksMatchPlainReference) {
    constexpr int kWidth = 200;
    ForEachPixelPath([&] {
        const Dib canvas = RandomDib(kWidth, 3, 7);
        for (int channel : {1, 2, 3}) {
            Dib picture = RandomDib(kWidth, 3, 9);
            const int key = 3 - channel;
            // Pure screen (key 255, others 0) has the largest excess, 255; other pixels have
            // the others at 100 and the key `excess` above them.
            const auto set = [&](int x, int y, int excess) {
                std::uint8_t* p = picture.Row(y) + 3 * x;
                const int others = excess == 255 ? 0 : 100;
                for (int c = 0; c < 3; ++c)
                    p[c] = std::uint8_t(c == key ? others + excess : others);
            };
            for (int x = 0; x < 128; ++x) {
                set(x, 0, x < 64 ? 255 : 0);
                set(x, 1, x % 2 == 0 ? 255 : 0);
                const int near_low[] = {0, 113, 11}, near_high[] = {0, 113, 112};
                set(x, 2, x < 64 ? near_low[x % 3] : near_high[x % 3]);
            }
            Dib ref = Dib::FromPacked(picture.Packed());
            KeyOutBackground(picture, canvas, 0.5f, channel);
            RefKeyOut(ref, canvas, 0.5f, channel);
            EXPECT_EQ(picture.Packed(), ref.Packed()) << channel;
        }
    });
}

}  // namespace
