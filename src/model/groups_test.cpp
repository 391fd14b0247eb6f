/*
 * Drives CProject's multi-photo group commands through a HeadlessOwner, which answers the group
 * dialog from group_answers in order and keeps each message box text in messages. The fixture
 * gives the project one layer and a 640 x 480 canvas. CellRects reads the first group's cell
 * rectangles in item_array order, so layout is checked grid slot by grid slot.
 */
#include <gtest/gtest.h>

#include "model/headless_owner.h"
#include "model/project.h"

namespace {

struct GroupsTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};

    void SetUp() override {
        project.AddNewLayer();
        project.canvas_rect = {0, 0, 640, 480};
    }
    std::vector<RECT> CellRects() const {
        std::vector<RECT> rects;
        for (const std::uint32_t id : project.groups[0]->item_array)
            rects.push_back(project.FindItem(std::int32_t(id))->rect);
        return rects;
    }
};

TEST_F(GroupsTest, AddGroupLaysOutTheGrid) {
    owner.group_answers.push_back(GroupValues{3, 2, 10, 10});
    project.AddMultiPhoto();
    ASSERT_EQ(project.groups.size(), 1u);
    const CMultiPhoto& group = *project.groups[0];
    EXPECT_EQ(group.rect, (RECT{0, 0, 640, 480}));
    ASSERT_EQ(group.item_array.size(), 6u);
    const std::vector<RECT> cells = CellRects();
    // Cells are (640 - 40) / 3 = 200 wide and (480 - 30) / 2 = 225 high. The last cell therefore
    // starts at 10 + 2 * 210 = 430 across and 10 + 235 = 245 down.
    EXPECT_EQ(cells.front(), (RECT{10, 10, 210, 235}));
    EXPECT_EQ(cells[1], (RECT{220, 10, 420, 235}));
    EXPECT_EQ(cells.back(), (RECT{430, 245, 630, 470}));
    // Of all the cells added, only the last one stays selected.
    EXPECT_EQ(project.SelectedCount(), 1);
    EXPECT_TRUE(project.FindItem(std::int32_t(group.item_array.back()))->selected);
    EXPECT_EQ(project.GetModifyFlag(), 0);  // adding by command takes no snapshot
}

TEST_F(GroupsTest, GroupDialogRefusesZeroCountsAndCancelStops) {
    // Each of the two answers with a zero count brings the message, and the cancel then ends the
    // dialog without a group.
    owner.group_answers = {GroupValues{0, 2, 0, 0}, GroupValues{2, 0, 0, 0}, std::nullopt};
    project.AddMultiPhoto();
    EXPECT_TRUE(project.groups.empty());
    EXPECT_EQ(owner.messages, (std::vector<std::string>{"设置不正确", "设置不正确"}));

    // A bad answer followed by a good one still adds the group, because the dialog asks again.
    owner.group_answers = {GroupValues{0, 1, 0, 0}, GroupValues{1, 1, 0, 0}};
    project.AddMultiPhoto();
    EXPECT_EQ(project.groups.size(), 1u);
}

TEST_F(GroupsTest, EditGroupGrowsAndShrinksCopyingTheModel) {
    owner.group_answers.push_back(GroupValues{2, 1, 0, 0});
    project.AddMultiPhoto();
    CItem* first = project.FindItem(std::int32_t(project.groups[0]->item_array[0]));
    first->mask_file = "mask.png";
    first->frame_w = 9;

    // The new cells take the first cell's mask and frame width. With gaps of 20, cells are 290 x
    // 210, and the fourth starts at 20 + 310 = 330 across and 20 + 230 = 250 down.
    owner.group_answers.push_back(GroupValues{2, 2, 20, 20});
    project.MultiPhotoProp();
    ASSERT_EQ(project.groups[0]->item_array.size(), 4u);
    CItem* added = project.FindItem(std::int32_t(project.groups[0]->item_array[3]));
    EXPECT_EQ(added->mask_file, "mask.png");
    EXPECT_EQ(added->frame_w, 9);
    EXPECT_TRUE(added->rerender);
    EXPECT_EQ(CellRects()[3], (RECT{330, 250, 620, 460}));

    // Shrinking to one cell removes the other three items. The remaining cell fills the canvas
    // because there are no gaps.
    owner.group_answers.push_back(GroupValues{1, 1, 0, 0});
    project.MultiPhotoProp();
    EXPECT_EQ(project.groups[0]->item_array.size(), 1u);
    EXPECT_EQ(project.ItemCount(), 1);
    EXPECT_EQ(CellRects()[0], (RECT{0, 0, 640, 480}));
}

