/*
 * Tests for PressAt, DragTo, Release and DoubleClickAt, plus MoveSelected and ShowItemProperties,
 * run on the EditTest fixture's project and its headless owner. The creation tools are checked for
 * the items they make, their tool resets and their snapshots. Select mode is checked for vertex
 * grabs, the eight handles filled in by PaintHandles, click selection and moving, and use-mode
 * panning of placed photos. The owner counts invalidations, dialog calls and cursor changes, and
 * it answers dialogs from queued values. Each test therefore checks those counters as well as item
 * rectangles.
 */
#include <gtest/gtest.h>

#include "edit/edit_test_fixture.h"
#include "edit/input.h"

namespace {

using MouseEditingTest = EditTest;

// In a fresh project, -1 means that no vertex is held. The handle rectangles are all empty, so no
// press can grab a handle before the first paint.
TEST_F(MouseEditingTest, InteractionStateStartsIdle) {
    EXPECT_EQ(project.vertex_index, -1);
    EXPECT_FALSE(project.drawing);
    EXPECT_EQ(project.tool, kSelectTool);
    EXPECT_TRUE(project.redraw_while_moving);
    EXPECT_FALSE(project.moving);
    EXPECT_EQ(project.handle_offset, (POINT{0, 0}));
    EXPECT_EQ(project.active_handle, 0);
    for (const RECT& handle : project.handle_rects)
        EXPECT_TRUE(handle.IsEmpty());
}

// A project on its own owner has no layer. Every handler returns at the CurrentLayer check, before
// the tool runs or anything repaints.
TEST_F(MouseEditingTest, NothingHappensWithoutALayer) {
    HeadlessOwner empty_owner;
    CProject empty{empty_owner};
    empty.tool = kRectangle;
    empty.PressAt(0, 10, 10);
    empty.DragTo(0, 20, 20);
    empty.Release(0, 20, 20);
    EXPECT_EQ(empty.ItemCount(), 0);
    EXPECT_EQ(empty_owner.invalidations, 0);
}

TEST_F(MouseEditingTest, FrameShapeToolDrawsAndNormalises) {
    for (const std::int32_t tool : {kRectangle, kEllipse, kArc, kPie}) {
        project.tool = tool;
        project.PressAt(0, 100, 80);
        CItem* shape = project.TopSelectedItem();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->type, tool);
        // A frame tool starts with a zero-size rectangle at the press point.
        EXPECT_EQ(shape->rect, (RECT{100, 80, 100, 80}));
        EXPECT_TRUE(project.drawing);

        project.DragTo(0, 40, 20);  // up and to the left of the press
        // The drag sets the far corner even when it passes the press, which leaves the rectangle
        // inverted until the release.
        EXPECT_EQ(shape->rect, (RECT{100, 80, 40, 20}));
        project.Release(0, 40, 20);
        // Release normalises because drawing is set: x 100 and 40 become 40..100.
        EXPECT_EQ(shape->rect, (RECT{40, 20, 100, 80}));
        EXPECT_FALSE(project.drawing);
        EXPECT_EQ(project.tool, tool);  // the tool stays for the next shape
    }
    // Four frames give four snapshots. The releases add none, and each creation sets the cross
    // cursor.
    EXPECT_EQ(Snapshots(), 4u);  // one per creation, none at the release
    EXPECT_EQ(owner.cross_cursor_sets, 4);
}

TEST_F(MouseEditingTest, ItemToolPlacesTheDefaultRectangleAndResetsTheTool) {
    struct Case {
        std::int32_t tool;
        RECT expected;
    };
    for (const Case c : {Case{kPicture, {200, 150, 290, 240}}, Case{kText, {200, 150, 350, 170}},
                         Case{kSticker, {200, 150, 290, 240}}}) {
        project.tool = c.tool;
        project.PressAt(0, 200, 150);
        ASSERT_NE(project.TopSelectedItem(), nullptr);
        EXPECT_EQ(project.TopSelectedItem()->type, c.tool);
        // Item tools place a fixed-size rectangle at the press. Pictures and stickers are 90 by 90
        // and text is 150 by 20.
        EXPECT_EQ(project.TopSelectedItem()->rect, c.expected);
        // After one placement the tool goes back to select, unlike the frame tools.
        EXPECT_EQ(project.tool, kSelectTool);
    }
    EXPECT_EQ(owner.tool_button_resets, 3);
    EXPECT_EQ(Snapshots(), 3u);
}

