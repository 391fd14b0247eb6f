/*
 * Tests the compositing calls against plain per-pixel references written straight from the
 * header's formulas, and compares whole buffers byte for byte. Hand-worked examples pin single
 * values and edge cases. Random pictures are run through each pixel path, at widths and heights
 * chosen around the vector blocks and the 16-row groups in which ByLevelRows makes its levels. The
 * last tests check the exact-match colour key, saturating addition, frame placement and clipping,
 * and that mismatched or empty buffers are left alone.
 */
#include "imaging/compositing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "imaging/test_pixels.h"

namespace {

// Plain references written from the formulas, pixel by pixel.
int RefGrey(const std::uint8_t* p) {
    // Pixels store blue, green, red, so p[2] is red. The sum is in double and truncated: pure blue
    // gives trunc(0.11 * 255) = 28.
    return int(0.59 * p[2] + 0.3 * p[1] + 0.11 * p[0]);
}
// Float arithmetic truncated toward zero. For example, t = 255, o = 0, w = 0.3f gives 255 * 0.7f =
// 178.49, which becomes 178.
std::uint8_t RefMix(int t, int o, float w) {
    return std::uint8_t(int(float(t) * (1 - w) + float(o) * w));
}
// Weights are level times this reciprocal. Because buffers are compared exactly, a weight rounded
// any other way could move a result by one.
const float kRefInv255 = 1.0f / 255.0f;

// The alpha mix runs first. The mask mix then starts from that result, using the same other pixel
// and weight (255 - grey) / 255, so a black mask pixel gives other in full.
void RefBlend(Dib& t, const Dib& o, float a, const Dib* m) {
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& v = t.Row(y)[3 * x + c];
                const int ov = o.Row(y)[3 * x + c];
                v = RefMix(v, ov, a);
                if (m)
                    v = RefMix(v, ov, float(255 - RefGrey(m->Row(y) + 3 * x)) * kRefInv255);
            }
}

// keep_white weights other by grey / 255; otherwise by (255 - grey) / 255, so black mask areas
// take other.
void RefMaskBlend(Dib& t, const Dib& o, const Dib& m, bool keep_white) {
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            const int g = RefGrey(m.Row(y) + 3 * x);
            const float k = float(keep_white ? g : 255 - g) * kRefInv255;
            for (int c = 0; c < 3; ++c)
                t.Row(y)[3 * x + c] = RefMix(t.Row(y)[3 * x + c], o.Row(y)[3 * x + c], k);
        }
}

// The border grey uses 0.29 red and 0.6 green, not the mask weights. The border pixel s is
// weighted by w and the canvas keeps 1 - w.
void RefBorder(Dib& k, const Dib& s, bool white) {
    for (int y = 0; y < k.Height(); ++y)
        for (int x = 0; x < k.Width(); ++x) {
            const std::uint8_t* sp = s.Row(y) + 3 * x;
            const int l = int(0.29 * sp[2] + 0.6 * sp[1] + 0.11 * sp[0]);
            const float w = float(white ? 255 - l : l) * kRefInv255;
            for (int c = 0; c < 3; ++c)
                k.Row(y)[3 * x + c] =
                    std::uint8_t(int(float(sp[c]) * w + float(k.Row(y)[3 * x + c]) * (1 - w)));
        }
}

// At alpha 0.5 the blue channel is 0 * 0.5 + 255 * 0.5 = 127.5, truncated to 127.
TEST(CompositingTest, BlendExamples) {
    const struct {
        Px t, o;
        float alpha;
        Px want;
    } cases[] = {
        {{200, 100, 0}, {100, 200, 255}, 0.5f, {150, 150, 127}},
        {{200, 100, 0}, {100, 200, 255}, 0.0f, {200, 100, 0}},
        {{200, 100, 0}, {100, 200, 255}, 1.0f, {100, 200, 255}},
        {{255, 255, 255}, {0, 0, 0}, 0.3f, {178, 178, 178}},  // 255 * 0.7f = 178.49
        {{10, 10, 10}, {20, 20, 20}, 7.0f, {20, 20, 20}},     // alpha limited to 1
    };
    for (const auto& c : cases) {
        Dib t = OnePixel(c.t);
        BlendDIB(t, OnePixel(c.o), c.alpha);
        EXPECT_EQ(GetPx(t, 0, 0), c.want) << c.alpha;
    }
}

