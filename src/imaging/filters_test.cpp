/*
 * Tests the in-place filters on small pictures whose pixels are chosen so each result can be
 * traced by hand. Blur, Emboss and AddNoise are also compared with plain loops written here.
 * Coordinates follow GetPx: y = 0 is the top row, so "bottom" means the highest y. RECT areas take
 * left and top inclusive, right and bottom exclusive, and reach past the image only to be cut at
 * its edge.
 */
#include "imaging/filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "imaging/test_pixels.h"

namespace {

// A w x h picture with every pixel set to c.
Dib Filled(int w, int h, Px c) {
    Dib dib = Dib::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPx(dib, x, y, c);
    return dib;
}

// On a 5 x 3 picture, row 0 swaps with row 2 while row 1 stays, and column 1 swaps with column 3.
// Each operation applied twice must restore the exact bytes.
TEST(FiltersTest, MirrorsAndInversionUndoThemselves) {
    const Dib source = RandomDib(5, 3, 1);
    Dib dib = Clone(source);
    MirrorTopBottom(dib);
    EXPECT_EQ(GetPx(dib, 1, 0), GetPx(source, 1, 2));
    EXPECT_EQ(GetPx(dib, 1, 1), GetPx(source, 1, 1));
    MirrorTopBottom(dib);
    EXPECT_EQ(dib.Packed(), source.Packed());
    MirrorLeftRight(dib);
    EXPECT_EQ(GetPx(dib, 0, 1), GetPx(source, 4, 1));
    EXPECT_EQ(GetPx(dib, 3, 2), GetPx(source, 1, 2));
    MirrorLeftRight(dib);
    EXPECT_EQ(dib.Packed(), source.Packed());
    InvertColours(dib);
    const Px a = GetPx(source, 2, 1);
    EXPECT_EQ(GetPx(dib, 2, 1), (Px{255 - a.r, 255 - a.g, 255 - a.b}));
    InvertColours(dib);
    EXPECT_EQ(dib.Packed(), source.Packed());
}

// Widths on both sides of 32 and 64, odd and even, each checked pixel by pixel against the column
// it should come from.
TEST(FiltersTest, MirrorLeftRightOfWideRows) {
    for (int width : {31, 32, 33, 47, 64, 100}) {
        const Dib source = RandomDib(width, 2, unsigned(width));
        Dib dib = Clone(source);
        MirrorLeftRight(dib);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(GetPx(dib, x, y), GetPx(source, width - 1 - x, y)) << width << " " << x;
    }
}

TEST(FiltersTest, GreysOfPureColours) {
    // ToGrey traces: 0.59 * 255 = 150.45 gives 150, 0.3 * 255 = 76.5 gives 76, and 0.11 * 255 =
    // 28.05 gives 28.
    const struct {
        void (*filter)(Dib&, const RECT&);
        Px in;
        int grey;
    } cases[] = {
        {ToGrey, {255, 0, 0}, 150},       {ToGrey, {0, 255, 0}, 76},
        {ToGrey, {0, 0, 255}, 28},        {ToGrey, {0, 96, 20}, 30},  // doubles fall below 31
        {RedChannel, {0, 0, 255}, 0},     {RedChannel, {90, 20, 30}, 90},
        {GreenChannel, {90, 20, 30}, 20}, {BlueChannel, {90, 20, 30}, 30},
    };
    for (const auto& c : cases) {
        Dib dib = OnePixel(c.in);
        c.filter(dib, {});
        EXPECT_EQ(GetPx(dib, 0, 0), (Px{c.grey, c.grey, c.grey})) << c.in.r << "," << c.in.g;
    }
}

// RECT{1, 1, 3, 2} inverts only x 1 and 2 of row 1, so 10, 20, 30 becomes 245, 235, 225. RECT{3,
// 0, 9, 9} is cut to column 3, which takes its red, 10, on every channel.
TEST(FiltersTest, AreaLimitsThePointFilters) {
    Dib dib = Filled(4, 3, {10, 20, 30});
    InvertColours(dib, RECT{1, 1, 3, 2});
    RedChannel(dib, RECT{3, 0, 9, 9});
    EXPECT_EQ(GetPx(dib, 1, 1), (Px{245, 235, 225}));
    EXPECT_EQ(GetPx(dib, 2, 1), (Px{245, 235, 225}));
    EXPECT_EQ(GetPx(dib, 0, 1), (Px{10, 20, 30}));
    EXPECT_EQ(GetPx(dib, 1, 0), (Px{10, 20, 30}));
    EXPECT_EQ(GetPx(dib, 3, 2), (Px{10, 10, 10}));
}

TEST(FiltersTest, MosaicBlocksAnchorAtTheBottomLeft) {
    // Every pixel distinct, so each output pixel names the anchor it was filled from.
    Dib dib = Dib::Create(10, 10);
    // Each pixel stores its own x and y in red and green.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            SetPx(dib, x, y, {x, y, 0});
    Mosaic(dib, 4);
    // Blocks of 4 start at x = 0, 4 and 8. Upward from the bottom row 9 they cover rows 6 to 9
    // (anchor 9), 2 to 5 (anchor 5), and 0 to 1 cut at the top (anchor 1).
    auto anchor_x = [](int x) { return x / 4 * 4; };
    auto anchor_y = [](int y) { return y <= 1 ? 1 : y <= 5 ? 5 : 9; };
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(GetPx(dib, x, y), (Px{anchor_x(x), anchor_y(y), 0})) << x << "," << y;
}

TEST(FiltersTest, MosaicBlocksOfAnAreaRunToTheImageEdge) {
    Dib dib = Dib::Create(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            SetPx(dib, x, y, {x, y, 0});
    // The area covers x 1 to 2 and y 2 to 3, with anchor (1, 3). Its 3 x 3 block spans x 1 to 3
    // and y 1 to 3, all filled with 1, 3. Column 4 and column 0 lie outside and keep their own
    // colour.
    Mosaic(dib, 3, RECT{1, 2, 3, 4});  // 2 x 2 area; its one block spans 3 x 3
    EXPECT_EQ(GetPx(dib, 3, 1), (Px{1, 3, 0}));
    EXPECT_EQ(GetPx(dib, 1, 1), (Px{1, 3, 0}));
    EXPECT_EQ(GetPx(dib, 4, 1), (Px{4, 1, 0}));
    EXPECT_EQ(GetPx(dib, 0, 3), (Px{0, 3, 0}));
    Mosaic(dib, 0);  // no block size: nothing
    EXPECT_EQ(GetPx(dib, 4, 1), (Px{4, 1, 0}));
}

TEST(FiltersTest, EmbossOfUniformPictureIsMidGreyWhereItWrites) {
    Dib dib = Filled(4, 3, {90, 50, 10});
    Emboss(dib);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // With no difference anywhere, every written pixel is 0 / 3 + 128 = 128.
            const bool kept = y == 0 || x == 3;  // top row and rightmost column
            EXPECT_EQ(GetPx(dib, x, y), (kept ? Px{90, 50, 10} : Px{128, 128, 128}));
        }
}

TEST(FiltersTest, EmbossDifferences) {
    // Sums 0, 300, 765, 30: (300 - 0) / 3 + 128 = 228; 765 - 300 = 465 / 3 = 155 -> 283 -> 255;
    // (30 - 765) / 3 = -245 -> -117 -> 0.
    Dib dib = MakeDib(
        5, 2,
        {{}, {}, {}, {}, {}, {0, 0, 0}, {100, 100, 100}, {255, 255, 255}, {10, 10, 10}, {1, 2, 3}});
    // The bottom row holds the traced sums. Column 0 compares with itself (128), and the rightmost
    // column keeps 1, 2, 3.
    Emboss(dib);
    EXPECT_EQ(GetPx(dib, 0, 1), (Px{128, 128, 128}));
    EXPECT_EQ(GetPx(dib, 1, 1), (Px{228, 228, 228}));
    EXPECT_EQ(GetPx(dib, 2, 1), (Px{255, 255, 255}));
    EXPECT_EQ(GetPx(dib, 3, 1), (Px{0, 0, 0}));
    EXPECT_EQ(GetPx(dib, 4, 1), (Px{1, 2, 3}));
    // A difference of -2 truncates toward zero: 128, not 127.
    Dib small = MakeDib(3, 2, {{}, {}, {}, {1, 1, 0}, {0, 0, 0}, {}});
    // Pixel (1, 1) has sum 0 against a left sum of 2; -2 / 3 truncates to 0, giving 128.
    Emboss(small);
    EXPECT_EQ(GetPx(small, 1, 1), (Px{128, 128, 128}));
}

// 255 / 9 = 28, and nine of those make 252 at the single inner pixel, while the border keeps 255.
TEST(FiltersTest, BlurExamples) {
    Dib white = Filled(3, 3, {255, 255, 255});
    Blur(white);
    EXPECT_EQ(GetPx(white, 1, 1), (Px{252, 252, 252}));
    EXPECT_EQ(GetPx(white, 0, 0), (Px{255, 255, 255}));

    // Multiples of 9 stay. In a wide row each pixel here depends on the carry from its left
    // neighbour, the longest possible chain.
    for (int width : {6, 200}) {
        Dib nines = Filled(width, 5, {27, 90, 252});
        const auto before = nines.Packed();
        Blur(nines);
        EXPECT_EQ(nines.Packed(), before) << width;
    }

    // Two columns leave no inner pixel, so nothing changes.
    Dib narrow = Filled(2, 5, {255, 255, 255});
    Blur(narrow);
    EXPECT_EQ(GetPx(narrow, 1, 2), (Px{255, 255, 255}));
}

// Blur written plainly: each inner pixel from the bottom row of the area up, left to right,
// summing trunc(channel / 9) over its neighbourhood as it stands.
void RefBlur(Dib& dib, int x0, int y0, int x1, int y1) {
    // y runs from the last inner row up to the second row, and x across the inner columns. Because
    // the writes happen in place, the left neighbour and the row below are already blurred when a
    // pixel is summed.
    for (int y = y1 - 2; y >= y0 + 1; --y)
        for (int x = x0 + 1; x <= x1 - 2; ++x) {
            int sum[3] = {};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Px p = GetPx(dib, x + dx, y + dy);
                    sum[0] += p.r / 9;
                    sum[1] += p.g / 9;
                    sum[2] += p.b / 9;
                }
            SetPx(dib, x, y, {sum[0], sum[1], sum[2]});
        }
}

