/*
 * Tests, on a 640 x 480 view, how CProject::MoveItem places one selected item or its photo group
 * in the view, and how AlignItems lines up or resizes several selected items. The table cases
 * clear the first layer and add fresh items each time. Every test checks the rectangles and also
 * how many snapshots the call took, so a refused call must leave the history untouched.
 */
#include <gtest/gtest.h>

#include "edit/edit_test_fixture.h"

namespace {

using PlaceAlignTest = EditTest;

TEST_F(PlaceAlignTest, PlacesAHundredByFiftyItemInTheView) {
    struct Case {
        std::int32_t move_type;
        RECT expected;
        bool rerender;
    };
    // The item is 100 x 50 at (10, 10). Type 1 centres it: (640 - 100) / 2 = 270 and (480 - 50) /
    // 2 = 215. Types 4 to 7 push it to the left, right, top and bottom edges, so type 5 gives 640
    // - 100 = 540. Types 8 and 9 centre one axis and keep the other. Only the types that change
    // the size (0, 2 and 3) expect a re-render.
    const Case cases[] = {
        {0, {0, 0, 641, 481}, true},     {1, {270, 215, 370, 265}, false},
        {2, {0, 10, 640, 60}, true},     {3, {10, 0, 110, 480}, true},
        {4, {0, 10, 100, 60}, false},    {5, {540, 10, 640, 60}, false},
        {6, {10, 0, 110, 50}, false},    {7, {10, 430, 110, 480}, false},
        {8, {10, 215, 110, 265}, false}, {9, {270, 10, 370, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move_type);
        project.layers[0]->items.clear();
        CItem& text = Add(kText, {10, 10, 110, 60});
        // Snapshots are counted from the start of each case, since earlier cases have already
        // added to the history.
        const std::size_t before = Snapshots();
        project.MoveItem(c.move_type);
        EXPECT_EQ(text.rect, c.expected);
        EXPECT_EQ(text.rerender, c.rerender);
        EXPECT_EQ(Snapshots(), before + 1);
    }
}

TEST_F(PlaceAlignTest, UnknownMoveTypeChangesNothing) {
    CItem& text = Add(kText, {10, 10, 110, 60});
    // Numbers outside 0 to 9 are expected to return before any snapshot, so the history stays
    // empty.
    project.MoveItem(10);
    project.MoveItem(-1);
    EXPECT_EQ(text.rect, (RECT{10, 10, 110, 60}));
    EXPECT_EQ(Snapshots(), 0u);
}

TEST_F(PlaceAlignTest, PlaceNeedsOnePlaceableItem) {
    struct Case {
        const char* name;
        std::int32_t mode;
        ItemKind kind;
        bool second_selected;
    };
    // Each case breaks one condition: a second selected item, a line, or a photo or picture while
    // the mode is 1.
    const Case cases[] = {
        {"TwoSelected", 0, kText, true},
        {"Line", 0, kLine, false},
        {"UseModePhoto", 1, kPhoto, false},
        {"UseModePicture", 1, kPicture, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.layers[0]->items.clear();
        project.mode = c.mode;
        CItem& other = Add(kText, {200, 200, 300, 220}, false);
        CItem& item = Add(c.kind, {10, 10, 110, 60});
        other.selected = c.second_selected;
        project.MoveItem(1);
        EXPECT_EQ(item.rect, (RECT{10, 10, 110, 60}));
        EXPECT_EQ(other.rect, (RECT{200, 200, 300, 220}));
    }
    EXPECT_EQ(Snapshots(), 0u);
}

TEST_F(PlaceAlignTest, AGroupedPhotoPlacesItsGroup) {
    CMultiPhoto& group = AddGroup(2, {0, 0, 200, 100});
    project.MoveItem(0);
    EXPECT_EQ(group.rect, (RECT{0, 0, 640, 480}));  // a group fills the view exactly
    // With two cells the group is split in halves, so cell 1 takes the right half, from 320 to
    // 640.
    EXPECT_EQ(Cell(group, 1).rect, (RECT{320, 0, 640, 480}));
    EXPECT_TRUE(Cell(group, 0).rerender);

    // Type 7 moves to the bottom edge; the group already spans the full height, so it stays, yet
    // the call still takes its snapshot.
    project.MoveItem(7);
    EXPECT_EQ(group.rect, (RECT{0, 0, 640, 480}));
    EXPECT_EQ(Snapshots(), 2u);
}

TEST_F(PlaceAlignTest, AlignsEdgesAndSizes) {
    struct Case {
        std::int32_t align_type;
        RECT a, b;
        std::size_t snapshots;
    };
    // a starts at (10, 20)-(90, 60): 80 x 40; b at (100, 5)-(220, 35): 120 x 30.
    const Case cases[] = {
        {0, {10, 20, 90, 60}, {10, 5, 130, 35}, 1},  {1, {140, 20, 220, 60}, {100, 5, 220, 35}, 1},
        {2, {10, 5, 90, 45}, {100, 5, 220, 35}, 1},  {3, {10, 20, 90, 60}, {100, 30, 220, 60}, 1},
        {4, {10, 20, 90, 50}, {100, 5, 220, 35}, 1}, {5, {10, 20, 90, 60}, {100, 5, 180, 35}, 1},
        {6, {10, 20, 90, 50}, {100, 5, 180, 35}, 2}, {7, {10, 20, 90, 60}, {100, 5, 220, 35}, 0},
    };
    // Left and top take the smaller edge (10, 5), right and bottom the larger (220, 60). Type 4
    // gives a the 30-pixel height of b, and type 5 gives b the 80-pixel width of a. Type 6 does
    // both, with one snapshot each, and type 7 changes nothing and takes none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align_type);
        project.layers[0]->items.clear();
        project.ClearHistory();
        CItem& a = Add(kPicture, {10, 20, 90, 60});
        CItem& b = Add(kText, {100, 5, 220, 35});
        a.selected = true;
        project.AlignItems(c.align_type);
        EXPECT_EQ(a.rect, c.a);
        EXPECT_EQ(b.rect, c.b);
        EXPECT_EQ(Snapshots(), c.snapshots);
    }
}

// A grouped photo in the selection, and then a single selected item, must each leave everything in
// place with no snapshot.
TEST_F(PlaceAlignTest, AlignNeedsSeveralItemsAndNoGroupedPhoto) {
    CMultiPhoto& group = AddGroup(1, {0, 0, 200, 100});
    CItem& text = Add(kText, {300, 300, 400, 320});
    Cell(group, 0).selected = true;
    project.AlignItems(0);
    EXPECT_EQ(text.rect, (RECT{300, 300, 400, 320}));
    EXPECT_EQ(group.rect, (RECT{0, 0, 200, 100}));

    Cell(group, 0).selected = false;
    project.AlignItems(0);  // a single selected item
    EXPECT_EQ(text.rect, (RECT{300, 300, 400, 320}));
    EXPECT_EQ(Snapshots(), 0u);
}

// Left alignment moves the line by the same -40 as its rectangle, so its points shift with it;
// type 5, same width, leaves both items unchanged.
TEST_F(PlaceAlignTest, AlignMovesPointShapesWithTheirPoints) {
    CItem& line = Add(kLine, {50, 50, 90, 70});
    line.pt_arr = {50, 50, 90, 70};
    CItem& text = Add(kText, {10, 100, 160, 120});
    line.selected = true;
    project.AlignItems(0);
    EXPECT_EQ(line.pt_arr, (std::vector<std::int32_t>{10, 50, 50, 70}));
    EXPECT_EQ(line.rect, (RECT{10, 50, 50, 70}));

    project.AlignItems(5);  // the text takes no width from the line, nor the line from it
    EXPECT_EQ(line.rect, (RECT{10, 50, 50, 70}));
    EXPECT_EQ(text.rect, (RECT{10, 100, 160, 120}));
}

}  // namespace