// Both pixels first become 200 * 0.5 = 100. The black mask pixel then has weight 1 and shows
// other's 0; the white one has weight 0 and keeps 100.
TEST(CompositingTest, BlendThroughMaskShowsOtherWhereBlack) {
    Dib t = MakeDib(2, 1, {{200, 200, 200}, {200, 200, 200}});
    const Dib o = MakeDib(2, 1, {{0, 0, 0}, {0, 0, 0}});
    const Dib m = MakeDib(2, 1, {{0, 0, 0}, {255, 255, 255}});
    BlendDIB(t, o, 0.5f, &m);
    EXPECT_EQ(GetPx(t, 0, 0), (Px{0, 0, 0}));
    EXPECT_EQ(GetPx(t, 1, 0), (Px{100, 100, 100}));
}

TEST(CompositingTest, MaskBlendFlagDecidesWhichSideShows) {
    const Dib o = MakeDib(3, 1, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // Grey of pure blue: trunc(0.11 * 255) = 28.
    const Dib m = MakeDib(3, 1, {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}});
    Dib clear = MakeDib(3, 1, {{200, 200, 200}, {200, 200, 200}, {200, 200, 200}});
    MaskBlendDIB(clear, o, m, false);
    EXPECT_EQ(GetPx(clear, 0, 0), (Px{0, 0, 0}));
    EXPECT_EQ(GetPx(clear, 1, 0), (Px{200, 200, 200}));
    EXPECT_EQ(GetPx(clear, 2, 0), (Px{21, 21, 21}));  // 200 * 28 / 255 = 21.96
    Dib set = MakeDib(3, 1, {{200, 200, 200}, {200, 200, 200}, {200, 200, 200}});
    MaskBlendDIB(set, o, m, true);
    EXPECT_EQ(GetPx(set, 0, 0), (Px{200, 200, 200}));
    EXPECT_EQ(GetPx(set, 1, 0), (Px{0, 0, 0}));
    EXPECT_EQ(GetPx(set, 2, 0), (Px{178, 178, 178}));  // 200 * 227 / 255 = 178.04
}

// Widths below one block of the vector kernels, and over two blocks with a tail; heights over
// two groups of rows whose levels are made together, and a part of one.
TEST(CompositingTest, BlendsMatchPlainReferencesOnRandomPictures) {
    // 37 rows make two full groups of 16 and a part group of 5.
    constexpr int kHeight = 37;
    for (int w : {37, 131}) {
        SCOPED_TRACE("width " + std::to_string(w));
        ForEachPixelPath([&] {
            const Dib o = RandomDib(w, kHeight, 1);
            const Dib m = RandomDib(w, kHeight, 2);
            // Each alpha starts from fresh copies; the masked check then runs on the already
            // blended buffers.
            for (float alpha : {0.05f, 0.3f, 0.5f, 0.94f}) {
                Dib t = RandomDib(w, kHeight, 3), ref = RandomDib(w, kHeight, 3);
                BlendDIB(t, o, alpha);
                RefBlend(ref, o, alpha, nullptr);
                EXPECT_EQ(t.Packed(), ref.Packed()) << alpha;
                BlendDIB(t, o, alpha, &m);
                RefBlend(ref, o, alpha, &m);
                EXPECT_EQ(t.Packed(), ref.Packed()) << alpha;
            }
            for (bool flag : {false, true}) {
                Dib t = RandomDib(w, kHeight, 4), ref = RandomDib(w, kHeight, 4);
                MaskBlendDIB(t, o, m, flag);
                RefMaskBlend(ref, o, m, flag);
                EXPECT_EQ(t.Packed(), ref.Packed()) << flag;
                // The border blend takes o as the border and runs on the mask-blended result, so
                // both steps are checked in sequence.
                BlendBorderDIB(t, o, flag);
                RefBorder(ref, o, flag);
                EXPECT_EQ(t.Packed(), ref.Packed()) << flag;
            }
            // A masked frame of the picture's own size weights by the mask's grey, as the blend
            // that keeps white does.
            Dib framed = RandomDib(w, kHeight, 5), ref = RandomDib(w, kHeight, 5);
            // With offset 0 and equal sizes the whole picture lands in the frame.
            FramePixels(framed, o, &m, 0);
            RefMaskBlend(ref, o, m, true);
            EXPECT_EQ(framed.Packed(), ref.Packed());
        });
    }
}