TEST_F(MouseEditingTest, GroupToolAsksForTheGridAndResetsEvenWhenCancelled) {
    project.tool = kGroupTool;
    // The owner answers the group dialog with this queued value, which yields one group of four
    // cells.
    owner.group_answers.push_back(GroupValues{2, 2, 0, 0});
    project.PressAt(0, 5, 5);
    EXPECT_EQ(project.groups.size(), 1u);
    EXPECT_EQ(project.ItemCount(), 4);

    project.tool = kGroupTool;
    // With nothing queued the dialog counts as cancelled. The tool still resets to select.
    project.PressAt(0, 5, 5);  // nothing queued: the dialog is cancelled
    EXPECT_EQ(project.groups.size(), 1u);
    EXPECT_EQ(project.tool, kSelectTool);
    EXPECT_EQ(owner.tool_button_resets, 2);
    EXPECT_EQ(Snapshots(), 2u);
}

TEST_F(MouseEditingTest, LineToolTakesTwoClicks) {
    project.tool = kLine;
    project.PressAt(0, 10, 10);
    // Releasing after the first click does not finish the line, which keeps its single point.
    project.Release(0, 10, 10);
    CItem* line = project.TopSelectedItem();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->pt_arr, (std::vector<std::int32_t>{10, 10}));

    // The second press adds the end point to the same line and sets its box from both points.
    project.PressAt(0, 50, 20);
    EXPECT_EQ(project.TopSelectedItem(), line);
    EXPECT_EQ(line->pt_arr, (std::vector<std::int32_t>{10, 10, 50, 20}));
    EXPECT_EQ(line->rect, (RECT{10, 10, 50, 20}));
    project.Release(0, 50, 20);

    // A line with two points is full, so the next press starts a second line at the press point.
    project.PressAt(0, 70, 70);  // a full line: the next click starts another
    EXPECT_EQ(project.ItemCount(), 2);
    EXPECT_EQ(project.TopSelectedItem()->pt_arr, (std::vector<std::int32_t>{70, 70}));
    EXPECT_EQ(Snapshots(), 3u);
}

TEST_F(MouseEditingTest, LineDragFollowsTheMouseAndItsBoxFollowsThePoints) {
    project.tool = kLine;
    project.PressAt(0, 10, 10);
    // While drawing, a drag replaces the second point each time. Only the last position, (50,20),
    // remains.
    project.DragTo(0, 30, 40);
    project.DragTo(0, 50, 20);
    CItem* line = project.TopSelectedItem();
    EXPECT_EQ(line->pt_arr, (std::vector<std::int32_t>{10, 10, 50, 20}));
    EXPECT_EQ(line->rect, (RECT{10, 10, 50, 20}));
    project.Release(0, 50, 20);
    EXPECT_EQ(line->rect, (RECT{10, 10, 50, 20}));
    EXPECT_FALSE(project.drawing);
}

TEST_F(MouseEditingTest, PointShapesGrowOneClickAtATime) {
    project.tool = kPolygon;
    project.PressAt(0, 10, 10);
    project.Release(0, 10, 10);
    // After the release, nothing is being drawn, so the drag adds no point.
    project.DragTo(0, 90, 90);  // not drawing: moves change nothing
    project.PressAt(0, 60, 5);
    project.PressAt(0, 30, 40);
    ASSERT_EQ(project.ItemCount(), 1);
    const CItem& polygon = *project.TopSelectedItem();
    EXPECT_EQ(polygon.pt_arr, (std::vector<std::int32_t>{10, 10, 60, 5, 30, 40}));
    // The box spans the points: x from 10 to 60 and y from 5 to 40.
    EXPECT_EQ(polygon.rect, (RECT{10, 5, 60, 40}));
    EXPECT_FALSE(project.drawing);
    EXPECT_EQ(Snapshots(), 3u);
}

