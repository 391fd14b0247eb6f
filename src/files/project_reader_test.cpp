/*
 * Tests that read project text into a CProject the way opening a file does: each case empties the
 * project, parses INI text and hands it to ProfileToProject. The checks then look at the layers,
 * the items, the id counters and what the HeadlessOwner recorded. The cases cover defaults for
 * absent keys, font heights read as a share of the view, a mode mismatch, items placed by layer
 * id, counts larger than the file holds, and long lists and texts.
 */
#include <gtest/gtest.h>

#include "files/project_profile.h"
#include "model/headless_owner.h"

namespace {

struct ReaderTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};
    // The view is 500 by 400, and scaled font heights are measured against its height of 400: 0.05
    // × 400 = 20.
    void SetUp() override { owner.view = {0, 0, 500, 400}; }

    // Reads a file text into the emptied project, as opening does.
    void Read(const std::string& text, std::int32_t expected_mode = kDesignMode) {
        // Several tests call Read more than once, so the project is emptied each time. The owner
        // is not emptied, so its recorded messages pile up across reads.
        project.EmptyProject();
        ProfileToProject(project, IniProfile::Parse(text), expected_mode);
    }
    // Only layer 0 is looked at. at() throws when the layer or item is missing, so a short read
    // fails the test instead of reading out of range.
    const CItem& Item(std::size_t index) const { return *project.layers.at(0)->items.at(index); }
};

// Tests append item keys to this text, and those keys land in [ITEM0] because it is the last
// section.
const std::string kOneItem = "[HEADER]\nlayer_count=1\nitem_count=1\n[LAYER0]\nnum_id=0\n[ITEM0]\n";

TEST_F(ReaderTest, MissingKeysTakeTheReadersDefaults) {
    Read(kOneItem + "type=2\n");
    const CItem& item = Item(0);
    EXPECT_EQ(item.type, kText);
    EXPECT_EQ(item.num_id, 0);
    EXPECT_EQ(item.rect, RECT{});
    EXPECT_EQ(item.face_name, "宋体");
    EXPECT_EQ(item.font_height, 20);
    EXPECT_FALSE(item.scale_font);
    EXPECT_TRUE(item.shadow);
    EXPECT_EQ(item.text_color, 0u);
    EXPECT_EQ(item.color_key, 0u);
    EXPECT_EQ(item.frame_w, 0);
    EXPECT_EQ(item.shadow_w, 0);
    EXPECT_EQ(item.to_arc, 90);
    EXPECT_EQ(item.brightness, 100);
    EXPECT_EQ(item.blue, 100);
    EXPECT_TRUE(item.rerender);
    EXPECT_FALSE(item.reload_picture);
    EXPECT_FALSE(item.selected);
    const CLayer& layer = *project.layers[0];
    EXPECT_TRUE(layer.frame);
    EXPECT_EQ(layer.frame_type, kPictureBorder);
    EXPECT_EQ(layer.img_file, "");
    EXPECT_EQ(layer.img_type, kBlackIsBackground);
    EXPECT_EQ(project.width, 0);
    EXPECT_EQ(project.init_color, 0u);
    EXPECT_EQ(project.item_id_counter, 999);
    EXPECT_EQ(project.active_layer, 0);
    // With no width or height keys, the owner receives one size event of 0 by 0.
    EXPECT_EQ(owner.size_events, (std::vector<std::pair<int, int>>{{0, 0}}));
}

struct FontCase {
    const char* value;
    bool scaled;
    std::int32_t height;
};

TEST_F(ReaderTest, FontHeightUpToOneIsAFractionOfTheView) {
    // "0.050000" and "1.000000" are at most 1, so they are scaled: 0.05 × 400 = 20 and 1 × 400 =
    // 400. "12" and "1.5" are above 1 and are read as pixels, with 1.5 becoming 1. "0" and "-0.5"
    // are not scaled and give 0.
    const FontCase cases[] = {{"0.050000", true, 20}, {"1.000000", true, 400}, {"12", false, 12},
                              {"0", false, 0},        {"1.5", false, 1},       {"-0.5", false, 0}};
    for (const FontCase& c : cases) {
        Read(kOneItem + "font_height=" + c.value + "\n");
        EXPECT_EQ(Item(0).scale_font, c.scaled) << c.value;
        EXPECT_EQ(Item(0).font_height, c.height) << c.value;
    }
}

