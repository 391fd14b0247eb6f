/*
 * Tests the shape operations of Graphics by drawing on white bitmaps and sampling single pixels.
 * Each test opens its Graphics in an inner scope so that painting has ended before any pixel is
 * read. The cases cover dash patterns and their ink share, end caps, alpha blending, arc and pie
 * angles, curve tension, hatch and gradient brushes, invalid brushes and stretched images.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/hatch_styles.h"

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;

std::unique_ptr<Bitmap> WhiteBitmap(int w, int h) {
    auto bitmap = Bitmap::Create(w, h);
    bitmap->Fill(kWhite);
    return bitmap;
}

// Flat caps by default, so a line ends exactly at its endpoints unless a test asks for a cap.
Pen RedPen(float width, DashStyle dash = DashStyle::kSolid, LineCap cap = LineCap::kFlat) {
    return Pen{kRed, width, dash, cap};
}

// Any change from white counts, so anti-aliased or blended pixels are inked too.
bool Inked(const Bitmap& b, int x, int y) {
    return b.PixelAt(x, y) != kWhite;
}

TEST(Shapes, DashedOutlineHasGapsSolidOutlineHasNone) {
    for (const bool dashed : {false, true}) {
        auto bitmap = WhiteBitmap(120, 60);
        {
            Graphics g(*bitmap);
            g.DrawRectangle(RedPen(4, dashed ? DashStyle::kDash : DashStyle::kSolid),
                            RectF{10, 10, 100, 40});
        }
        int ink = 0, gaps = 0;
        // Samples 96 pixels of the top edge, clear of the corners; a 4-pixel pen centred on y = 10
        // covers rows 8 to 11, so row 10 lies inside the stroke.
        for (int x = 12; x < 108; ++x)
            (bitmap->PixelAt(x, 10) == kRed ? ink : gaps)++;
        // With 12 on and 4 off, about a quarter of the 96 samples, some 24, are gaps, well inside
        // the 15 to 35 window.
        EXPECT_GT(ink, 40) << dashed;
        if (dashed) {
            // Dash 12 on, 4 off along the top edge.
            EXPECT_GT(gaps, 15);
            EXPECT_LT(gaps, 35);
        } else {
            EXPECT_EQ(gaps, 0);
        }
        EXPECT_FALSE(Inked(*bitmap, 60, 30));  // not filled
    }
}

TEST(Shapes, DashStylesDifferInInkShare) {
    std::vector<int> ink_by_style;
    // Style codes 0 to 4 go through DashStyleFromCode; over 220 pixels each pattern, in units of
    // the 2-pixel width, repeats often enough that its ink share nears its on-to-period ratio.
    for (int style = 0; style <= 4; ++style) {
        auto bitmap = WhiteBitmap(220, 20);
        {
            Graphics g(*bitmap);
            g.DrawLine(RedPen(2, DashStyleFromCode(style)), PointF{0, 10}, PointF{220, 10});
        }
        int ink = 0;
        for (int x = 0; x < 220; ++x)
            ink += bitmap->PixelAt(x, 10) == kRed;
        ink_by_style.push_back(ink);
    }
    EXPECT_EQ(ink_by_style[0], 220);
    // e.g. 3 on in a period of 4 gives 220 * 3 / 4 = 165 pixels; the slack of 10 absorbs a partial
    // last period.
    EXPECT_NEAR(ink_by_style[1], 220 * 3 / 4, 10);  // 3 on, 1 off
    EXPECT_NEAR(ink_by_style[2], 220 / 2, 10);      // 1 on, 1 off
    EXPECT_NEAR(ink_by_style[3], 220 * 4 / 6, 10);  // 3-1-1-1
    EXPECT_NEAR(ink_by_style[4], 220 * 5 / 8, 10);  // 3-1-1-1-1-1
}

TEST(Shapes, CapsExtendBeyondTheEndsByTheirShape) {
    // A horizontal 10-pixel line ending at x = 50; what lies beyond the end, on the axis and
    // off it (outside the round cap's circle and the triangle's sides).
    struct Case {
        LineCap cap;
        bool on_axis, off_axis;
    };
    for (const Case& c :
         {Case{LineCap::kFlat, false, false}, Case{LineCap::kSquare, true, true},
          Case{LineCap::kRound, true, false}, Case{LineCap::kTriangle, true, false}}) {
        auto bitmap = WhiteBitmap(80, 40);
        {
            Graphics g(*bitmap);
            g.DrawLine(RedPen(10, DashStyle::kSolid, c.cap), PointF{20, 20}, PointF{50, 20});
        }
        // A 10-pixel pen gives caps reaching 5 pixels past x = 50. At (52, 20) every cap but flat
        // inks. At (54, 16), 4 along and 4 off the axis, only the square cap covers it: it is
        // sqrt(32), about 5.7, from the end, outside the round cap's radius of 5, and the triangle
        // narrows to a half-width of 1 there.
        EXPECT_EQ(Inked(*bitmap, 52, 20), c.on_axis) << int(c.cap);
        EXPECT_EQ(Inked(*bitmap, 54, 16), c.off_axis) << int(c.cap);
        // x = 17 is 3 pixels before the start, inside every cap but the flat one.
        EXPECT_EQ(Inked(*bitmap, 17, 20), c.on_axis) << int(c.cap);  // the start too
        // 4 pixels above the axis in the middle of the line, within the half-width of 5, so inked
        // for every cap.
        EXPECT_TRUE(Inked(*bitmap, 35, 16));
    }
}

TEST(Shapes, CapsOnDashedTranslucentLineKeepOneAlpha) {
    auto bitmap = WhiteBitmap(80, 40);
    {
        Graphics g(*bitmap);
        // Alpha 127 red with square caps: x = 18 lies in the start cap and x = 22 in the first
        // dash, and equal colours there show the two were blended once together.
        g.DrawLine(Pen{MakeArgb(127, 255, 0, 0), 10, DashStyle::kDash, LineCap::kSquare},
                   PointF{20, 20}, PointF{50, 20});
    }
    // The cap and the first dash meet at x = 20 without a darker seam.
    EXPECT_EQ(bitmap->PixelAt(18, 20), bitmap->PixelAt(22, 20));
}

TEST(Shapes, FilledRectangleHasNoOutlineAndHalfAlphaBlends) {
    auto bitmap = WhiteBitmap(60, 60);
    {
        Graphics g(*bitmap);
        // The expected red of 255 shows the low byte of the colour value is red; 0.5 becomes alpha
        // 127, so green keeps 255 * 128 / 255 = 128 of the white.
        g.FillRectangle(Brush::Solid(ArgbFromColorRef(0x0000FF, 0.5f)), RectF{10, 10, 40, 40});
    }
    const Argb inside = bitmap->PixelAt(30, 30);
    EXPECT_EQ(ArgbRed(inside), 255);
    EXPECT_NEAR(ArgbGreen(inside), 128, 1);  // white under red at alpha 127
    // x = 9 and x = 50 lie just outside the rectangle spanning x 10 to 49, so no outline is drawn
    // around the fill.
    EXPECT_EQ(bitmap->PixelAt(9, 30), kWhite);
    EXPECT_EQ(bitmap->PixelAt(50, 30), kWhite);
}

TEST(Shapes, ArcAnglesRunClockwiseFromTheXAxis) {
    // From 90 (bottom) over 90 degrees: the lower-left quarter.
    auto bitmap = WhiteBitmap(120, 120);
    {
        Graphics g(*bitmap);
        g.DrawArc(RedPen(3), RectF{10, 10, 100, 100}, 90, 90);
    }
    // d = 50 / sqrt(2), about 35.4, puts (24, 95) on the circle at 135 degrees, inside the drawn
    // quarter; the other three samples sit at 45, 225 and 315 degrees.
    const double d = 50 / std::sqrt(2.0);
    EXPECT_TRUE(Inked(*bitmap, int(60 - d), int(60 + d)));   // lower left
    EXPECT_FALSE(Inked(*bitmap, int(60 + d), int(60 + d)));  // lower right
    EXPECT_FALSE(Inked(*bitmap, int(60 - d), int(60 - d)));  // upper left
    EXPECT_FALSE(Inked(*bitmap, int(60 + d), int(60 - d)));
}

TEST(Shapes, ArcOnAnEllipseFollowsTheTrueAngle) {
    // A wide ellipse; the ray at 45 degrees from the centre (100, 50) meets it at
    // x = y = ab / sqrt(a^2 + b^2) from the centre.
    auto bitmap = WhiteBitmap(200, 100);
    {
        Graphics g(*bitmap);
        g.DrawPie(RedPen(1), RectF{0, 0, 200, 100}, 0, 45);
    }
    // t = 5000 / sqrt(12500), about 44.7, so the 45-degree point is (144.7, 94.7); half way to it
    // from the centre, (122, 72) lies on the closing ray.
    const double t = 100.0 * 50.0 / std::sqrt(100.0 * 100.0 + 50.0 * 50.0);
    EXPECT_TRUE(Inked(*bitmap, int(100 + t / 2), int(50 + t / 2)));  // the closing ray
    // (130, 65) points about 27 degrees below the x axis, inside the sector but off both rays;
    // DrawPie only outlines, so it stays white.
    EXPECT_FALSE(Inked(*bitmap, 130, 65));  // inside the sector, off its edges
}

TEST(Shapes, PieFillsItsSectorOnly) {
    auto bitmap = WhiteBitmap(100, 100);
    {
        Graphics g(*bitmap);
        g.FillPie(Brush::Solid(kBlue), RectF{0, 0, 100, 100}, 0, 90);
    }
    // Angles run clockwise with y pointing down, so 0 to 90 degrees is the lower right quarter.
    EXPECT_EQ(bitmap->PixelAt(70, 70), kBlue);   // lower right
    EXPECT_EQ(bitmap->PixelAt(30, 70), kWhite);  // lower left
    EXPECT_EQ(bitmap->PixelAt(70, 30), kWhite);  // upper right
}

TEST(Shapes, CurveTensionZeroIsStraightAndPositiveBends) {
    const std::vector<PointF> points = {{10, 80}, {60, 20}, {110, 80}};
    // (35, 50) is half way between (10, 80) and (60, 20); tension 0.5 bows the curve off it, while
    // every tension passes through (60, 20).
    for (const float tension : {0.0f, 0.5f}) {
        auto bitmap = WhiteBitmap(120, 100);
        {
            Graphics g(*bitmap);
            g.DrawCurve(RedPen(2), points, tension);
        }
        // Midpoint of the first straight segment.
        EXPECT_EQ(Inked(*bitmap, 35, 50), tension == 0.0f) << tension;
        EXPECT_TRUE(Inked(*bitmap, 60, 20)) << tension;
    }
}

TEST(Shapes, ClosedCurveAndPolygonFill) {
    const std::vector<PointF> points = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    auto straight = WhiteBitmap(100, 100);
    auto round = WhiteBitmap(100, 100);
    {
        Graphics g(*straight);
        g.FillClosedCurve(Brush::Solid(kBlue), points, 0);
        Graphics h(*round);
        h.FillClosedCurve(Brush::Solid(kBlue), points, 0.5f);
    }
    EXPECT_EQ(straight->PixelAt(50, 50), kBlue);
    EXPECT_EQ(straight->PixelAt(12, 12), kBlue);
    EXPECT_EQ(round->PixelAt(50, 50), kBlue);
    // (50, 5) lies 5 above the top edge at y = 10, outside the straight square, so only the
    // rounded curve reaches it.
    EXPECT_EQ(straight->PixelAt(50, 5), kWhite);
    EXPECT_EQ(round->PixelAt(50, 5), kBlue);  // the smooth curve bulges out between points
}

TEST(Shapes, CrossHatchAlternatesForegroundAndBackgroundOnTheGrid) {
    auto bitmap = WhiteBitmap(40, 40);
    const std::vector<PointF> square = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    {
        Graphics g(*bitmap);
        g.FillPolygon(Brush::Hatch(4, kRed, kBlue), square);
    }
    const HatchPattern& rows = *HatchPatternOf(4);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // The same bit rule as the hatch tile: bit 7 is x % 8 == 0, and the pattern repeats
            // every 8 pixels from the bitmap's origin.
            const bool fore = rows[std::size_t(y % 8)] & (0x80 >> (x % 8));
            ASSERT_EQ(bitmap->PixelAt(x, y), fore ? kRed : kBlue) << x << "," << y;
        }
}

TEST(Shapes, GradientsPutTheirColoursAtTheEndsAndRepeat) {
    struct Case {
        int mode;
        POINT first, second;  // where colour 1 and colour 2 are
    };
    // The gradient rectangle spans x 300 to 399; each case samples the two ends of its direction:
    // horizontal, vertical, from the top left corner, and from the top right corner.
    for (const Case& c : {Case{0, {300, 50}, {399, 50}}, Case{1, {350, 0}, {350, 99}},
                          Case{2, {300, 0}, {399, 99}}, Case{3, {399, 0}, {300, 99}}}) {
        auto bitmap = WhiteBitmap(500, 100);
        {
            Graphics g(*bitmap);
            g.FillRectangle(Brush::LinearGradient(RectF{300, 0, 100, 100}, kRed, kBlue, c.mode),
                            RectF{0, 0, 500, 100});
        }
        const Argb first = bitmap->PixelAt(c.first.x, c.first.y);
        const Argb second = bitmap->PixelAt(c.second.x, c.second.y);
        EXPECT_GT(ArgbRed(first), 240) << c.mode;
        EXPECT_LT(ArgbBlue(first), 15) << c.mode;
        EXPECT_GT(ArgbBlue(second), 240) << c.mode;
        EXPECT_LT(ArgbRed(second), 15) << c.mode;
        // With repeating, x = 200 starts the period one width to the left, so it is red, and x =
        // 299 ends that period, nearly blue.
        if (c.mode == 0) {
            // Tiled: the same ramp again left of the gradient rectangle.
            EXPECT_GT(ArgbRed(bitmap->PixelAt(200, 50)), 240);
            EXPECT_GT(ArgbBlue(bitmap->PixelAt(299, 50)), 240);
        }
    }
}

TEST(Shapes, InvalidBrushesFillNothing) {
    auto bitmap = WhiteBitmap(20, 20);
    {
        Graphics g(*bitmap);
        // Hatch code 53, gradient mode 4 and a zero-width gradient rectangle each make an invalid
        // brush; any of these fills painting opaque red or blue would mark (10, 10).
        g.FillRectangle(Brush::Hatch(53, kRed, kBlue), RectF{0, 0, 20, 20});
        g.FillRectangle(Brush::LinearGradient(RectF{0, 0, 20, 20}, kRed, kBlue, 4),
                        RectF{0, 0, 20, 20});
        g.FillRectangle(Brush::LinearGradient(RectF{0, 0, 0, 20}, kRed, kBlue, 0),
                        RectF{0, 0, 20, 20});
    }
    EXPECT_EQ(bitmap->PixelAt(10, 10), kWhite);
}

TEST(Shapes, DrawImageStretchesAndComposesByAlpha) {
    // Transparent bitmaps keep their alpha, so the unpainted right half of the sticker stays
    // see-through.
    auto image = Bitmap::Create(2, 2, Bitmap::Kind::kTransparent);
    image->Fill(MakeArgb(255, 0, 0, 255));
    auto sticker = Bitmap::Create(4, 4, Bitmap::Kind::kTransparent);
    {
        Graphics g(*sticker);
        g.DrawImage(*image, RECT{0, 0, 2, 4});  // left half opaque blue
    }
    auto bitmap = WhiteBitmap(40, 40);
    {
        Graphics g(*bitmap);
        g.DrawImage(*sticker, RECT{0, 0, 40, 40});
    }
    // The 4-wide sticker is stretched 10 times: its blue half covers x 0 to 19, so x = 5 is blue
    // and at x = 35 the white shows through.
    EXPECT_EQ(bitmap->PixelAt(5, 20), kBlue);
    EXPECT_EQ(bitmap->PixelAt(35, 20), kWhite);
}

}  // namespace
