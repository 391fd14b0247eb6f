/*
 * Checks CProject's layer, selection, clipboard, delete and stacking commands against a
 * HeadlessOwner, whose counters show which window calls were made. Each test starts from a project
 * with no layer. Items added after AddNewLayer get ids counted from 1000, and the expected id
 * lists depend on that.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/headless_owner.h"
#include "model/project.h"

namespace {

struct ItemCommandsTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};

    // The num_id of each item on the given layer, back to front.
    std::vector<std::int32_t> Ids(std::size_t layer = 0) const {
        std::vector<std::int32_t> ids;
        for (const auto& item : project.layers[layer]->items)
            ids.push_back(item->num_id);
        return ids;
    }
};

// Without any layer, none of these commands adds an item or a group or marks the project modified.
TEST_F(ItemCommandsTest, CommandsWithoutLayerDoNothing) {
    project.AddImage();
    project.AddMultiPhoto();
    project.Paste();
    project.Delete();
    project.ChangeDisplayOrder(1);
    project.Copy();
    project.TakeSnapshot();
    EXPECT_EQ(project.ItemCount(), 0);
    EXPECT_TRUE(project.groups.empty());
    EXPECT_EQ(project.GetModifyFlag(), 0);
}

// Code 3 reaches layer 1 and sets the modify flag. The next code then steps past the end, so the
// layer stays but history and clipboard are emptied. Going back with code 2 leaves exactly one
// snapshot, and code 9 adds none.
TEST_F(ItemCommandsTest, SwitchToLayerOutOfRangeKeepsLayerButEmptiesHistoryAndClipboard) {
    project.AddNewLayer();
    project.AddNewLayer();
    project.SwitchToLayer(0);
    ASSERT_EQ(project.active_layer, 0);
    project.SwitchToLayer(3);  // last
    EXPECT_EQ(project.active_layer, 1);
    EXPECT_EQ(project.GetModifyFlag(), 1);
    project.clipboard = {1000};

    project.SwitchToLayer(1);  // next of the last: out of range
    EXPECT_EQ(project.active_layer, 1);
    EXPECT_TRUE(project.undo_history.empty());
    EXPECT_TRUE(project.clipboard.empty());

    project.SwitchToLayer(2);  // previous
    EXPECT_EQ(project.active_layer, 0);
    project.SwitchToLayer(9);  // unknown code calls nothing
    EXPECT_EQ(project.undo_history.size(), 1u);
}

// A freshly added text stays selected under the select tool, and switching to a shape tool clears
// it. Shape code 3 leaves the ellipse tool in place.
TEST_F(ItemCommandsTest, SetToolClearsSelectionExceptForSelect) {
    project.AddNewLayer();
    project.AddText();
    project.SetTool(kSelectTool);
    EXPECT_EQ(project.SelectedCount(), 1);
    project.AddGeoGrphic(1);
    EXPECT_EQ(project.tool, kRectangle);
    EXPECT_EQ(project.SelectedCount(), 0);
    project.AddGeoGrphic(2);
    EXPECT_EQ(project.tool, kEllipse);
    project.AddGeoGrphic(3);
    EXPECT_EQ(project.tool, kEllipse);
    project.ClearSelFlags();
    EXPECT_EQ(project.tool, kSelectTool);
}

// Of the six kinds, use mode selects only indices 1, 2 and 4 (photo, text, sticker). Toggling in
// use mode turns those three off and leaves the others off. Toggling in design mode then turns all
// six on.
TEST_F(ItemCommandsTest, SelectAllInUseModeTouchesOnlyPhotosTextsAndStickers) {
    project.AddNewLayer();
    for (std::int32_t kind : {kPicture, kPhoto, kText, kEffect, kSticker, kRectangle})
        project.AddItem(kind);
    project.ClearSelection();
    project.mode = kUseMode;
    project.SelectItem(0);
    std::vector<bool> selected;
    for (const auto& item : project.layers[0]->items)
        selected.push_back(item->selected);
    EXPECT_EQ(selected, (std::vector<bool>{false, true, true, false, true, false}));

    project.SelectItem(1);  // invert
    EXPECT_EQ(project.SelectedCount(), 0);
    project.mode = kDesignMode;
    project.SelectItem(1);
    EXPECT_EQ(project.SelectedCount(), 6);
    project.SelectItem(5);  // any other flag leaves the selection
    EXPECT_EQ(project.SelectedCount(), 6);
}

// The copied rectangles start at 10,10, so the pastes land at 15,15. The sources become selected.
TEST_F(ItemCommandsTest, PasteCopiesWithOffsetAndSelectsTheSources) {
    project.AddNewLayer();
    CItem* a = project.AddItem(kText);
    CItem* b = project.AddItem(kPicture);
    a->selected = b->selected = true;
    project.Copy();
    EXPECT_EQ(project.clipboard, (std::vector<std::uint32_t>{1000, 1001}));
    project.ClearSelection();

    project.Paste();
    const auto& items = project.layers[0]->items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2]->rect, (RECT{15, 15, 165, 35}));
    EXPECT_EQ(items[3]->rect, (RECT{15, 15, 105, 105}));
    EXPECT_TRUE(a->selected);
    EXPECT_TRUE(b->selected);
    EXPECT_FALSE(items[2]->selected);
    EXPECT_EQ(project.GetModifyFlag(), 1);

    project.Paste();  // a second paste lands at the same offset from the source
    EXPECT_EQ(items[4]->rect, (RECT{15, 15, 165, 35}));
}

// 70001 less 65536 is 4465, so a lookup that cut ids to sixteen bits would find the picture. The
// pasted item must be the text.
TEST_F(ItemCommandsTest, PasteFindsIdsBeyondSixteenBits) {
    project.AddNewLayer();
    project.item_id_counter = 4464;
    project.AddItem(kPicture);  // id 4465: the text's id cut to sixteen bits
    project.item_id_counter = 70000;
    CItem* text = project.AddItem(kText);  // id 70001
    text->text = "wide id";
    project.Copy();
    project.Paste();
    ASSERT_EQ(project.ItemCount(), 3);
    EXPECT_EQ(project.layers[0]->items.back()->type, kText);
    EXPECT_EQ(project.layers[0]->items.back()->text, "wide id");
}

// Delete removes the copied item, so its id no longer resolves and Paste adds nothing.
TEST_F(ItemCommandsTest, PasteSkipsDeletedItems) {
    project.AddNewLayer();
    project.AddText();
    project.Copy();
    project.Delete();
    project.Paste();
    EXPECT_EQ(project.ItemCount(), 0);
}

// Index of the one selected item, the order code passed, and the ids expected afterwards.
struct RestackCase {
    std::size_t selected_index;
    std::int32_t order;
    std::vector<std::int32_t> expected;
};

class ChangeDisplayOrder : public ItemCommandsTest, public ::testing::WithParamInterface<RestackCase> {};

TEST_P(ChangeDisplayOrder, MovesTheSelectedItem) {
    project.AddNewLayer();
    for (int i = 0; i < 3; ++i)
        project.AddText();  // ids 1000, 1001, 1002
    project.ClearSelection();
    project.layers[0]->items[GetParam().selected_index]->selected = true;
    project.ChangeDisplayOrder(GetParam().order);
    EXPECT_EQ(Ids(), GetParam().expected);
}

// Index 1 moved back gives 1001, 1000, 1002. Moving back from index 0 and forward from the last
// index both clamp and change nothing, as does the unknown code 9.
INSTANTIATE_TEST_SUITE_P(
    Orders, ChangeDisplayOrder,
    ::testing::Values(RestackCase{2, 0, {1002, 1000, 1001}}, RestackCase{0, 1, {1001, 1002, 1000}},
                      RestackCase{1, 2, {1001, 1000, 1002}}, RestackCase{0, 2, {1000, 1001, 1002}},
                      RestackCase{1, 3, {1000, 1002, 1001}}, RestackCase{2, 3, {1000, 1001, 1002}},
                      RestackCase{1, 9, {1000, 1001, 1002}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// With two items selected, both the order and the refresh count stay the same.
TEST_F(ItemCommandsTest, RestackWithTwoSelectedChangesNothing) {
    project.AddNewLayer();
    project.AddText();
    project.AddText();
    project.SelectItem(0);
    const int refreshes = owner.element_list_refreshes;
    project.ChangeDisplayOrder(0);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1000, 1001}));
    EXPECT_EQ(owner.element_list_refreshes, refreshes);
}

// Use mode empties the selected photo and keeps it, but removes the text outright.
TEST_F(ItemCommandsTest, DeleteInUseModeEmptiesPhotosAndRemovesTexts) {
    project.AddNewLayer();
    CItem* photo = project.AddItem(kPhoto);
    photo->image_file = "photo.jpg";
    photo->reload_picture = false;
    project.AddItem(kText);
    project.SelectItem(0);
    project.mode = kUseMode;
    project.Delete();
    ASSERT_EQ(project.ItemCount(), 1);
    EXPECT_EQ(project.layers[0]->items[0].get(), photo);
    EXPECT_EQ(photo->image_file, "");
    EXPECT_TRUE(photo->reload_picture);
    EXPECT_EQ(project.GetModifyFlag(), 1);
}

// With nothing selected the item stays, and exactly one snapshot is taken.
TEST_F(ItemCommandsTest, DeleteWithNothingSelectedStillSnapshots) {
    project.AddNewLayer();
    project.AddText();
    project.ClearSelection();
    project.Delete();
    EXPECT_EQ(project.ItemCount(), 1);
    EXPECT_EQ(project.undo_history.size(), 1u);
}

}  // namespace