TEST_F(ReaderTest, ModeMismatchShowsMessage232AndReadsOn) {
    // The header's mode 1 differs from the expected design mode. One message is shown, yet reading
    // continues, so the layer is still loaded.
    Read("[HEADER]\nmode=1\nlayer_count=1\n[LAYER0]\nnum_id=0\n", kDesignMode);
    EXPECT_EQ(owner.messages, std::vector<std::string>{"文件格式不正确"});
    EXPECT_EQ(project.GetLayerCount(), 1);
    // When the mode matches, no new message is added; the count stays at the one left by the first
    // read.
    Read("[HEADER]\nmode=1\n", kUseMode);
    EXPECT_EQ(owner.messages.size(), 1u);
}

TEST_F(ReaderTest, ItemsLandOnTheirLayerAndRaiseTheIdCounters) {
    // ITEM0 names layer 7 (LAYER1) and ITEM1 names layer 4 (LAYER0). No layer has id 9, so ITEM2
    // is dropped, but its num_id 3000 still becomes the item counter. The layer counter takes the
    // highest layer id, 7.
    Read(
        "[HEADER]\nlayer_count=2\nitem_count=3\n[LAYER0]\nnum_id=4\n[LAYER1]\nnum_id=7\n"
        "[ITEM0]\nnum_id=1500\nlayer_id=7\n[ITEM1]\nnum_id=1200\nlayer_id=4\n"
        "[ITEM2]\nnum_id=3000\nlayer_id=9\n");
    ASSERT_EQ(project.GetLayerCount(), 2);
    EXPECT_EQ(project.layers[0]->items.size(), 1u);
    EXPECT_EQ(project.layers[1]->items.size(), 1u);
    EXPECT_EQ(project.layers[1]->items[0]->num_id, 1500);
    EXPECT_EQ(project.layer_id_counter, 7);
    EXPECT_EQ(project.item_id_counter, 3000) << "a discarded item still counts";
}

TEST_F(ReaderTest, HostileCountsReadOnlyWhatTheFileHolds) {
    // Only LAYER0 exists, so one layer is read, and no Multi section exists, so no groups are
    // read. The missing ITEM1 becomes a default item between ITEM0 and ITEM2, and ITEM999999 is
    // not read.
    Read(
        "[HEADER]\nlayer_count=2000000000\nmulti_count=99999\nitem_count=2147483647\n"
        "[LAYER0]\nnum_id=0\n[ITEM0]\ntype=5\n[ITEM2]\ntype=6\n[ITEM999999]\ntype=7\n");
    ASSERT_EQ(project.GetLayerCount(), 1);
    EXPECT_TRUE(project.groups.empty());
    ASSERT_EQ(project.layers[0]->items.size(), 3u) << "ITEM0, a default ITEM1, ITEM2";
    EXPECT_EQ(Item(0).type, kRectangle);
    EXPECT_EQ(Item(1).type, kPicture);
    EXPECT_EQ(Item(2).type, kEllipse);
    // A negative layer count gives no layers even though a LAYER0 section is present.
    Read("[HEADER]\nlayer_count=-5\nitem_count=3\n[LAYER0]\n[ITEM0]\n");
    EXPECT_EQ(project.GetLayerCount(), 0);
}

TEST_F(ReaderTest, ListsAndTextsOfAnyLength) {
    std::string points;
    // 2000 six-digit numbers make a pt_arr value of about 14000 characters. The text is 5000
    // characters plus an escaped line break, which reads back as a real newline.
    for (int i = 0; i < 2000; ++i)
        points += std::to_string(100000 + i) + ",";
    const std::string text(5000, 'x');
    Read(kOneItem + "type=10\npt_arr=" + points + "\ntext=" + text + "\\nend\n");
    EXPECT_EQ(Item(0).pt_arr.size(), 2000u);
    EXPECT_EQ(Item(0).pt_arr.back(), 101999);
    EXPECT_EQ(Item(0).text, text + "\nend");
}

}  // namespace
