/*
 * Tests for KeyDown and the nudge helpers. Each test builds items through the EditTest fixture,
 * sends a key with modifier flags and checks item rectangles, item counts, the owner's repaint
 * counter and the snapshot count. The cases follow KeyDown's branch order: Control keys go to
 * copy, paste, undo and redo. Shift goes to zoom and one-pixel resizing. Plain arrows go to
 * nudging, group moves or photo panning depending on the mode, and Delete goes to removal.
 */
#include <gtest/gtest.h>

#include "edit/edit_test_fixture.h"
#include "edit/input.h"

namespace {

using KeyboardTest = EditTest;

TEST_F(KeyboardTest, ControlKeysCopyPasteUndoRedo) {
    CItem& text = Add(kText, {10, 10, 160, 30});
    // Records the one-item state before the copy and paste.
    project.TakeSnapshot();
    project.KeyDown(kKeyC, kMkControl);
    project.KeyDown(kKeyV, kMkControl);
    EXPECT_EQ(project.ItemCount(), 2);
    // The pasted copy lands 5 pixels right and down of the original: 10+5 and 160+5 across, 10+5
    // and 30+5 down.
    EXPECT_EQ(project.layers[0]->items[1]->rect, (RECT{15, 15, 165, 35}));
    EXPECT_TRUE(text.selected);

    project.KeyDown(kKeyZ, kMkControl);
    EXPECT_EQ(project.ItemCount(), 1);
    project.KeyDown(kKeyY, kMkControl);
    EXPECT_EQ(project.ItemCount(), 2);
    // KeyDown tests Control before Shift, so Control+Shift+Z undoes and does not zoom.
    project.KeyDown(kKeyZ, kMkControl | kMkShift);  // Control wins over Shift
    EXPECT_EQ(project.ItemCount(), 1);
    // KeyDown invalidates after every key, handled or not, so five keys give at least five
    // repaints.
    EXPECT_GE(owner.invalidations, 5);
}

TEST_F(KeyboardTest, ShiftZShrinksTheSelection) {
    CItem& picture = Add(kPicture, {100, 100, 200, 200});
    project.KeyDown(kKeyZ, kMkShift);
    // Shift+Z takes 4 pixels off each side of the 100-pixel square: 100+4 and 200-4.
    EXPECT_EQ(picture.rect, (RECT{104, 104, 196, 196}));
    EXPECT_EQ(Snapshots(), 2u);  // one for the item, one for the zoom

    project.KeyDown(kKeyZ, 0);  // Z alone only repaints
    EXPECT_EQ(picture.rect, (RECT{104, 104, 196, 196}));
    // Two keys, three repaints: the one extra comes from the Shift+Z step, since Z alone reaches
    // no branch.
    EXPECT_EQ(owner.invalidations, 3);
}

TEST_F(KeyboardTest, ShiftArrowsResizeByOnePixelWithoutSnapshot) {
    struct Case {
        std::int32_t key;
        RECT expected;
    };
    // Only the right or bottom edge moves, and left and top stay at 10. A shrink takes 100 to 99
    // and a grow takes it to 101.
    for (const Case c : {Case{kKeyLeft, {10, 10, 99, 100}}, Case{kKeyRight, {10, 10, 101, 100}},
                         Case{kKeyUp, {10, 10, 100, 99}}, Case{kKeyDown, {10, 10, 100, 101}}}) {
        // Each case starts from a fresh item, so one key's resize does not carry into the next.
        project.layers[0]->items.clear();
        CItem& picture = Add(kPicture, {10, 10, 100, 100});
        project.KeyDown(c.key, kMkShift);
        EXPECT_EQ(picture.rect, c.expected);
        // NudgeSize sets rerender before it checks the mode, so the flag is set even when the size
        // is left alone.
        EXPECT_TRUE(picture.rerender);
    }
    // One-pixel resizing takes no snapshot, unlike the Shift+Z zoom.
    EXPECT_EQ(Snapshots(), 0u);
}

TEST_F(KeyboardTest, ShrinkingByKeyStopsAtOnePixel) {
    // The item is 2 wide and 1 high. The first shrink gives width 1. The second is refused, since
    // 11-1 is not above 10. The height shrink is refused for the same reason.
    CItem& picture = Add(kPicture, {10, 10, 12, 11});
    project.NudgeSize(0);
    project.NudgeSize(0);
    project.NudgeSize(2);
    EXPECT_EQ(picture.rect, (RECT{10, 10, 11, 11}));
}

// In use mode the selected photo is flagged for rerender but keeps its rectangle. Only the text
// grows by a pixel.
TEST_F(KeyboardTest, UseModeResizesOnlyTextsAndStickers) {
    project.mode = kUseMode;
    CItem& photo = Add(kPhoto, {0, 0, 100, 100});
    CItem& text = Add(kText, {0, 200, 100, 220});
    photo.selected = true;
    project.KeyDown(kKeyRight, kMkShift);
    EXPECT_EQ(photo.rect, (RECT{0, 0, 100, 100}));
    EXPECT_TRUE(photo.rerender);
    EXPECT_EQ(text.rect, (RECT{0, 200, 101, 220}));
}

TEST_F(KeyboardTest, ArrowsNudgeTheSelectionInEveryLayer) {
    CItem& picture = Add(kPicture, {10, 10, 100, 100});
    project.AddNewLayer();
    // The text goes into the new layer unselected and is selected by hand below, so the nudge has
    // to reach both layers.
    CItem& text = Add(kText, {10, 10, 160, 30}, false);
    CItem& line = Add(kLine, {0, 0, 10, 10});
    // The line is selected, but NudgeMove skips point shapes, so its rectangle must stay.
    line.pt_arr = {0, 0, 10, 10};
    picture.selected = text.selected = true;
    project.KeyDown(kKeyRight, 0);
    project.KeyDown(kKeyDown, 0);
    project.KeyDown(kKeyDown, 0);
    // One step right and two down give +1 on x and +2 on y.
    EXPECT_EQ(picture.rect, (RECT{11, 12, 101, 102}));
    EXPECT_EQ(text.rect, (RECT{11, 12, 161, 32}));
    EXPECT_EQ(line.rect, (RECT{0, 0, 10, 10}));  // point shapes stay
    EXPECT_EQ(Snapshots(), 0u);
}

TEST_F(KeyboardTest, ArrowsMoveAGroupInDesignMode) {
    CMultiPhoto& group = AddGroup(2, {0, 0, 200, 100});
    project.KeyDown(kKeyLeft, 0);
    project.KeyDown(kKeyUp, 0);
    // A grouped cell in design mode moves its whole group: Left and Up each give -1.
    EXPECT_EQ(group.rect, (RECT{-1, -1, 199, 99}));
    EXPECT_EQ(Cell(group, 0).rect, (RECT{-1, -1, 99, 99}));
}

TEST_F(KeyboardTest, ArrowsPanPlacedPhotosAndMoveTextsInUseMode) {
    CMultiPhoto& group = AddGroup(1, {0, 0, 200, 200});
    CItem& cell = Cell(group, 0);
    // rect2 is the placed photo, 10 pixels larger than the cell on each side.
    cell.rect2 = {-10, -10, 210, 210};
    project.mode = kUseMode;
    project.KeyDown(kKeyRight, 0);
    EXPECT_EQ(group.rect, (RECT{0, 0, 200, 200}));  // the template's layout stays
    // In use mode the pan shifts rect2 by one pixel, while the group keeps its layout.
    EXPECT_EQ(cell.rect2, (RECT{-9, -10, 211, 210}));

    CItem& text = Add(kText, {10, 300, 160, 320});
    project.KeyDown(kKeyUp, 0);
    EXPECT_EQ(text.rect, (RECT{10, 299, 160, 319}));
}

TEST_F(KeyboardTest, DeleteRemovesTheSelection) {
    Add(kPicture, {10, 10, 100, 100});
    // With Shift held, Delete lands in the Shift branch, which ignores it.
    project.KeyDown(kKeyDelete, kMkShift);  // not with a modifier
    EXPECT_EQ(project.ItemCount(), 1);
    project.KeyDown(kKeyDelete, 0);
    EXPECT_EQ(project.ItemCount(), 0);
    // Only the real deletion takes a snapshot.
    EXPECT_EQ(Snapshots(), 1u);
}

}  // namespace
