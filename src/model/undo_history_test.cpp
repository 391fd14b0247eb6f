/*
 * Tests the undo history of the current layer. The fixture holds one layer with one text item and
 * one snapshot, so the position starts at 0. Edit changes the text's left edge and snapshots the
 * result.
 */
#include <gtest/gtest.h>

#include "model/headless_owner.h"
#include "model/project.h"

namespace {

struct UndoTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};

    void SetUp() override {
        project.AddNewLayer();
        project.AddText();
        project.TakeSnapshot();  // as after opening a project
    }
    CItem& Text() { return *project.layers[0]->items[0]; }
    void Edit(std::int32_t left) {
        Text().rect.left = left;
        project.TakeSnapshot();
    }
};

// 31 edits after clearing make 31 snapshots. The oldest, with left 0, is dropped, leaving 30 with
// left 1 at the front.
TEST_F(UndoTest, HistoryKeepsTheNewestThirty) {
    project.ClearHistory();
    for (int i = 0; i < 31; ++i)
        Edit(i);
    EXPECT_EQ(project.undo_history.size(), 30u);
    EXPECT_EQ(project.undo_position, 29);
    EXPECT_EQ(project.undo_history.front()->items[0]->rect.left, 1);  // the first one is gone
}

// Trace: the history is [start, 1, 2] at position 2. Undo goes to position 1, where left is 1.
// Edit(3) appends, giving [start, 1, 2, 3] at position 3, so the entry with 2 is still there for
// the second Undo.
TEST_F(UndoTest, UndoDoesNotDiscardTheEntriesAfterIt) {
    Edit(1);
    Edit(2);
    project.Undo();
    EXPECT_EQ(Text().rect.left, 1);
    Edit(3);
    ASSERT_EQ(project.undo_history.size(), 4u);
    EXPECT_EQ(project.undo_position, 3);
    project.Redo();  // already at the newest
    EXPECT_EQ(Text().rect.left, 3);
    project.Undo();
    EXPECT_EQ(Text().rect.left, 2);  // the entry the earlier Undo left behind
    project.Redo();
    EXPECT_EQ(Text().rect.left, 3);
}

// At position 0 the layer is not replaced, so the item is the same object.
TEST_F(UndoTest, UndoAtTheOldestDoesNothing) {
    CItem* before = &Text();
    project.Undo();
    EXPECT_EQ(&Text(), before);
    EXPECT_EQ(project.undo_position, 0);
}

// Restoring clones the snapshot, so the item gets a new id, loses its selection and reloads.
// Project-wide values and the second layer are left alone. The old item was destroyed with its
// layer.
TEST_F(UndoTest, UndoGivesFreshItemsAndLeavesTheRestAlone) {
    Text().selected = true;
    const std::int32_t old_id = Text().num_id;
    project.AddNewLayer();
    project.AddText();
    project.active_layer = 0;
    project.width = 300;
    Edit(40);
    project.Undo();
    EXPECT_NE(Text().num_id, old_id);
    EXPECT_FALSE(Text().selected);
    EXPECT_TRUE(Text().reload_picture);
    EXPECT_TRUE(Text().reload_mask);
    EXPECT_EQ(project.width, 300);
    EXPECT_EQ(project.layers[1]->items.size(), 1u);
    EXPECT_EQ(project.FindItem(old_id), nullptr);
}

// One snapshot counts as modified and an empty history does not. Undo and Redo on an empty history
// change nothing.
TEST_F(UndoTest, ModifiedFlagFollowsTheHistory) {
    EXPECT_EQ(project.GetModifyFlag(), 1);
    project.ClearHistory();
    EXPECT_EQ(project.GetModifyFlag(), 0);
    EXPECT_EQ(project.undo_position, -1);
    project.Undo();
    project.Redo();
    EXPECT_EQ(project.ItemCount(), 1);
}

}  // namespace