// Masks of pure black and white, as most of a real one is: whole blocks of the vector kernels
// then take or keep pixels without the arithmetic, which must give the same bytes.
TEST(CompositingTest, BlackAndWhiteMasksMatchPlainReferences) {
    constexpr int kWidth = 200;
    ForEachPixelPath([&] {
        const Dib o = RandomDib(kWidth, 3, 11);
        // Row 0 is all white; row 1 alternates every pixel; row 2 switches every seven pixels,
        // with one mid-grey at x = 100.
        Dib m = Dib::Create(kWidth, 3);
        for (int x = 0; x < kWidth; ++x) {
            const auto paint = [&](int y, std::uint8_t v) { std::fill_n(m.Row(y) + 3 * x, 3, v); };
            paint(0, 255);                                     // all white
            paint(1, x % 2 == 0 ? 0 : 255);                    // alternating
            paint(2, x == 100 ? 128 : (x / 7) % 2 ? 255 : 0);  // one grey in the second block
        }
        for (bool flag : {false, true}) {
            Dib t = RandomDib(kWidth, 3, 12), ref = RandomDib(kWidth, 3, 12);
            MaskBlendDIB(t, o, m, flag);
            RefMaskBlend(ref, o, m, flag);
            EXPECT_EQ(t.Packed(), ref.Packed()) << flag;
            // m is used as the border here, so its pure black and white pixels give weights of
            // exactly 0 or 1.
            BlendBorderDIB(t, m, flag);
            RefBorder(ref, m, flag);
            EXPECT_EQ(t.Packed(), ref.Packed()) << flag;
        }
    });
}

