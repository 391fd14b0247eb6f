/*
 * Tests SetBorderProp and GetBorderProp with a 640 x 480 view. A new template size becomes a
 * display size no larger than the largest view side. The first layer's rectangles, points, scaled
 * fonts and photo groups are then rescaled from the view to that display. Setting the size is
 * expected to take no snapshot.
 */
#include <gtest/gtest.h>

#include "edit/edit_test_fixture.h"

namespace {

using TemplateSizeTest = EditTest;

TEST_F(TemplateSizeTest, LaysTheItemsOutForTheDisplaySize) {
    struct Case {
        const char* name;
        std::int32_t w, h;
        int largest_view_side;
        RECT expected;  // of an item at (64, 48)-(320, 240) in the 640 x 480 view
    };
    // In the wider case x scales by 800 / 640 and y by 400 / 480, so 64 becomes 80 and 48 becomes
    // 40. Before any paint the limit is the view's 640, giving 640 x 320.
    const Case cases[] = {
        // 2000 x 1000 limited to 800: an 800 x 400 display.
        {"WiderThanTheLimit", 2000, 1000, 800, {80, 40, 400, 200}},
        {"HigherThanTheLimit", 1000, 2000, 800, {40, 80, 200, 400}},
        {"WithinTheLimit", 320, 240, 800, {32, 24, 160, 120}},
        // Before any paint the view itself is the limit: 640 x 320.
        {"BeforeAnyPaint", 2000, 1000, 0, {64, 32, 320, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.layers[0]->items.clear();
        owner.largest_view_side = c.largest_view_side;
        CItem& picture = Add(kPicture, {64, 48, 320, 240});
        picture.rect2 = {64, 48, 320, 240};
        project.SetBorderProp(c.w, c.h, 0x123456, 0);
        EXPECT_EQ(picture.rect, c.expected);
        EXPECT_EQ(picture.rect2, c.expected);
        EXPECT_TRUE(picture.rerender);
        EXPECT_EQ(project.width, c.w);
        EXPECT_EQ(project.height, c.h);
        EXPECT_EQ(project.init_color, 0x123456u);
    }
    EXPECT_EQ(Snapshots(), 0u);
}

TEST_F(TemplateSizeTest, ImpossibleSizeOnlySetsTheOnePhotoFit) {
    CItem& picture = Add(kPicture, {64, 48, 320, 240});
    // A zero width returns right after setting the fit flag, leaving the fresh project's size and
    // colour; a negative height does the same with the flag off.
    project.SetBorderProp(0, 600, 0x123456, 1);
    EXPECT_TRUE(project.fit_photo);
    EXPECT_EQ(picture.rect, (RECT{64, 48, 320, 240}));
    EXPECT_EQ(project.width, 1024);
    EXPECT_EQ(project.height, 768);
    EXPECT_EQ(project.init_color, 0x006400u);
    project.SetBorderProp(640, -1, 0, 0);
    EXPECT_FALSE(project.fit_photo);
}

TEST_F(TemplateSizeTest, ScalesGroupsFontsPointsAndTheOnePhoto) {
    owner.largest_view_side = 800;
    CMultiPhoto& group = AddGroup(2, {0, 0, 640, 480});
    CItem& text = Add(kText, {0, 0, 100, 20});
    text.font_height = 24;
    CItem& fixed_text = Add(kText, {0, 0, 100, 20});
    fixed_text.scale_font = false;
    fixed_text.font_height = 24;
    CItem& line = Add(kLine, {64, 48, 128, 96});
    line.pt_arr = {64, 96, 128, 48};

    project.SetBorderProp(400, 240, 0, 0);  // within the limit: half the view's width and height
    EXPECT_EQ(group.rect, (RECT{0, 0, 400, 240}));
    EXPECT_EQ(Cell(group, 1).rect, (RECT{200, 0, 400, 240}));
    // The text's 24-pixel font scales with the height, by 240 / 480, to 12; with scale_font off it
    // stays 24.
    EXPECT_EQ(text.font_height, 12);
    EXPECT_EQ(fixed_text.font_height, 24);
    // Point x values scale by 400 / 640 and y values by one half, so (64, 96) becomes (40, 48).
    EXPECT_EQ(line.pt_arr, (std::vector<std::int32_t>{40, 48, 80, 24}));
    EXPECT_EQ(line.rect, (RECT{40, 24, 80, 48}));
}

TEST_F(TemplateSizeTest, TheOnePhotoTakesItsWindowWhenFitting) {
    CItem& photo = Add(kPhoto, {64, 48, 320, 240});
    photo.rect2 = {0, 0, 640, 480};
    // With fitting on and one photo, rect2 is replaced by the rescaled rect.
    project.SetBorderProp(320, 240, 0, 1);
    EXPECT_EQ(photo.rect, (RECT{32, 24, 160, 120}));
    EXPECT_EQ(photo.rect2, photo.rect);

    Add(kPhoto, {0, 0, 10, 10});  // with two photos each keeps its own
    photo.rect2 = {0, 0, 320, 240};
    project.SetBorderProp(160, 120, 0, 1);  // the view is still 640 x 480: a quarter
    // 320 x 240 scaled by 160 / 640 and 120 / 480 gives 80 x 60.
    EXPECT_EQ(photo.rect2, (RECT{0, 0, 80, 60}));
}

TEST_F(TemplateSizeTest, EmptyViewLeavesTheItems) {
    owner.view = {0, 0, 0, 0};
    owner.largest_view_side = 800;
    CItem& picture = Add(kPicture, {64, 48, 320, 240});
    // A view with no area skips the rescaling, but the size is still stored.
    project.SetBorderProp(2000, 1000, 0, 0);
    EXPECT_EQ(picture.rect, (RECT{64, 48, 320, 240}));
    EXPECT_EQ(project.width, 2000);
}

TEST_F(TemplateSizeTest, GetBorderPropReportsTheHeader) {
    project.SetBorderProp(300, 200, 0xABCDEF, 1);
    std::int32_t w = 0, h = 0, fit = 0;
    COLORREF color = 0;
    project.GetBorderProp(w, h, color, fit);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(color, 0xABCDEFu);
    EXPECT_EQ(fit, 1);
}

}  // namespace