// The selected picture is not a point shape, so the press creates a new polyline and leaves the
// picture's points and rectangle alone.
TEST_F(MouseEditingTest, PointToolDoesNotAddPointsToAnotherKindOfItem) {
    CItem& picture = Add(kPicture, {0, 0, 100, 100});
    project.tool = kPolyline;
    project.PressAt(0, 50, 50);
    EXPECT_TRUE(picture.pt_arr.empty());
    EXPECT_EQ(picture.rect, (RECT{0, 0, 100, 100}));
    EXPECT_EQ(project.ItemCount(), 2);
}

TEST_F(MouseEditingTest, VertexDragMovesOnePointWithoutSnapshot) {
    CItem& line = Add(kPolyline, {});
    line.pt_arr = {10, 10, 100, 50, 40, 90};
    line.rect = PointsBoundingBox(line.pt_arr);
    // (102,48) is 2 pixels off the point (100,50) on each axis.
    project.PressAt(0, 102, 48);  // within 3 pixels of the second point
    EXPECT_EQ(project.vertex_index, 1);
    // GrabVertex returns before PressAt's repaint, and it starts no move.
    EXPECT_EQ(owner.invalidations, 0);
    EXPECT_FALSE(project.moving);

    project.DragTo(0, 200, 30);
    EXPECT_EQ(line.pt_arr, (std::vector<std::int32_t>{10, 10, 200, 30, 40, 90}));
    // Only the second point changes. The box becomes x 10..200 and y 10..90 from all three points.
    EXPECT_EQ(line.rect, (RECT{10, 10, 200, 90}));
    project.Release(0, 200, 30);
    EXPECT_EQ(project.vertex_index, -1);
    // Neither the drag nor the release of a vertex takes a snapshot.
    EXPECT_EQ(Snapshots(), 0u);
}

struct HandleCase {
    std::int32_t handle;
    POINT press;
    POINT drag;
    RECT expected;
};

// Handles run clockwise from 1 at the top-left to 8 at the left-middle. A corner moves both of its
// edges, while a side moves one and ignores the other mouse coordinate. Each moved edge lands 3
// pixels inside the mouse, so a drag to (80,90) on handle 1 gives left 83 and top 93.
TEST_F(MouseEditingTest, EachHandleMovesItsEdges) {
    const RECT start{100, 100, 200, 150};
    const HandleCase cases[] = {
        {1, {100, 100}, {80, 90}, {83, 93, 200, 150}},
        {2, {150, 100}, {0, 90}, {100, 93, 200, 150}},
        {3, {200, 100}, {230, 90}, {100, 93, 227, 150}},
        {4, {200, 125}, {230, 0}, {100, 100, 227, 150}},
        {5, {200, 150}, {230, 170}, {100, 100, 227, 167}},
        {6, {150, 150}, {0, 170}, {100, 100, 200, 167}},
        {7, {100, 150}, {80, 170}, {83, 100, 200, 167}},
        {8, {100, 125}, {80, 0}, {83, 100, 200, 150}},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.handle);
        project.layers[0]->items.clear();
        CItem& text = Add(kText, start);
        // Fills handle_rects as a paint of this rectangle would, since a press can only grab a
        // painted handle.
        PaintHandles(start);
        project.PressAt(0, c.press.x, c.press.y);
        EXPECT_EQ(project.active_handle, c.handle);
        EXPECT_FALSE(project.moving);
        project.DragTo(0, c.drag.x, c.drag.y);
        EXPECT_EQ(text.rect, c.expected);
        EXPECT_TRUE(text.rerender);
        project.Release(0, c.drag.x, c.drag.y);
        EXPECT_EQ(project.active_handle, 0);
    }
    EXPECT_EQ(Snapshots(), 8u);  // one at the end of each handle drag
}

