/*
 * Tests the conversions with a bitmap whose pixel colours encode their own coordinates, so any
 * misplaced or flipped pixel shows up. DibPixel reads a buffer through Row, y from the top, while
 * one test reads the raw bytes to confirm the bottom-up storage. The other tests cover clipping to
 * black, alpha handling, unscaled and stretched painting, and the refusal of empty or oversized
 * inputs.
 */
#include "gfx/dib_conversion.h"

#include <gtest/gtest.h>

#include "gfx/pixel_drawing.h"

namespace {

// A bitmap whose every pixel has its own colour: red = 10 x, green = 10 y, blue = 7.
std::unique_ptr<Bitmap> Numbered(int w, int h) {
    // 10 * x fits a byte only up to 25, well above the sizes used here.
    auto bitmap = Bitmap::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            FillSolidRect(*bitmap, RECT{x, y, x + 1, y + 1},
                          RGB(std::uint8_t(10 * x), std::uint8_t(10 * y), 7));
    return bitmap;
}

// Blue, green, red of a buffer pixel, y from the top.
COLORREF DibPixel(const Dib& dib, int x, int y) {
    const std::uint8_t* p = dib.Row(y) + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

TEST(BitmapToDIB, WholeBitmapKeepsEveryPixelBottomUp) {
    const auto bitmap = Numbered(5, 3);
    const Dib dib = BitmapToDIB(*bitmap);
    ASSERT_EQ(dib.Width(), 5);
    ASSERT_EQ(dib.Height(), 3);
    // The first row in memory is the bottom row of the picture.
    EXPECT_EQ(dib.Bits()[2], 0);   // red of (0, 2)
    EXPECT_EQ(dib.Bits()[1], 20);  // green of (0, 2)
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(DibPixel(dib, x, y), RGB(std::uint8_t(10 * x), std::uint8_t(10 * y), 7));
}

TEST(BitmapToDIB, RectangleEqualsCutOfWholeConversionWithBlackOutside) {
    const auto bitmap = Numbered(6, 5);
    const Dib whole = BitmapToDIB(*bitmap);
    // Wholly inside, overhanging top-left, overhanging bottom-right, and wholly outside, where
    // every pixel must be black.
    for (const RECT r :
         {RECT{1, 1, 4, 3}, RECT{-2, -1, 3, 2}, RECT{4, 3, 9, 8}, RECT{10, 10, 12, 13}}) {
        const Dib part = BitmapToDIB(*bitmap, r);
        ASSERT_EQ(part.Width(), r.Width());
        ASSERT_EQ(part.Height(), r.Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                const int sx = r.left + x, sy = r.top + y;
                const bool inside = sx >= 0 && sy >= 0 && sx < 6 && sy < 5;
                EXPECT_EQ(DibPixel(part, x, y), inside ? DibPixel(whole, sx, sy) : 0u)
                    << "rect " << r.left << "," << r.top << " at " << x << "," << y;
            }
    }
}

TEST(BitmapToDIB, TransparentPixelsTurnBlackAndHalfAlphaIsComposedOverBlack) {
    auto bitmap = Bitmap::Create(2, 1, Bitmap::Kind::kTransparent);
    Dib dib = BitmapToDIB(*bitmap);
    EXPECT_EQ(DibPixel(dib, 0, 0), 0u);
    // The half-transparent fill is stored premultiplied: red 255 * 128 / 255 is about 128 and blue
    // 200 * 128 / 255 about 100; the tolerance of 1 absorbs rounding.
    bitmap->Fill(MakeArgb(128, 255, 0, 200));
    dib = BitmapToDIB(*bitmap);
    EXPECT_NEAR(GetRValue(DibPixel(dib, 1, 0)), 128, 1);
    EXPECT_NEAR(GetBValue(DibPixel(dib, 1, 0)), 100, 1);
}

TEST(SplitAlphaBitmap, GivesStraightColourAndGreyAlpha) {
    auto bitmap = Bitmap::Create(3, 2, Bitmap::Kind::kTransparent);
    bitmap->Fill(MakeArgb(128, 200, 100, 50));
    Dib colour, alpha;
    ASSERT_TRUE(SplitAlphaBitmap(*bitmap, colour, alpha));
    ASSERT_EQ(colour.Width(), 3);
    ASSERT_EQ(alpha.Height(), 2);
    const COLORREF c = DibPixel(colour, 2, 1);
    // Unpremultiplying recovers the straight colour only to within one step of rounding.
    EXPECT_NEAR(GetRValue(c), 200, 1);
    EXPECT_NEAR(GetGValue(c), 100, 1);
    EXPECT_NEAR(GetBValue(c), 50, 1);
    // The alpha of 128 is copied exactly into all three channels.
    EXPECT_EQ(DibPixel(alpha, 2, 1), RGB(128, 128, 128));

    const auto opaque = Numbered(2, 2);
    ASSERT_TRUE(SplitAlphaBitmap(*opaque, colour, alpha));
    // An opaque bitmap gives a white alpha image and its colour unchanged, (1, 1) being 10, 10, 7.
    EXPECT_EQ(DibPixel(alpha, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(DibPixel(colour, 1, 1), RGB(10, 10, 7));
}

TEST(PaintDIB, UnscaledCopiesTheSourcePartAndDropsWhatFallsOutside) {
    const Dib dib = BitmapToDIB(*Numbered(4, 4));
    auto target = Bitmap::Create(5, 5);
    target->Fill(0xFFFFFFFF);
    // Source (1, 1)-(4, 4) onto (3, 3)-(6, 6): only a 2 x 2 part lands on the target.
    EXPECT_TRUE(PaintDIB(*target, RECT{3, 3, 6, 6}, dib, RECT{1, 1, 4, 4}, false));
    // Target (3, 3) receives source (1, 1) and target (4, 4) source (2, 2); (2, 2) and (4, 2) lie
    // outside dst and stay white.
    EXPECT_EQ(target->PixelAt(3, 3), OpaqueArgb(RGB(10, 10, 7)));
    EXPECT_EQ(target->PixelAt(4, 4), OpaqueArgb(RGB(20, 20, 7)));
    EXPECT_EQ(target->PixelAt(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(target->PixelAt(4, 2), 0xFFFFFFFFu);
}

TEST(PaintDIB, StretchesNearestOrSmooth) {
    Dib dib = Dib::Create(2, 1);
    dib.Row(0)[2] = 255;  // left pixel red, right pixel black
    auto target = Bitmap::Create(8, 2);
    // Two columns become eight by nearest pixels, so each source pixel covers four columns; the
    // single row fills both target rows.
    EXPECT_TRUE(PaintDIB(*target, RECT{0, 0, 8, 2}, dib, RECT{0, 0, 2, 1}, false));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(target->PixelAt(x, 1), x < 4 ? 0xFFFF0000u : 0xFF000000u) << x;
    // Smooth stretching keeps the pure colours at the ends but blends the middle column strictly
    // between red and black.
    EXPECT_TRUE(PaintDIB(*target, RECT{0, 0, 8, 2}, dib, RECT{0, 0, 2, 1}, true));
    EXPECT_EQ(target->PixelAt(0, 0), 0xFFFF0000u);
    EXPECT_EQ(target->PixelAt(7, 0), 0xFF000000u);
    const int middle = ArgbRed(target->PixelAt(4, 0));
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 255);
}

TEST(PaintDIB, EmptyBufferOrRectangleDrawsNothing) {
    auto target = Bitmap::Create(2, 2);
    const Dib dib = Dib::Create(2, 2);
    // An empty buffer and a zero-width destination are both refused.
    EXPECT_FALSE(PaintDIB(*target, RECT{0, 0, 2, 2}, Dib(), RECT{0, 0, 2, 2}, true));
    EXPECT_FALSE(PaintDIB(*target, RECT{0, 0, 0, 2}, dib, RECT{0, 0, 2, 2}, true));
}

TEST(ResizeDIB, StretchesWholeBufferToRectangleSize) {
    Dib dib = Dib::Create(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            dib.Row(y)[3 * x] = 200;  // blue everywhere
    // Only the rectangle's size counts: 10 x 7, the offset of 5 being ignored.
    const Dib resized = ResizeDIB(dib, RECT{5, 5, 15, 12});
    ASSERT_EQ(resized.Width(), 10);
    ASSERT_EQ(resized.Height(), 7);
    // Smoothing a uniform buffer leaves even the far corner exactly blue.
    EXPECT_EQ(DibPixel(resized, 9, 6), RGB(0, 0, 200));
    EXPECT_FALSE(ResizeDIB(dib, RECT{0, 0, 0, 5}));
}

TEST(RenderPictureDIB, ScalesAndTurnsTransparencyBlack) {
    auto image = Bitmap::Create(4, 4, Bitmap::Kind::kTransparent);
    FillSolidRect(*image, RECT{0, 0, 2, 4}, RGB(0, 255, 0));  // left half opaque green
    // The 4 x 4 picture is stretched to 8 x 2: the left side stays green and the transparent right
    // side becomes black.
    const Dib dib = RenderPictureDIB(*image, 8, 2);
    ASSERT_EQ(dib.Width(), 8);
    ASSERT_EQ(dib.Height(), 2);
    EXPECT_EQ(DibPixel(dib, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(DibPixel(dib, 7, 1), 0u);
    EXPECT_FALSE(RenderPictureDIB(*image, 0, 5));
    // A side of 40000 is expected to be refused by the size check.
    EXPECT_FALSE(RenderPictureDIB(*image, 40000, 5));
}

}  // namespace
