/*
 * Tests CProject through a HeadlessOwner, which has no windows and counts the requests it gets.
 * The tests cover the id counters, the default values that AddItem gives each kind of item,
 * selection after adding, cloning of items and layers, lookups by id and by point, and emptying a
 * project in use mode. Layer ids count up from -1 and item ids from 999, so the first layer is 0
 * and the first item is 1000. Each test starts from a fresh fixture, so the ids asserted below
 * begin again at these values.
 */
#include "model/project.h"

#include <gtest/gtest.h>

#include <string>

#include "model/headless_owner.h"

namespace {

// Members are built in the order they are declared, so the owner exists before the project that is
// given it and is destroyed after it.
struct ProjectTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};
};

// With no layer there is nowhere to put the item: no id is used up, and the counter stays at 999.
TEST_F(ProjectTest, AddItemWithoutLayerReturnsNullAndChangesNothing) {
    EXPECT_EQ(project.AddItem(kPicture), nullptr);
    EXPECT_EQ(project.item_id_counter, 999);
    EXPECT_EQ(project.ItemCount(), 0);
}

// The string id is built from a per-kind prefix and the number id, here 0 for the layer and 1000
// for the item.
TEST_F(ProjectTest, FirstLayerAndFirstItemIds) {
    project.AddNewLayer();
    ASSERT_EQ(project.GetLayerCount(), 1);
    EXPECT_EQ(project.layers[0]->num_id, 0);
    EXPECT_EQ(project.layers[0]->str_id, "ID_LAYER_0");
    EXPECT_EQ(project.active_layer, 0);
    EXPECT_TRUE(project.layers[0]->frame);
    EXPECT_EQ(project.layers[0]->img_type, kWhiteIsBackground);

    CItem* picture = project.AddItem(kPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->num_id, 1000);
    EXPECT_EQ(picture->str_id, "ID_PIC_1000");
    EXPECT_EQ(picture->image_file, "/opt/dez/sampleImg.spt");
    EXPECT_EQ(picture->rect, (RECT{10, 10, 100, 100}));
}

// One row of kind-specific defaults; the values that every kind shares are checked in the test
// body.
struct KindDefaults {
    std::int32_t kind;
    const char* str_id;
    RECT rect;
    std::int32_t font_height;
    const char* face_name;
    std::int32_t frame_w;
    float tension;
    const char* image_file;
};

class AddItemDefaults : public ProjectTest, public ::testing::WithParamInterface<KindDefaults> {};

// Each case adds one item to a fresh single-layer project, so every item number id in the table is
// 1000.
TEST_P(AddItemDefaults, SetsTheKindsValues) {
    const KindDefaults& d = GetParam();
    project.AddNewLayer();
    CItem* item = project.AddItem(d.kind);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, d.kind);
    EXPECT_EQ(item->str_id, d.str_id);
    EXPECT_EQ(item->rect, d.rect);
    EXPECT_EQ(item->font_height, d.font_height);
    EXPECT_EQ(item->face_name, d.face_name);
    EXPECT_EQ(item->frame_w, d.frame_w);
    EXPECT_FLOAT_EQ(item->tension, d.tension);
    EXPECT_EQ(item->image_file, d.image_file);
    // The values every kind gets.
    EXPECT_EQ(item->text, "%ssssssssssssssssss%");
    // The length is checked apart from the value, so any change to the shared default text fails
    // here too.
    EXPECT_EQ(item->text.size(), 20u);
    EXPECT_EQ(item->color_key, 0xFFFFFFu);
    EXPECT_EQ(item->text_color, 0xFFFFFFu);
    EXPECT_EQ(item->frame_color, 0x00FFFFu);
    EXPECT_EQ(item->effect_type, 2);
    EXPECT_EQ(item->to_arc, 180);
    EXPECT_EQ(item->shadow_w, 0);
    // A new item starts selected, with its picture marked for loading and no re-render pending.
    EXPECT_TRUE(item->selected);
    EXPECT_TRUE(item->reload_picture);
    EXPECT_FALSE(item->rerender);
}