// The right-middle handle sets only the x offset, to -3. The y value of 9 set beforehand is left
// as it was.
TEST_F(MouseEditingTest, SideHandlesRecordOnlyTheirOwnCoordinate) {
    Add(kText, {100, 100, 200, 150});
    PaintHandles({100, 100, 200, 150});
    project.handle_offset = {7, 9};
    project.PressAt(0, 200, 125);  // right-middle
    EXPECT_EQ(project.handle_offset, (POINT{-3, 9}));
}

// The right edge follows the mouse minus 3 until it reaches 106. It stays at 106 for mouse
// positions 108 and 0. Moving back out to 160 gives 157 again.
TEST_F(MouseEditingTest, RightMiddleHandleStopsFivePixelsFromTheLeftEdge) {
    CItem& text = Add(kText, {100, 100, 200, 150});
    PaintHandles(text.rect);
    project.PressAt(0, 200, 125);  // the right edge lands 3 pixels left of the mouse
    const std::pair<std::int32_t, std::int32_t> steps[] = {
        {150, 147}, {109, 106}, {108, 106}, {0, 106}, {160, 157}};
    for (const auto& [mouse_x, right] : steps) {
        project.DragTo(0, mouse_x, 125);
        EXPECT_EQ(text.rect, (RECT{100, 100, right, 150})) << mouse_x;
    }
}

