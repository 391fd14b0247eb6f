/*
 * Tests the rotation functions in two ways. A 2 x 1 red-blue bitmap shows the direction of a turn
 * by where each colour ends up. On larger solid bitmaps, the alpha of chosen pixels shows which
 * corners stayed transparent. Expected sizes are recomputed with kPictureDegreesToRadians and int
 * truncation, matching the code's own arithmetic exactly.
 */
#include "gfx/rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gfx/pixel_drawing.h"

namespace {

constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;

// 2 x 1: red on the left, blue on the right.
std::unique_ptr<Bitmap> RedBlue() {
    auto bitmap = Bitmap::Create(2, 1);
    // COLORREF stores red in the low byte, so 0x0000FF paints red and 0xFF0000 blue.
    FillSolidRect(*bitmap, RECT{0, 0, 1, 1}, 0x0000FF);
    FillSolidRect(*bitmap, RECT{1, 0, 2, 1}, 0xFF0000);
    return bitmap;
}

TEST(RotateQuarterTurns, TurnsClockwiseAndSwapsSizes) {
    struct Case {
        int turns;
        int width, height;
        POINT red, blue;
    };
    // A clockwise quarter turn of red-left, blue-right puts red on top: a 1 x 2 picture with red
    // at (0, 0) and blue at (0, 1). -1 must behave as 3, and 4 as no turn.
    for (const Case& c : {Case{1, 1, 2, {0, 0}, {0, 1}}, Case{2, 2, 1, {1, 0}, {0, 0}},
                          Case{3, 1, 2, {0, 1}, {0, 0}}, Case{4, 2, 1, {0, 0}, {1, 0}},
                          Case{-1, 1, 2, {0, 1}, {0, 0}}}) {
        auto bitmap = RedBlue();
        RotateQuarterTurns(*bitmap, c.turns);
        ASSERT_EQ(bitmap->Width(), c.width) << c.turns;
        ASSERT_EQ(bitmap->Height(), c.height) << c.turns;
        EXPECT_EQ(bitmap->PixelAt(c.red.x, c.red.y), kRed) << c.turns;
        EXPECT_EQ(bitmap->PixelAt(c.blue.x, c.blue.y), kBlue) << c.turns;
    }
}

TEST(RotatePicture, QuarterAnglesAreLossless) {
    auto bitmap = RedBlue();
    // 270 is q = 3 with no rest, so only the lossless quarter-turn path runs and the picture stays
    // opaque.
    ASSERT_TRUE(RotatePicture(*bitmap, 270));
    EXPECT_EQ(bitmap->Width(), 1);
    EXPECT_EQ(bitmap->PixelAt(0, 1), kRed);
    EXPECT_FALSE(bitmap->HasAlpha());
}

TEST(RotatePicture, FortyFiveDegreesGrowsByRootTwoWithTransparentCorners) {
    auto bitmap = Bitmap::Create(100, 100);
    bitmap->Fill(kBlue);
    ASSERT_TRUE(RotatePicture(*bitmap, 45));
    // pi taken as 3.1415: sin and cos of 45 degrees are a hair below 1/sqrt(2).
    const double s = std::sin(45 * kPictureDegreesToRadians);
    const double c = std::cos(45 * kPictureDegreesToRadians);
    EXPECT_EQ(bitmap->Width(), int(100 * s + 100 * c));
    EXPECT_EQ(bitmap->Height(), int(100 * s + 100 * c));
    EXPECT_NEAR(bitmap->Width() / 100.0, std::sqrt(2.0), 0.01);
    EXPECT_TRUE(bitmap->HasAlpha());
    // Pixels near the corners of the enlarged box lie outside the turned square, so their alpha
    // stays 0.
    EXPECT_EQ(ArgbAlpha(bitmap->PixelAt(2, 2)), 0);
    EXPECT_EQ(ArgbAlpha(bitmap->PixelAt(bitmap->Width() - 3, bitmap->Height() - 3)), 0);
    // Near the centre the turned square covers the pixel fully, so antialiasing leaves the exact
    // blue.
    EXPECT_EQ(bitmap->PixelAt(70, 70), kBlue);
    // The upper-left corner went to the top edge at x = trunc(h s).
    EXPECT_EQ(ArgbAlpha(bitmap->PixelAt(int(100 * s), 1)), 255);
}

TEST(RotatePicture, RestAfterQuarterTurnsUsesTurnedSize) {
    auto bitmap = Bitmap::Create(200, 100);
    // 120 splits into q = 1 and a = 30, so the size uses the sides after the quarter turn.
    ASSERT_TRUE(RotatePicture(*bitmap, 120));  // a quarter turn, then 30 degrees
    const double s = std::sin(30 * kPictureDegreesToRadians);
    const double c = std::cos(30 * kPictureDegreesToRadians);
    // After the quarter turn w = 100, h = 200.
    EXPECT_EQ(bitmap->Width(), int(200 * s + 100 * c));
    EXPECT_EQ(bitmap->Height(), int(100 * s + 200 * c));
}

TEST(RotatePicture, NegativeAngleTurnsTheOtherWayWithTheSameBox) {
    auto clockwise = Bitmap::Create(200, 100);
    auto anticlockwise = Bitmap::Create(200, 100);
    ASSERT_TRUE(RotatePicture(*clockwise, 30));
    ASSERT_TRUE(RotatePicture(*anticlockwise, -30));
    EXPECT_EQ(anticlockwise->Width(), clockwise->Width());
    EXPECT_EQ(anticlockwise->Height(), clockwise->Height());
    // Clockwise, the top edge runs down from (50, 0); anticlockwise it runs up to (173, 0).
    EXPECT_EQ(ArgbAlpha(clockwise->PixelAt(60, 10)), 255);
    EXPECT_EQ(ArgbAlpha(anticlockwise->PixelAt(60, 10)), 0);
    EXPECT_EQ(ArgbAlpha(clockwise->PixelAt(165, 10)), 0);
    EXPECT_EQ(ArgbAlpha(anticlockwise->PixelAt(165, 10)), 255);
}

TEST(RotatePicture, RefusesATurnedSizeBeyondTheLimit) {
    auto bitmap = Bitmap::Create(32000, 10);
    // At 45 degrees both turned sides come to about 22634, which SizeAllowed refuses. The
    // unchanged width shows nothing was altered.
    EXPECT_FALSE(RotatePicture(*bitmap, 45));
    EXPECT_EQ(bitmap->Width(), 32000);
}

}  // namespace
