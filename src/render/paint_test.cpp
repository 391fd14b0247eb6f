/*
 * Tests of Paint on the fixture's 200 x 100 view: the checkerboard of an empty project, the
 * background and stacking of items, the life of the screen buffer, the selection marks, the
 * clearing of cache flags and the card border drawn over the items.
 */
#include <gtest/gtest.h>

#include "gfx/pixel_drawing.h"
#include "render/render_fixture.h"
#include "render/selection_marks.h"

namespace {

using PaintTest = RenderFixture;

TEST_F(PaintTest, WithoutLayersTheCheckerboardStartsLightAtTheOrigin) {
    project.EmptyProject();
    Paint();
    EXPECT_EQ(At(0, 0), 0xFAFAFAu);
    EXPECT_EQ(At(6, 6), 0xFAFAFAu);
    EXPECT_EQ(At(7, 0), 0x969696u);
    EXPECT_EQ(At(0, 7), 0x969696u);
    EXPECT_EQ(At(7, 7), 0xFAFAFAu);
    // Square origins are multiples of 7, an odd number, so x + y has the parity of the square
    // indices; (199, 99) lies in square (28, 14), which is light.
    EXPECT_EQ(At(199, 99), (199 / 7 + 99 / 7) % 2 == 0 ? 0xFAFAFAu : 0x969696u);
}

TEST_F(PaintTest, BackgroundAndStackOrderAndNoActiveLayerKeepsTheBuffer) {
    AddSolidPicture(kPicture, {10, 10, 60, 60}, RGB(255, 0, 0));
    AddSolidPicture(kPicture, {40, 40, 90, 90}, RGB(0, 0, 255));
    Paint();
    EXPECT_EQ(At(150, 5), RGB(10, 20, 30));
    EXPECT_EQ(At(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(At(50, 50), RGB(0, 0, 255));  // the later item lies on top

    // With no active layer Paint returns before filling the background, so the previous frame
    // stays and the new init_color shows nowhere.
    project.active_layer = -1;
    project.init_color = RGB(0, 255, 0);
    Paint();
    EXPECT_EQ(At(150, 5), RGB(10, 20, 30));
}

TEST_F(PaintTest, ResizingTheViewRecreatesTheBuffer) {
    Paint();
    owner.view = {0, 0, 300, 150};
    project.init_color = RGB(1, 2, 3);
    // The view's size changed, so the old buffer is dropped and a 300 x 150 one is created and
    // filled.
    Paint();
    const Bitmap* buffer = AsBitmap(project.screen_buffer.get());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->Width(), 300);
    EXPECT_EQ(buffer->Height(), 150);
    EXPECT_EQ(At(299, 149), RGB(1, 2, 3));
}

TEST_F(PaintTest, AViewNoBitmapCanHoldDrawsNothing) {
    owner.view = {0, 0, 100000, 100000};
    // When Bitmap::Create yields nothing for this size, Paint leaves screen_buffer empty and
    // returns.
    Paint();
    EXPECT_EQ(project.screen_buffer, nullptr);
}

TEST_F(PaintTest, OneSelectedItemGetsItsEightHandlesInOrder) {
    CItem& box = Add(kRectangle, {20, 30, 121, 71});
    box.selected = true;
    Paint();
    // Width 101 and height 41 put the middles at x = 20 + 50 = 70 and y = 30 + 20 = 50; each
    // handle reaches 3 pixels to either side of its point.
    const std::array<RECT, 8> expected{RECT{17, 27, 23, 33}, {67, 27, 73, 33},   {118, 27, 124, 33},
                                       {118, 47, 124, 53},   {118, 68, 124, 74}, {67, 68, 73, 74},
                                       {17, 68, 23, 74},     {17, 47, 23, 53}};
    EXPECT_EQ(project.handle_rects, expected);
    EXPECT_EQ(HandleRects(box.rect), expected);
    EXPECT_EQ(At(67, 27), 0xFFFFFFu);
    EXPECT_EQ(At(72, 32), 0xFFFFFFu);
    // The dotted frame along the top edge: ink, then a gap, from its start.
    EXPECT_EQ(At(20 + 2 * kDotLength, 30), 0x0000FFu);
    EXPECT_EQ(At(20 + 3 * kDotLength, 30), 0xFFFFFFu);
}

TEST_F(PaintTest, HandlesOnlyForOneSelectedEditableItem) {
    CItem& a = Add(kPicture, {20, 20, 60, 60});
    CItem& b = Add(kPicture, {100, 20, 140, 60});
    a.selected = b.selected = true;
    Paint();
    EXPECT_EQ(project.handle_rects, (std::array<RECT, 8>{}));  // none drawn, none stored
    // (142, 17) would lie in the top-right handle of b, but with two items selected no handles are
    // drawn.
    EXPECT_EQ(At(142, 17), RGB(10, 20, 30));

    b.selected = false;
    project.mode = kUseMode;  // a picture in use mode: frame only
    Paint();
    EXPECT_EQ(project.handle_rects, (std::array<RECT, 8>{}));
    // In use mode a picture is not editable, so only the red dotted frame is drawn.
    EXPECT_EQ(At(20, 20), 0x0000FFu);

    CItem& text = Add(kText, {100, 20, 140, 60});
    text.text.clear();  // draws nothing, still marked
    a.selected = false;
    text.selected = true;
    Paint();
    // A text item is editable in any mode, and it is still marked although its empty text draws
    // nothing.
    EXPECT_EQ(project.handle_rects[0], (RECT{97, 17, 103, 23}));
}

TEST_F(PaintTest, PointShapesGetAHandleOnEveryPointAndStoreNone) {
    CItem& line = Add(kLine, {10, 10, 50, 20});
    line.pt_arr = {10, 10, 50, 20};
    line.selected = true;
    line.text_color = RGB(0, 0, 0);
    Paint();
    // Handles sit on the points (10, 10) and (50, 20), while handle_rects keeps its zeroed state.
    EXPECT_EQ(At(8, 8), 0xFFFFFFu);
    EXPECT_EQ(At(52, 22), 0xFFFFFFu);
    EXPECT_EQ(project.handle_rects, (std::array<RECT, 8>{}));
}

TEST_F(PaintTest, DrawingConsumesTheCacheFlags) {
    CItem& text = Add(kText, {0, 0, 10, 10});
    CItem& effect = Add(kEffect, {0, 0, 10, 10});
    effect.effect_type = -1;
    for (CItem* item : {&text, &effect}) {
        item->reload_picture = item->rerender = item->reload_mask = true;
    }
    text.text.clear();
    // Neither item draws anything (empty text, effect type -1), yet DrawItem clears all three
    // flags.
    Paint();
    for (CItem* item : {&text, &effect}) {
        EXPECT_FALSE(item->reload_picture);
        EXPECT_FALSE(item->rerender);
        EXPECT_FALSE(item->reload_mask);
    }
}

TEST_F(PaintTest, TheSolidCardBorderLiesOverEveryItem) {
    AddSolidPicture(kPicture, {0, 0, 200, 100}, RGB(255, 255, 255));
    CLayer& layer = *project.CurrentLayer();
    layer.frame = true;
    layer.frame_type = kSolidBorder;
    layer.frame_width = 10;
    layer.frame_col = RGB(0, 128, 0);
    Paint();
    // The border is drawn after the items, so it covers the white picture along the card's edge;
    // (12, 50) lies past the band.
    EXPECT_EQ(At(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(At(198, 98), RGB(0, 128, 0));
    EXPECT_EQ(At(100, 50), RGB(255, 255, 255));
    EXPECT_EQ(At(12, 50), RGB(255, 255, 255));

    layer.frame_width = 0;
    Paint();
    EXPECT_EQ(At(1, 1), RGB(255, 255, 255));
}

}  // namespace
