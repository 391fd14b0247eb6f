/*
 * Tests Bitmap's size limits and the direct drawing functions by reading pixels back with PixelAt.
 * A fresh bitmap is opaque black, or 0 for kTransparent, and some tests fill it with green first.
 * Pixels a function must not touch are expected to keep that starting colour.
 */
#include "gfx/pixel_drawing.h"

#include <gtest/gtest.h>

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlack = 0xFF000000;

TEST(Bitmap, SizeLimitsRefuseEmptyAndAbsurdSizes) {
    EXPECT_EQ(Bitmap::Create(0, 10), nullptr);
    EXPECT_EQ(Bitmap::Create(-5, 10), nullptr);
    // A 40000-wide bitmap is refused even though it holds only 400000 pixels, so a side limit
    // applies besides the total.
    EXPECT_EQ(Bitmap::Create(40000, 10), nullptr);
    EXPECT_EQ(Bitmap::Create(100000, 100000), nullptr);
    EXPECT_EQ(Bitmap::Create(20000, 20000), nullptr);  // 400 megapixels
    const auto ok = Bitmap::Create(30, 20);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Width(), 30);
    EXPECT_EQ(ok->PixelAt(29, 19), kBlack);
    EXPECT_EQ(Bitmap::Create(3, 3, Bitmap::Kind::kTransparent)->PixelAt(1, 1), 0u);
}

TEST(Bitmap, DowncastFromImageObject) {
    std::unique_ptr<ImageObject> object = Bitmap::Create(2, 2);
    ASSERT_NE(AsBitmap(object.get()), nullptr);
    EXPECT_EQ(AsBitmap(static_cast<ImageObject*>(nullptr)), nullptr);
}

TEST(FillSolidRect, FillsOnlyTheClippedRectangle) {
    auto bitmap = Bitmap::Create(4, 4);
    // COLORREF keeps red in its low byte, so 0x0000FF reads back as the ARGB kRed.
    FillSolidRect(*bitmap, RECT{-3, 2, 2, 9}, 0x0000FF);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(bitmap->PixelAt(x, y), x < 2 && y >= 2 ? kRed : kBlack) << x << "," << y;
}

TEST(DrawDottedFrame, AlternatesInkAndGapAroundTheOutlineOnly) {
    auto bitmap = Bitmap::Create(20, 12);
    bitmap->Fill(0xFF00FF00);
    // The frame runs from (2, 2) to (15, 9), since it uses right - 1 and bottom - 1.
    DrawDottedFrame(*bitmap, RECT{2, 2, 16, 10}, 0x0000FF);
    // Top edge from (2, 2): three ink pixels, three gap pixels, and so on.
    for (int x = 2; x < 15; ++x)
        EXPECT_EQ(bitmap->PixelAt(x, 2), ((x - 2) / 3) % 2 == 0 ? kRed : kWhite) << x;
    // The outline uses right - 1 and bottom - 1; outside and inside stay untouched.
    EXPECT_NE(bitmap->PixelAt(15, 5), 0xFF00FF00u);
    // y = 9 is bottom - 1, the frame's bottom edge.
    EXPECT_NE(bitmap->PixelAt(7, 9), 0xFF00FF00u);
    EXPECT_EQ(bitmap->PixelAt(16, 5), 0xFF00FF00u);
    EXPECT_EQ(bitmap->PixelAt(7, 10), 0xFF00FF00u);
    // (8, 6) lies inside the frame, and the pen never fills interiors.
    EXPECT_EQ(bitmap->PixelAt(8, 6), 0xFF00FF00u);
    EXPECT_EQ(bitmap->PixelAt(1, 1), 0xFF00FF00u);
}

TEST(DrawDottedFrame, HugeRectangleKeepsPhaseAndDrawsOnlyWhatIsVisible) {
    auto bitmap = Bitmap::Create(10, 10);
    bitmap->Fill(0xFF00FF00);
    // The top edge starts 1000000 pixels to the left: phase 1000000 % 6 = 4, a gap.
    DrawDottedFrame(*bitmap, RECT{-1000000, 3, 2000000000, 2000000000}, 0x0000FF);
    // At x = 0 the phase is 1000000, a gap. By x = 2 the phase is 1000002, and 1000002 / 3 =
    // 333334 is even, so ink starts there.
    EXPECT_EQ(bitmap->PixelAt(0, 3), kWhite);
    EXPECT_EQ(bitmap->PixelAt(1, 3), kWhite);
    EXPECT_EQ(bitmap->PixelAt(2, 3), kRed);
    // Row 4 is below the top edge, and x = 5 is nowhere near the left edge at -1000000, so it
    // stays green.
    EXPECT_EQ(bitmap->PixelAt(5, 4), 0xFF00FF00u);
}

TEST(CopyBitmap, CopiesAtOffsetClippedAndOpaque) {
    auto source = Bitmap::Create(3, 3, Bitmap::Kind::kTransparent);
    source->Fill(MakeArgb(255, 0, 0, 255));
    auto target = Bitmap::Create(4, 4);
    // At (2, 2), only the 2 x 2 corner of the 3 x 3 source lands on the target. The opaque target
    // forces the copied pixels to alpha 0xFF, while (1, 1) keeps its black.
    CopyBitmap(*target, 2, 2, *source);
    EXPECT_EQ(target->PixelAt(3, 3), 0xFF0000FFu);
    EXPECT_EQ(target->PixelAt(1, 1), kBlack);
}

}  // namespace
