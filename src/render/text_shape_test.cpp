/*
 * Renders single items onto the fixture's canvas and checks the resulting colours region by region
 * against a white background. Each test adds one item with Add, sets its fields, calls Paint, and
 * then probes the pixels. Painting again after changing a field repaints the same item. This is
 * how one test compares fill against no fill and how another compares three alignment codes. The
 * other tests cover a CJK string in the default face, dashed pens, the gradient direction, arc
 * angles and the two-point minimum of point shapes.
 */
#include <gtest/gtest.h>

#include "render/render_fixture.h"

namespace {

struct TextShapeTest : RenderFixture {
    // A white background lets InkBetween treat any other colour as ink.
    TextShapeTest() { project.init_color = RGB(255, 255, 255); }

    // Columns in [x0, x1) of the view that hold a pixel other than the white background.
    bool InkBetween(std::int32_t x0, std::int32_t x1, std::int32_t y0 = 0,
                    std::int32_t y1 = 100) const {
        // Stops at the first non-white pixel it finds. The default rows 0 to 99 match the
        // 100-pixel-high boxes that the text tests use.
        for (std::int32_t y = y0; y < y1; ++y)
            for (std::int32_t x = x0; x < x1; ++x)
                if (At(x, y) != RGB(255, 255, 255))
                    return true;
        return false;
    }
};

TEST_F(TextShapeTest, AlignmentDecidesWhereTheTextLies) {
    CItem& text = Add(kText, {0, 0, 200, 100});
    text.text = "Dez";
    text.font_height = 20;
    text.text_color = RGB(0, 0, 0);
    // Code 2 puts ink only in the right half and code 1 only in the left. Code 0 centres the text
    // both ways: there is ink near (100, 50) and none in the top 25 rows.
    text.align = 2;
    Paint();
    EXPECT_TRUE(InkBetween(150, 200));
    EXPECT_FALSE(InkBetween(0, 100));

    text.align = 1;
    Paint();
    EXPECT_TRUE(InkBetween(0, 50));
    EXPECT_FALSE(InkBetween(100, 200));

    text.align = 0;
    Paint();
    EXPECT_TRUE(InkBetween(80, 120, 40, 60));
    EXPECT_FALSE(InkBetween(0, 50));
    EXPECT_FALSE(InkBetween(0, 200, 0, 25));
}

TEST_F(TextShapeTest, ChineseTextDrawsWithTheDefaultFace) {
    CItem& text = Add(kText, {0, 0, 200, 100});
    text.text = "占位照片";
    text.face_name = project.LoadResString(IDS_DEFAULT_FACE);
    text.font_height = 24;
    text.text_color = RGB(0, 0, 0);
    Paint();
    EXPECT_TRUE(InkBetween(60, 140, 35, 65));
}

TEST_F(TextShapeTest, FilledShapesHaveNoOutlineAndOutlinesNoFill) {
    CItem& box = Add(kRectangle, {20, 20, 120, 80});
    box.fill_type = kSolidFill;
    box.text_color = RGB(0, 128, 255);
    box.frame_w = 4;
    Paint();
    EXPECT_EQ(At(70, 50), RGB(0, 128, 255));
    // (21, 21) lies inside the 4-pixel frame width yet still has the fill colour, because a filled
    // shape never calls Outline. (18, 50) lies outside the rectangle and stays white.
    EXPECT_EQ(At(21, 21), RGB(0, 128, 255));
    EXPECT_EQ(At(18, 50), RGB(255, 255, 255));

    box.fill_type = kNoFill;
    Paint();
    EXPECT_EQ(At(70, 50), RGB(255, 255, 255));
    // Without a fill the outline takes text_color, and the interior stays white.
    EXPECT_EQ(At(20, 50), RGB(0, 128, 255));
}

TEST_F(TextShapeTest, DashedOutlineLeavesGaps) {
    CItem& box = Add(kRectangle, {20, 20, 180, 80});
    box.frame_w = 4;
    box.pen_type = kDashPen;
    box.text_color = RGB(0, 0, 0);
    Paint();
    int inked = 0;
    int blank = 0;
    // Tallies 140 pixels along the top edge at y = 20, leaving the corners out. A dashed pen must
    // give more than 40 inked pixels and more than 15 blank ones.
    for (std::int32_t x = 30; x < 170; ++x)
        (At(x, 20) == RGB(255, 255, 255) ? blank : inked) += 1;
    EXPECT_GT(inked, 40);
    EXPECT_GT(blank, 15);
}

TEST_F(TextShapeTest, HorizontalGradientRunsFromColourOneToColourTwo) {
    CItem& box = Add(kRectangle, {0, 0, 200, 100});
    // The left edge must be close to colour1, which is red from text_color, and the right edge
    // close to colour2, which is blue from frame_color.
    box.fill_type = kGradientFill;
    box.text_color = RGB(255, 0, 0);
    box.frame_color = RGB(0, 0, 255);
    Paint();
    const COLORREF left = At(1, 50);
    const COLORREF right = At(198, 50);
    EXPECT_GT(GetRValue(left), 240);
    EXPECT_LT(GetBValue(left), 15);
    EXPECT_GT(GetBValue(right), 240);
    EXPECT_LT(GetRValue(right), 15);
}

TEST_F(TextShapeTest, ArcFromNinetyForNinetyDrawsTheLowerLeftQuarter) {
    CItem& arc = Add(kArc, {20, 0, 120, 100});
    // The ellipse box is centred at (70, 50). A 90-degree arc starting at 90 degrees must leave
    // ink only where x < 72 and y >= 48.
    arc.from_arc = 90;
    arc.to_arc = 90;
    arc.text_color = RGB(0, 0, 0);
    Paint();
    EXPECT_TRUE(InkBetween(20, 70, 50, 100));
    EXPECT_FALSE(InkBetween(72, 200, 0, 100));
    EXPECT_FALSE(InkBetween(0, 200, 0, 48));
}

TEST_F(TextShapeTest, PointShapesNeedTwoPoints) {
    CItem& line = Add(kLine, {0, 0, 0, 0});
    // Two values make one point, below the minimum of two, so nothing is drawn. The second value
    // list draws from (10, 10) to (100, 50), which crosses x 50 to 60 at y about 28 to 32.
    line.pt_arr = {50, 50};
    line.text_color = RGB(0, 0, 0);
    Paint();
    EXPECT_FALSE(InkBetween(0, 200));
    line.pt_arr = {10, 10, 100, 50};
    Paint();
    EXPECT_TRUE(InkBetween(50, 60, 25, 40));
}

}  // namespace