TEST(CompositingTest, ColourKeyReplacesExactMatchesOnly) {
    // Each of the last three pixels misses the white key by one in a single channel.
    Dib t = MakeDib(4, 1, {{255, 255, 255}, {254, 255, 255}, {255, 254, 255}, {255, 255, 254}});
    const Dib o = MakeDib(4, 1, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    ReplaceColourDIB(t, o, RGB(255, 255, 255));
    EXPECT_EQ(GetPx(t, 0, 0), (Px{1, 2, 3}));
    EXPECT_EQ(GetPx(t, 1, 0), (Px{254, 255, 255}));
    EXPECT_EQ(GetPx(t, 2, 0), (Px{255, 254, 255}));
    EXPECT_EQ(GetPx(t, 3, 0), (Px{255, 255, 254}));
    // The key's red is the pixel's red byte.
    Dib red = OnePixel({255, 0, 0});
    ReplaceColourDIB(red, OnePixel({9, 9, 9}), RGB(255, 0, 0));
    EXPECT_EQ(GetPx(red, 0, 0), (Px{9, 9, 9}));
}

// One matching pixel at each place of a row two blocks of the widest kernel long, among
// pixels that miss the key by one channel or whose bytes hold the key across pixel borders.
TEST(CompositingTest, ColourKeyFindsAMatchAtEveryPlace) {
    constexpr int kWidth = 133;
    const Px key{10, 20, 30};
    // The key is stored as bytes 30, 20, 10. Fillers 3 and 4 are stored as 20, 10, 30 each, so
    // side by side they hold 30, 20, 10 across the pixel border. Only a match aligned to a pixel
    // may count.
    const Px fillers[] = {{11, 20, 30}, {10, 21, 30}, {10, 20, 29}, {30, 10, 20}, {30, 10, 20}};
    const Dib o = RandomDib(kWidth, 1, 5);
    ForEachPixelPath([&] {
        for (int at = 0; at < kWidth; ++at) {
            Dib t = Dib::Create(kWidth, 1);
            for (int x = 0; x < kWidth; ++x)
                SetPx(t, x, 0, x == at ? key : fillers[x % 5]);
            Dib expected = Clone(t);
            SetPx(expected, at, 0, GetPx(o, at, 0));
            ReplaceColourDIB(t, o, RGB(10, 20, 30));
            EXPECT_EQ(t.Packed(), expected.Packed()) << at;
        }
    });
}

TEST(CompositingTest, ColourKeyAndAddMatchPlainReferencesOnRandomPictures) {
    for (int w : {1, 5, 16, 17, 40, 150}) {
        // Few colours, so that many pixels match the key exactly.
        Dib t = RandomDib(w, 3, unsigned(w)), ref = Dib::Create(w, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) {
                const Px p = GetPx(t, x, y);
                // Red and green become 0 or 255 and blue is 255, so about one pixel in four equals
                // the key {255, 0, 255}.
                SetPx(t, x, y, {p.r % 2 * 255, p.g % 2 * 255, 255});
            }
        // Guarantees at least one match even at width 1.
        SetPx(t, 0, 0, {255, 0, 255});
        const Dib o = RandomDib(w, 3, 99);
        // ref holds the recoloured picture before replacement; the loop below swaps in other
        // wherever the key matches.
        ref = Clone(t);
        ReplaceColourDIB(t, o, RGB(255, 0, 255));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x)
                if (GetPx(ref, x, y) == Px{255, 0, 255})
                    SetPx(ref, x, y, GetPx(o, x, y));
        EXPECT_EQ(t.Packed(), ref.Packed()) << w;
        EXPECT_EQ(GetPx(t, 0, 0), GetPx(o, 0, 0));

        // Addition runs on the replaced picture; the reference saturates each byte of the 3 * w in
        // a row.
        AddDIB(t, o);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3 * w; ++x)
                ref.Row(y)[x] = std::uint8_t(std::min(255, ref.Row(y)[x] + o.Row(y)[x]));
        EXPECT_EQ(t.Packed(), ref.Packed()) << w;
    }
}

TEST(CompositingTest, AddSaturates) {
    Dib t = OnePixel({200, 10, 0});
    AddDIB(t, OnePixel({100, 20, 255}));
    // 200 + 100 and 0 + 255 both stop at 255.
    EXPECT_EQ(GetPx(t, 0, 0), (Px{255, 30, 255}));
}

TEST(CompositingTest, BorderWeightsAndFlag) {
    // Border grey 0.29 * 100 + 0.6 * 200 + 0.11 * 50 = 154.5 -> l = 154.
    Dib dark = OnePixel({0, 0, 0});
    BlendBorderDIB(dark, OnePixel({100, 200, 50}), false);
    // k = 154 / 255: 100 k = 60.39, 200 k = 120.78, 50 k = 30.19.
    EXPECT_EQ(GetPx(dark, 0, 0), (Px{60, 120, 30}));
    Dib light = OnePixel({255, 255, 255});
    // l = 255 with white as the background gives k = 0, so the canvas stays as it was.
    BlendBorderDIB(light, OnePixel({255, 255, 255}), true);  // white border: transparent
    EXPECT_EQ(GetPx(light, 0, 0), (Px{255, 255, 255}));
    Dib covered = OnePixel({255, 255, 255});
    BlendBorderDIB(covered, OnePixel({0, 0, 0}), true);  // black border covers
    EXPECT_EQ(GetPx(covered, 0, 0), (Px{0, 0, 0}));
}