// Only picture, photo, text and effect get a prefixed string id. Sticker and the three shapes get
// an empty one, and the shapes also get an empty rect and a frame width of 4. Polyline alone has
// tension 0. Cases are named by index.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AddItemDefaults,
    ::testing::Values(
        KindDefaults{
            kPicture, "ID_PIC_1000", {10, 10, 100, 100}, 0, "", 0, 0.3f, "/opt/dez/sampleImg.spt"},
        KindDefaults{kPhoto, "ID_BTN_1000", {10, 10, 100, 100}, 0, "", 0, 0.3f, ""},
        KindDefaults{kText, "ID_TEXT_1000", {10, 10, 160, 30}, 12, "宋体", 0, 0.3f, ""},
        KindDefaults{kEffect, "ID_EDIT_1000", {10, 10, 100, 100}, 0, "", 0, 0.3f, ""},
        KindDefaults{
            kSticker, "", {10, 10, 100, 100}, 12, "宋体", 0, 0.3f, "/opt/dez/sampleSpt.spt"},
        KindDefaults{kRectangle, "", {0, 0, 0, 0}, 0, "", 4, 0.3f, ""},
        KindDefaults{kPolyline, "", {0, 0, 0, 0}, 0, "", 4, 0.0f, ""},
        KindDefaults{kPolygon, "", {0, 0, 0, 0}, 0, "", 4, 0.3f, ""}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// A default-constructed CItem has 0xFF0000, while AddItem sets 0xFFFFFF over it, so the two paths
// give different keys.
TEST_F(ProjectTest, ConstructorAndAddItemDisagreeOnColourKey) {
    EXPECT_EQ(CItem().color_key, 0xFF0000u);
    project.AddNewLayer();
    EXPECT_EQ(project.AddItem(kPicture)->color_key, 0xFFFFFFu);
}

// Adding an item clears the selection on the items already there; the count of one shows that none
// are left selected.
TEST_F(ProjectTest, AddItemLeavesOnlyTheNewItemSelected) {
    project.AddNewLayer();
    CItem* first = project.AddItem(kText);
    CItem* second = project.AddItem(kText);
    EXPECT_FALSE(first->selected);
    EXPECT_TRUE(second->selected);
    EXPECT_EQ(project.SelectedCount(), 1);
    EXPECT_EQ(project.TopSelectedItem(), second);
}

// The source took id 1000, so the copy takes the next id, 1001. Content and geometry are copied,
// while the string id and selection are cleared. Both reload flags are set and rerender is
// cleared.
TEST_F(ProjectTest, CloneItemTakesANewIdAndReloads) {
    project.AddNewLayer();
    CItem* source = project.AddItem(kText);
    source->text = "hello";
    source->rect = {1, 2, 3, 4};
    source->pt_arr = {1, 2, 3, 4};
    source->rerender = true;
    const auto copy = project.CloneItem(*source);
    EXPECT_EQ(copy->num_id, 1001);
    EXPECT_EQ(copy->text, "hello");
    EXPECT_EQ(copy->rect, source->rect);
    EXPECT_EQ(copy->pt_arr, source->pt_arr);
    EXPECT_EQ(copy->str_id, "");
    EXPECT_FALSE(copy->selected);
    EXPECT_TRUE(copy->reload_picture);
    EXPECT_TRUE(copy->reload_mask);
    EXPECT_FALSE(copy->rerender);
}

// The layer copy keeps the source's layer id 0 and sets border_dirty. Each item gets a new id: the
// originals are 1000 and 1001, so the copies are 1002 and 1003, in the same order.
TEST_F(ProjectTest, CloneLayerClonesEveryItemAndMarksTheBorder) {
    project.AddNewLayer();
    project.AddItem(kText);
    project.AddItem(kPhoto);
    project.layers[0]->frame_type = kSolidBorder;
    const auto copy = project.CloneLayer(*project.layers[0]);
    EXPECT_EQ(copy->num_id, 0);
    EXPECT_EQ(copy->frame_type, kSolidBorder);
    EXPECT_TRUE(copy->border_dirty);
    ASSERT_EQ(copy->items.size(), 2u);
    EXPECT_EQ(copy->items[0]->num_id, 1002);
    EXPECT_EQ(copy->items[1]->num_id, 1003);
}

// FindItem and FindLayer search every layer. ItemAtPoint searches only the active layer and
// prefers the later-added item. Both items on layer 0 span 10..100, and x = 100 misses, so the
// right edge is exclusive. TopSelectedItem finds nothing on layer 0 once the text added to layer 1
// took the selection.
TEST_F(ProjectTest, LookupsSearchTheRightPlaces) {
    project.AddNewLayer();
    CItem* bottom = project.AddItem(kPicture);
    CItem* top = project.AddItem(kPhoto);
    project.AddNewLayer();
    CItem* other = project.AddItem(kText);

    EXPECT_EQ(project.FindItem(bottom->num_id), bottom);
    EXPECT_EQ(project.FindItem(other->num_id), other);
    EXPECT_EQ(project.FindItem(4242), nullptr);
    EXPECT_EQ(project.FindLayer(1), project.layers[1].get());
    EXPECT_EQ(project.FindLayer(7), nullptr);
    EXPECT_EQ(project.ItemCount(), 3);

    project.active_layer = 0;
    EXPECT_EQ(project.ItemAtPoint(50, 50), top);       // the topmost of two overlapping items
    EXPECT_EQ(project.ItemAtPoint(100, 50), nullptr);  // right edge lies outside
    EXPECT_EQ(project.TopSelectedItem(), nullptr);     // the selected text is on the other layer
}

// A real empty file is made because only photo items whose file exists are remembered. The missing
// path and the picture item are left out. Emptying also resets both id counters, the clipboard and
// the project file, and asks the owner once to close its tool windows.
TEST_F(ProjectTest, EmptyingInUseModeRemembersExistingPhotos) {
    const std::string existing = ::testing::TempDir() + "dez_photo.jpg";
    FILE* f = std::fopen(existing.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    project.AddNewLayer();
    project.AddItem(kPhoto)->image_file = existing;
    project.AddItem(kPhoto)->image_file = "/no/such/photo.jpg";
    project.AddItem(kPicture);
    project.clipboard = {1000};
    project.project_file = "x.crd";
    project.mode = kUseMode;
    project.EmptyProject();

    EXPECT_EQ(project.used_photos, std::vector<std::string>{existing});
    EXPECT_EQ(project.GetLayerCount(), 0);
    EXPECT_EQ(project.active_layer, -1);
    EXPECT_EQ(project.item_id_counter, 999);
    EXPECT_EQ(project.layer_id_counter, -1);
    EXPECT_TRUE(project.clipboard.empty());
    EXPECT_EQ(project.project_file, "");
    EXPECT_EQ(owner.tool_window_closes, 1);
    std::remove(existing.c_str());
}

// The input is a flat x, y list. Example: xs 10, 50, 30 give 10..50 and ys 10, 20, 5 give 5..20.
// An empty list gives an all-zero rect, and a trailing lone value is ignored.
TEST(PointsBoundingBox, CoversEveryPoint) {
    EXPECT_EQ(PointsBoundingBox({}), (RECT{}));
    EXPECT_EQ(PointsBoundingBox({10, 10, 50, 20, 30, 5}), (RECT{10, 5, 50, 20}));
    EXPECT_EQ(PointsBoundingBox({7, 8, 9}), (RECT{7, 8, 7, 8}));  // a lone x is not a point
}

}  // namespace