// Emboss written plainly from a copy of the picture.
void RefEmboss(Dib& dib) {
    // Working from a copy means every difference reads the unfiltered picture. Starting at y = 1
    // keeps the top row, stopping before Width() - 1 keeps the rightmost column, and std::max
    // makes column 0 compare with itself.
    const Dib before = Clone(dib);
    for (int y = 1; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width() - 1; ++x) {
            const Px p = GetPx(before, x, y), l = GetPx(before, std::max(x - 1, 0), y);
            // C++ division truncates toward zero, as the filter's own formula requires.
            const int d = ((p.r + p.g + p.b) - (l.r + l.g + l.b)) / 3 + 128;
            const int v = std::clamp(d, 0, 255);
            SetPx(dib, x, y, {v, v, v});
        }
}

TEST(FiltersTest, BlurAndEmbossMatchPlainReferencesOnRandomPictures) {
    // The 3 x 3 size has a single inner pixel; the 301 and 640 widths give long rows.
    ForEachPixelPath([&] {
        for (auto [w, h] : {std::pair{3, 3}, {4, 5}, {37, 13}, {301, 9}, {640, 12}}) {
            Dib dib = RandomDib(w, h, 9), ref = RandomDib(w, h, 9);
            Blur(dib);
            RefBlur(ref, 0, 0, w, h);
            EXPECT_EQ(dib.Packed(), ref.Packed()) << w;
            // Emboss runs on the blurred pictures, so both sides continue from the same bytes.
            Emboss(dib);
            RefEmboss(ref);
            EXPECT_EQ(dib.Packed(), ref.Packed()) << w;
        }
    });
    Dib dib = RandomDib(20, 10, 4), ref = RandomDib(20, 10, 4);
    // Inner pixels x 4 to 13 and y 3 to 7 are blurred; everything else keeps its colour.
    Blur(dib, RECT{3, 2, 15, 9});
    RefBlur(ref, 3, 2, 15, 9);
    EXPECT_EQ(dib.Packed(), ref.Packed());
    // Emboss of an area reads the real left neighbour of its first column.
    Dib area = RandomDib(9, 6, 5);
    const Dib before = Clone(area);
    // The area spans x 2 to 6 and y 1 to 4. Without its top row y = 1 and its rightmost column x =
    // 6, the written pixels are x 2 to 5 and y 2 to 4. Column 2 reads column 1 from outside the
    // area.
    Emboss(area, RECT{2, 1, 7, 5});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool written = y >= 2 && y < 5 && x >= 2 && x < 6;
            if (!written) {
                EXPECT_EQ(GetPx(area, x, y), GetPx(before, x, y)) << x << "," << y;
                continue;
            }
            const Px p = GetPx(before, x, y), l = GetPx(before, x - 1, y);
            const int v = std::clamp(((p.r + p.g + p.b) - (l.r + l.g + l.b)) / 3 + 128, 0, 255);
            EXPECT_EQ(GetPx(area, x, y), (Px{v, v, v})) << x << "," << y;
        }
}