TEST(CompositingTest, FramePixelsPlacesThePictureInsideTheBand) {
    Dib frame = MakeDib(4, 4, {});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPx(frame, x, y, {9, 9, 9});
    const Dib picture = MakeDib(2, 2, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});
    // Offset 1 moves picture pixel (0, 0) to frame pixel (1, 1); the frame's outer ring keeps 9.
    FramePixels(frame, picture, nullptr, 1);
    EXPECT_EQ(GetPx(frame, 0, 0), (Px{9, 9, 9}));
    EXPECT_EQ(GetPx(frame, 1, 1), (Px{1, 1, 1}));
    EXPECT_EQ(GetPx(frame, 2, 1), (Px{2, 2, 2}));
    EXPECT_EQ(GetPx(frame, 1, 2), (Px{3, 3, 3}));
    EXPECT_EQ(GetPx(frame, 2, 2), (Px{4, 4, 4}));
    EXPECT_EQ(GetPx(frame, 3, 3), (Px{9, 9, 9}));

    // A mask weights the picture by its grey: white shows it, black keeps the band colour.
    const Dib mask = MakeDib(2, 2, {{255, 255, 255}, {0, 0, 0}, {0, 0, 255}, {0, 0, 0}});
    Dib masked = MakeDib(2, 2, {{100, 100, 100}, {100, 100, 100}, {100, 100, 100}, {0, 0, 0}});
    FramePixels(masked, MakeDib(2, 2, {{200, 0, 0}, {200, 0, 0}, {200, 0, 0}, {200, 0, 0}}), &mask,
                0);
    EXPECT_EQ(GetPx(masked, 0, 0), (Px{200, 0, 0}));
    EXPECT_EQ(GetPx(masked, 1, 0), (Px{100, 100, 100}));
    // k = 28 / 255: 200 k + 100 (1 - k) = 110.98; 100 (1 - k) = 89.02.
    EXPECT_EQ(GetPx(masked, 0, 1), (Px{110, 89, 89}));

    // Pixels past the frame's edge are skipped, also for a negative offset.
    Dib small = MakeDib(2, 2, {});
    // Only picture pixel (0, 0) fits in a 2 x 2 frame at offset 1.
    FramePixels(small, picture, nullptr, 1);
    EXPECT_EQ(GetPx(small, 1, 1), (Px{1, 1, 1}));
    // At offset -1 the picture columns and rows 1 .. 1 land in the frame, so picture (1, 1) goes
    // to (0, 0).
    FramePixels(small, picture, nullptr, -1);
    EXPECT_EQ(GetPx(small, 0, 0), (Px{4, 4, 4}));
}

TEST(CompositingTest, MismatchedOrMissingBuffersChangeNothing) {
    Dib t = OnePixel({5, 6, 7});
    // A 2 x 1 buffer mismatches the 1 x 1 target, whether it is passed as other or as mask. Dib()
    // stands for a missing buffer.
    const Dib wide = MakeDib(2, 1, {{1, 1, 1}, {1, 1, 1}});
    BlendDIB(t, wide, 0.5f);
    MaskBlendDIB(t, OnePixel({}), wide, false);
    ReplaceColourDIB(t, Dib(), RGB(5, 6, 7));
    AddDIB(t, wide);
    BlendBorderDIB(t, Dib(), false);
    EXPECT_EQ(GetPx(t, 0, 0), (Px{5, 6, 7}));
    Dib none;
    // An empty target is skipped before any size check, and stays empty.
    BlendDIB(none, wide, 0.5f);
    EXPECT_FALSE(none);
}

}  // namespace
