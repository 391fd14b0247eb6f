/*
 * Tests CProject::Rotate and the zoom pair Zoom and ZoomSelected against the fixture's selection,
 * mode and history. The rotate cases check which angle field each mode writes and how the angle
 * dialog's answers are handled. The zoom cases trace rectangles step by step, including use-mode
 * photos whose placed rectangle must keep covering the item, and count the snapshots each call
 * adds.
 */
#include <gtest/gtest.h>

#include "edit/edit_test_fixture.h"

namespace {

using RotateZoomTest = EditTest;

// Here the dialog gives no angle, so Rotate returns before touching any item: no angle, no reload,
// no snapshot and no repaint.
TEST_F(RotateZoomTest, CancelledAngleDialogChangesNothing) {
    CItem& picture = Add(kPicture, {10, 10, 100, 100});
    picture.reload_picture = false;
    project.Rotate(-1);
    EXPECT_EQ(picture.angle, 0);
    EXPECT_FALSE(picture.reload_picture);
    EXPECT_EQ(Snapshots(), 0u);
    EXPECT_EQ(owner.invalidations, 0);
}

TEST_F(RotateZoomTest, AngleDialogAsksAgainUntilTheAngleIsInRange) {
    CItem& picture = Add(kPicture, {10, 10, 100, 100});
    // 400 and -5 each bring one message and a new question; 360 is inside the inclusive range and
    // is used.
    owner.angle_answers = {400, -5, 360};
    project.Rotate(-1);
    EXPECT_EQ(owner.messages, (std::vector<std::string>{"输入不规范", "输入不规范"}));
    EXPECT_EQ(picture.angle, 360);
    EXPECT_TRUE(picture.reload_mask);
    EXPECT_EQ(Snapshots(), 1u);

    // Inside the dialog -1 is simply out of range and gives a third message; the cancel that
    // follows leaves the angle at 360.
    owner.angle_answers = {-1, std::nullopt};
    project.Rotate(-1);
    EXPECT_EQ(picture.angle, 360);
    EXPECT_EQ(owner.messages.size(), 3u);
}

// In design mode the cell's angle and mask change; in use mode only angle2 does, and a lone photo
// keeps its angle and mask.
TEST_F(RotateZoomTest, RotateTurnsWhatTheModeAllows) {
    CMultiPhoto& group = AddGroup(2, {0, 0, 200, 100});
    project.Rotate(90);
    EXPECT_EQ(Cell(group, 0).angle, 90);
    EXPECT_TRUE(Cell(group, 0).reload_mask);

    project.mode = kUseMode;
    project.Rotate(180);
    EXPECT_EQ(Cell(group, 0).angle, 90);
    EXPECT_EQ(Cell(group, 0).angle2, 180);

    CItem& photo = Add(kPhoto, {300, 0, 400, 100});
    photo.reload_mask = false;
    project.Rotate(45);
    EXPECT_EQ(photo.angle2, 45);
    EXPECT_EQ(photo.angle, 0);
    EXPECT_FALSE(photo.reload_mask);
    EXPECT_EQ(Snapshots(), 3u);

    Cell(group, 0).selected = true;  // two selected: nothing turns
    project.Rotate(30);
    EXPECT_EQ(photo.angle2, 45);
    EXPECT_EQ(Snapshots(), 3u);
}

TEST_F(RotateZoomTest, ZoomGrowsAndShrinksItemsByFourPixels) {
    struct Case {
        const char* name;
        RECT start;
        std::int32_t flag;
        bool size_to_picture;
        RECT expected;
    };
    // Each side moves 4 pixels, so 100 x 50 becomes 108 x 58. A width of 8 would shrink to 0,
    // which is empty, so the old rectangle comes back. With size_to_picture the 200 x 100 picture
    // sets the height: 108 wide gives 54, so the bottom is 96 + 54 = 150.
    const Case cases[] = {
        {"Grow", {100, 100, 200, 150}, 1, false, {96, 96, 204, 154}},
        {"AnyNonNegativeGrows", {100, 100, 200, 150}, 120, false, {96, 96, 204, 154}},
        {"Shrink", {100, 100, 200, 150}, -120, false, {104, 104, 196, 146}},
        {"TooSmallToShrink", {100, 100, 108, 150}, -1, false, {100, 100, 108, 150}},
        // 108 wide at 2:1 makes 54 high.
        {"KeepsPictureProportions", {100, 100, 200, 150}, 1, true, {96, 96, 204, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.layers[0]->items.clear();
        CItem& picture = Add(kPicture, c.start);
        picture.size_to_picture = c.size_to_picture;
        picture.picture = FixedSizeImage::Make(200, 100);
        project.Zoom(c.flag);
        EXPECT_EQ(picture.rect, c.expected);
        EXPECT_TRUE(picture.rerender);
    }
}

TEST_F(RotateZoomTest, ZoomTakesOneSnapshotPerItemAndOneForItself) {
    CItem& a = Add(kPicture, {100, 100, 200, 200});
    CItem& b = Add(kText, {300, 300, 400, 320});
    CItem& line = Add(kLine, {0, 0, 10, 10});
    a.selected = b.selected = true;
    // ZoomSelected snapshots after each item it zooms, and Zoom snapshots once more after it
    // returns.
    project.Zoom(1);
    EXPECT_EQ(Snapshots(), 3u);  // a and b, then the zoom; not the line
    EXPECT_EQ(line.rect, (RECT{0, 0, 10, 10}));

    project.ZoomSelected(-1);  // the wheel
    // Called directly, ZoomSelected adds only its two per-item snapshots.
    EXPECT_EQ(Snapshots(), 5u);

    project.ClearSelection();
    project.Zoom(1);  // nothing selected: nothing at all
    EXPECT_EQ(Snapshots(), 5u);
}

TEST_F(RotateZoomTest, ZoomResizesAGroupOnce) {
    CMultiPhoto& group = AddGroup(2, {100, 100, 300, 200});
    Cell(group, 0).selected = true;
    project.ZoomSelected(1);
    // The group grows by 4 pixels a side only once; cell 0 keeps the left part, up to x = 200.
    EXPECT_EQ(group.rect, (RECT{96, 96, 304, 204}));
    EXPECT_EQ(Cell(group, 0).rect, (RECT{96, 96, 200, 204}));
}

TEST_F(RotateZoomTest, UseModeZoomScalesThePlacedPhoto) {
    struct Case {
        const char* name;
        RECT start2;
        std::int32_t flag;
        int picture_w, picture_h;
        RECT expected2;
    };
    // Use mode steps 8 pixels across and 16 / (w / h) * 0.5 down. An axis falls back to its old
    // edges when the new rectangle no longer covers the 300 x 300 item. The result is then fitted
    // to the picture's proportions from its left and top.
    const Case cases[] = {
        // 3000 x 2000 in a 300 x 300 window: the height is kept, 450 x 300.
        {"ZeroFitsBack", {0, 0, 900, 600}, 0, 3000, 2000, {100, 100, 550, 400}},
        // Square: the vertical step is 8 as well.
        {"Grow", {100, 100, 400, 400}, 1, 400, 400, {92, 92, 408, 408}},
        // 600 x 300: the vertical step is 4; quotients 1 and 1 keep the width.
        {"GrowWide", {50, 100, 650, 400}, 1, 600, 300, {42, 96, 658, 404}},
        // Shrinking would uncover the window: both axes stay.
        {"ShrinkStopsAtTheWindow", {100, 100, 400, 400}, -1, 400, 400, {100, 100, 400, 400}},
        {"OtherFlagDoesNothing", {90, 90, 410, 410}, 2, 400, 400, {90, 90, 410, 410}},
        // No width to take the proportions from.
        {"EmptyPhotoStays", {100, 100, 100, 400}, 1, 400, 400, {100, 100, 100, 400}},
        {"FlatPhotoStays", {100, 100, 400, 100}, 1, 400, 400, {100, 100, 400, 100}},
    };
    project.mode = kUseMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.layers[0]->items.clear();
        CItem& photo = Add(kPhoto, {100, 100, 400, 400});
        photo.rect2 = c.start2;
        photo.picture = FixedSizeImage::Make(c.picture_w, c.picture_h);
        project.Zoom(c.flag);
        EXPECT_EQ(photo.rect2, c.expected2);
        EXPECT_EQ(photo.rect, (RECT{100, 100, 400, 400}));
    }
}

TEST_F(RotateZoomTest, UseModeZoomLeavesPictures) {
    project.mode = kUseMode;
    CItem& picture = Add(kPicture, {100, 100, 200, 200});
    project.ZoomSelected(1);
    // Pictures are skipped in use mode, and ZoomSelected snapshots only the items it zooms.
    EXPECT_EQ(picture.rect, (RECT{100, 100, 200, 200}));
    EXPECT_EQ(Snapshots(), 0u);
}

}  // namespace