// The generator written independently: the classic sequence from seed 1.
struct RefRandom {
    // A 32-bit linear congruential step that wraps through unsigned overflow, returning bits 16 to
    // 30 (0 to 32767). From seed 1 the first value is 41.
    std::uint32_t x = 1;
    int Next() {
        x = x * 214013u + 2531011u;
        return int((x >> 16) & 0x7FFF);
    }
};

// 64-bit FNV-1a with its standard offset basis and prime.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// At 64 x 48 every channel stays in range: x * 4 reaches 252, y * 5 reaches 235, and (63 + 47) * 2
// = 220.
Dib Gradient(int w, int h) {
    Dib dib = Dib::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPx(dib, x, y, {x * 4, y * 5, (x + y) * 2});
    return dib;
}

TEST(FiltersTest, NoiseFollowsTheGeneratorFromSeedOne) {
    RefRandom check;
    EXPECT_EQ(check.Next(), 41);  // the classic first values
    EXPECT_EQ(check.Next(), 18467);

    Dib dib = Gradient(64, 48);
    Rand15 random(1);
    AddNoise(dib, {}, 10, random);

    Dib ref = Gradient(64, 48);
    RefRandom r;
    // trunc(327670 / 100) = 3276.
    const int t = 10 * 32767 / 100;
    int changed = 0;
    // Same order as the filter: bottom row first, left to right. One draw decides each pixel, and
    // three more follow only for a replaced one.
    for (int y = 47; y >= 0; --y)
        for (int x = 0; x < 64; ++x)
            if (r.Next() < t) {
                // A draw of 0 gives 128, and 32767 gives 256 + 128 = 384, wrapping to 128.
                const int red = (r.Next() * 256 / 32767 + 128) % 256;
                const int green = (r.Next() * 256 / 32767 + 128) % 256;
                const int blue = (r.Next() * 256 / 32767 + 128) % 256;
                SetPx(ref, x, y, {red, green, blue});
                ++changed;
            }
    // Of 3072 pixels roughly 307 are expected; the bounds are 256 and 384.
    EXPECT_GT(changed, 64 * 48 / 12);  // about one pixel in ten
    EXPECT_LT(changed, 64 * 48 / 8);
    EXPECT_EQ(dib.Packed(), ref.Packed());
    // Golden checksum of the reference's result: pins the sequence, the order of the visit
    // and the channel arithmetic, should the reference and the filter ever drift together.
    EXPECT_EQ(Fnv1a(ref.Packed()), 7912803480412500685ull);
}

TEST(FiltersTest, NoiseAmountsOutsideOneToHundredChangeNothing) {
    // Out-of-range amounts must neither change pixels nor draw, so the state stays at its seed 1.
    for (int amount : {0, 101, -5}) {
        Dib dib = Gradient(8, 8);
        Rand15 random(1);
        AddNoise(dib, {}, amount, random);
        EXPECT_EQ(dib.Packed(), Gradient(8, 8).Packed()) << amount;
        EXPECT_EQ(random.State(), 1u) << amount;
    }
    Dib all = Gradient(8, 8);
    Rand15 random(1);
    // The threshold is trunc(100 * 32767 / 100) = 32767, so only a draw of exactly 32767 would
    // skip a pixel.
    AddNoise(all, RECT{2, 2, 4, 4}, 100, random);  // 2 x 2 area: four pixels, all replaced
    EXPECT_EQ(GetPx(all, 1, 1), GetPx(Gradient(8, 8), 1, 1));
    EXPECT_NE(GetPx(all, 2, 2), GetPx(Gradient(8, 8), 2, 2));
}

}  // namespace