// When the item keeps its picture's proportions, a handle drag sets one side and derives the other
// from the picture's ratio. A photo always keeps them, and a picture keeps them only with
// size_to_picture. Without the switch, or with a zero picture dimension, the drag changes only the
// dragged edge (150-3 = 147, 150+23-3 = 170).
TEST_F(MouseEditingTest, HandlesKeepThePictureProportions) {
    struct Case {
        const char* name;
        std::int32_t type;
        bool size_to_picture;
        int picture_w, picture_h;
        std::int32_t handle;
        POINT press, drag;
        RECT expected;
    };
    const Case cases[] = {
        // Height from width: 120 wide at 2:1 gives 60 high.
        {"BottomRight", kPicture, true, 200, 100, 5, {200, 150}, {223, 150}, {100, 100, 220, 160}},
        // Width from height: 70 high at 2:1 gives 140 wide.
        {"BottomCentre", kPicture, true, 200, 100, 6, {150, 150}, {150, 173}, {100, 100, 240, 170}},
        {"PhotoAlwaysFollows",
         kPhoto,
         false,
         200,
         100,
         5,
         {200, 150},
         {223, 150},
         {100, 100, 220, 160}},
        {"PictureWithoutTheSwitch",
         kPicture,
         false,
         200,
         100,
         5,
         {200, 150},
         {223, 150},
         {100, 100, 220, 147}},
        {"PictureOfNoHeight",
         kPicture,
         true,
         200,
         0,
         5,
         {200, 150},
         {223, 150},
         {100, 100, 220, 147}},
        {"PictureOfNoWidth",
         kPicture,
         true,
         0,
         100,
         6,
         {150, 150},
         {150, 173},
         {100, 100, 200, 170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.layers[0]->items.clear();
        CItem& item = Add(ItemKind(c.type), {100, 100, 200, 150});
        item.size_to_picture = c.size_to_picture;
        // Gives the item a picture of known size, so the expected ratio follows from these two
        // numbers.
        item.picture = FixedSizeImage::Make(c.picture_w, c.picture_h);
        PaintHandles(item.rect);
        project.PressAt(0, c.press.x, c.press.y);
        project.DragTo(0, c.drag.x, c.drag.y);
        EXPECT_EQ(item.rect, c.expected);
        project.Release(0, c.drag.x, c.drag.y);
    }
}

// Handles stay behind from the last paint after the text is deselected. A press on one still
// starts a handle drag, but with nothing selected the drag resizes nothing and flags nothing.
TEST_F(MouseEditingTest, StaleHandleStartsADragThatChangesNothing) {
    CItem& text = Add(kText, {100, 100, 200, 150});
    PaintHandles(text.rect);
    text.selected = false;  // the handles of the last paint stay behind
    project.PressAt(0, 200, 125);
    EXPECT_EQ(project.active_handle, 4);
    project.DragTo(0, 300, 125);
    EXPECT_EQ(text.rect, (RECT{100, 100, 200, 150}));
    EXPECT_FALSE(text.rerender);
    project.Release(0, 300, 125);
    EXPECT_EQ(project.active_handle, 0);
}

// Both items lie under (60,60). Only the later one, which is drawn above, is selected and starts
// the move.
TEST_F(MouseEditingTest, ClickSelectsAndDragMovesTheSelection) {
    CItem& below = Add(kPicture, {0, 0, 100, 100}, false);
    CItem& above = Add(kText, {50, 50, 200, 70}, false);
    project.PressAt(0, 60, 60);
    EXPECT_TRUE(above.selected);
    EXPECT_FALSE(below.selected);
    EXPECT_TRUE(project.moving);
    project.DragTo(0, 70, 62);
    project.DragTo(0, 75, 65);
    // The moves from (60,60) to (75,65) add 15 across and 5 down.
    EXPECT_EQ(above.rect, (RECT{65, 55, 215, 75}));
    EXPECT_EQ(below.rect, (RECT{0, 0, 100, 100}));
    project.Release(0, 75, 65);
    EXPECT_FALSE(project.moving);
    // Releasing a move takes one snapshot and refreshes the image process window once.
    EXPECT_EQ(Snapshots(), 1u);
    EXPECT_EQ(owner.image_process_refreshes, 1);

    const int closes = owner.shape_dialog_closes;
    // A press on empty canvas clears the selection and closes the shape dialog.
    project.PressAt(0, 600, 400);  // empty canvas
    EXPECT_EQ(project.SelectedCount(), 0);
    EXPECT_EQ(owner.shape_dialog_closes, closes + 1);
    EXPECT_FALSE(project.moving);
}

TEST_F(MouseEditingTest, PressWithoutRedrawWhileMovingDoesNotRepaint) {
    Add(kText, {50, 50, 200, 70}, false);
    project.redraw_while_moving = false;
    project.PressAt(0, 60, 60);
    EXPECT_TRUE(project.moving);
    // With redraw_while_moving off, the press starts the move without repainting.
    EXPECT_EQ(owner.invalidations, 0);
}

// Both cells of one group are selected, and the group moves by 5,7 once, not once per cell. The
// line's points and box move by the same amount.
TEST_F(MouseEditingTest, DragMovesPointsAndGroupsOnce) {
    CMultiPhoto& group = AddGroup(2, {0, 0, 200, 100});
    CItem& line = Add(kLine, {10, 300, 50, 320});
    line.pt_arr = {10, 300, 50, 320};
    Cell(group, 0).selected = Cell(group, 1).selected = true;

    project.MoveSelected(5, 7);
    EXPECT_EQ(group.rect, (RECT{5, 7, 205, 107}));
    EXPECT_EQ(Cell(group, 1).rect, (RECT{105, 7, 205, 107}));
    EXPECT_EQ(line.pt_arr, (std::vector<std::int32_t>{15, 307, 55, 327}));
    EXPECT_EQ(line.rect, (RECT{15, 307, 55, 327}));
}

TEST_F(MouseEditingTest, UseModePanningNeverUncoversThePlaceholder) {
    struct Case {
        POINT move;
        RECT expected;
    };
    // rect2 starts 20 left, 40 above, 40 right and 60 below the placeholder. The allowed move is
    // therefore -40..20 on x and -60..40 on y. An axis that goes past its limit is dropped whole,
    // not clamped.
    const Case cases[] = {
        {{20, 40}, {100, 100, 360, 400}},  // both edges reach the window
        {{21, 0}, {80, 60, 340, 360}},     // left edge would pass the window's
        {{-40, 0}, {40, 60, 300, 360}},
        {{-41, 0}, {80, 60, 340, 360}},  // right edge would pass the window's
        {{0, 41}, {80, 60, 340, 360}},
        {{0, -61}, {80, 60, 340, 360}},
        {{30, -30}, {80, 30, 340, 330}},  // only the vertical part is kept
    };
    project.mode = kUseMode;
    for (const Case& c : cases) {
        project.layers[0]->items.clear();
        CItem& photo = Add(kPhoto, {100, 100, 300, 300}, false);
        photo.rect2 = {80, 60, 340, 360};
        project.PressAt(0, 150, 150);
        ASSERT_TRUE(photo.selected);
        project.DragTo(0, 150 + c.move.x, 150 + c.move.y);
        EXPECT_EQ(photo.rect2, c.expected) << c.move.x << "," << c.move.y;
        // In use mode the placeholder itself never moves. Only the photo inside it pans.
        EXPECT_EQ(photo.rect, (RECT{100, 100, 300, 300}));
        // Release ends the move before the next case clears the layer.
        project.Release(0, 0, 0);
    }
}

TEST_F(MouseEditingTest, UseModeLeavesPicturesWhereTheyAre) {
    project.mode = kUseMode;
    CItem& picture = Add(kPicture, {0, 0, 100, 100});
    // Use mode does not move a picture, even when it is selected.
    project.MoveSelected(10, 10);
    EXPECT_EQ(picture.rect, (RECT{0, 0, 100, 100}));
}

TEST_F(MouseEditingTest, ReleaseLoadsTheSelectedTextIntoAnOpenShapeDialog) {
    CItem& text = Add(kText, {50, 50, 200, 70}, false);
    project.PressAt(0, 60, 60);
    owner.shape_dialog_open = true;  // opened for the text while the button is down
    project.Release(0, 60, 60);
    // Release finds the text selected and the shape dialog open, so it loads the text into the
    // dialog.
    EXPECT_EQ(owner.shape_dialog_loads, (std::vector<CItem*>{&text}));
}

TEST_F(MouseEditingTest, DoubleClickEditsTheItemAndSnapshotsWhateverTheOutcome) {
    CItem& text = Add(kText, {50, 50, 200, 70});
    project.tool = kRectangle;
    CItem* edited = nullptr;
    owner.property_answers.push_back([&](CItem& item) {
        edited = &item;
        return false;  // cancelled
    });
    // The one selected item under the pointer is edited. A cancelled dialog still resets the tool
    // to select and takes a snapshot.
    project.DoubleClickAt(0, 60, 60);
    EXPECT_EQ(edited, &text);
    EXPECT_EQ(project.tool, kSelectTool);
    EXPECT_EQ(owner.tool_button_resets, 1);
    EXPECT_EQ(Snapshots(), 1u);

    Add(kPicture, {0, 0, 100, 100});
    // With two items selected, no dialog opens and no snapshot is taken.
    text.selected = true;  // two selected: no dialog
    project.DoubleClickAt(0, 60, 60);
    EXPECT_EQ(Snapshots(), 1u);
}

TEST_F(MouseEditingTest, ShowItemPropertiesNeedsExactlyOneSelected) {
    Add(kPicture, {0, 0, 100, 100});
    CItem& text = Add(kText, {50, 50, 200, 70});
    int asked = 0;
    const auto answer = [&](CItem& item) {
        EXPECT_EQ(&item, &text);
        ++asked;
        return true;
    };
    owner.property_answers = {answer, answer};
    project.ShowItemProperties();
    EXPECT_EQ(asked, 1);
    // This selects a second item, so the next ShowItemProperties call asks nothing and takes no
    // snapshot.
    project.SelectItem(0);
    project.ShowItemProperties();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Snapshots(), 1u);
}

}  // namespace