TEST_F(GroupsTest, EditGroupNeedsASelectedGroupedPhoto) {
    // A photo outside any group gives the edit nothing to change.
    project.AddPhoto();  // not in a group
    project.MultiPhotoProp();
    EXPECT_TRUE(project.groups.empty());
    EXPECT_EQ(project.ItemCount(), 1);
}

TEST_F(GroupsTest, DeleteInDesignModeRemovesTheWholeGroup) {
    owner.group_answers.push_back(GroupValues{2, 2, 5, 5});
    project.AddMultiPhoto();
    project.AddText();
    project.ClearSelection();
    // Selecting one cell is enough for the delete to remove all four cells and the group, leaving
    // only the text.
    project.FindItem(std::int32_t(project.groups[0]->item_array[1]))->selected = true;
    project.Delete();
    EXPECT_TRUE(project.groups.empty());
    ASSERT_EQ(project.ItemCount(), 1);
    EXPECT_EQ(project.layers[0]->items[0]->type, kText);
}

TEST_F(GroupsTest, MoveAndResizeRelayout) {
    owner.group_answers.push_back(GroupValues{1, 1, 0, 0});
    project.AddMultiPhoto();
    CMultiPhoto& group = *project.groups[0];
    project.MoveGroup(group, 5, -5);
    EXPECT_EQ(CellRects()[0], (RECT{5, -5, 645, 475}));
    // Growing moves each side of (5, -5, 645, 475) out by 4.
    project.ResizeGroup(group, 1);
    EXPECT_EQ(group.rect, (RECT{1, -9, 649, 479}));
    group.rect = {0, 0, 8, 8};
    project.ResizeGroup(group, -1);  // would have no size: the old rectangle stays
    EXPECT_EQ(group.rect, (RECT{0, 0, 8, 8}));
    EXPECT_EQ(CellRects()[0], (RECT{0, 0, 8, 8}));
}

TEST_F(GroupsTest, ApplyToGroupAndGroupOfItem) {
    owner.group_answers.push_back(GroupValues{2, 1, 0, 0});
    project.AddMultiPhoto();
    CItem model;
    model.angle = 90;
    model.alpha = 0.5f;
    project.ApplyToGroup(*project.groups[0], model);
    for (const std::uint32_t id : project.groups[0]->item_array) {
        const CItem* cell = project.FindItem(std::int32_t(id));
        EXPECT_EQ(cell->angle, 90);
        EXPECT_FLOAT_EQ(cell->alpha, 0.5f);
        EXPECT_TRUE(cell->reload_mask);
        EXPECT_EQ(project.GroupOfItem(*cell), 0);
    }
    // The standalone model belongs to no group.
    EXPECT_EQ(project.GroupOfItem(model), -1);
}

TEST_F(GroupsTest, RelayoutOfHostileGroupsLeavesWhatItCannotLayOut) {
    CItem* cell = project.AddItem(kPhoto);
    cell->rect = {1, 2, 3, 4};
    CMultiPhoto group;
    group.rect = {0, 0, 100, 100};
    group.col = 0;
    group.row = 3;
    group.item_array = {std::uint32_t(cell->num_id), 77};
    project.RelayoutGroup(group, true);  // no cell width: nothing is laid out
    EXPECT_EQ(cell->rect, (RECT{1, 2, 3, 4}));
    group.col = 4;
    group.row = 4;  // more cells than ids, and an id that names nothing
    // Four columns over 100 pixels with no gaps give 25 x 25 cells. The first id gets slot (0, 0),
    // the id 77 is skipped, and the walk stops once both ids are used.
    project.RelayoutGroup(group, true);
    EXPECT_EQ(cell->rect, (RECT{0, 0, 25, 25}));
}

}  // namespace
