/*
 * Checks that a template saved by one project and opened by another keeps its entries, with its
 * geometry rescaled to the reader's view. It also checks the history, file name and size event
 * that opening leaves behind. Further tests show that a missing file, a failed save or another
 * file key leaves both the project and the file as they were. The rest cover plain and GBK files
 * being read, a plain one being rewritten in container form, and photos being handed on by a
 * template switch in use mode. The fixture gives each test a fresh folder plus a writer and a
 * reader project, each with its own headless owner, so views, size events and messages stay apart.
 */
#include <gtest/gtest.h>

#include "files/file_key.h"
#include "files/project_codec.h"
#include "files/scrambled_container.h"
#include "files/test_folder.h"
#include "model/headless_owner.h"
#include "model/project.h"

namespace {

// Members are built in declaration order. The folder must exist before `file` names a path in it,
// and each owner before the project that is given it, so reordering them would hand over an
// unbuilt object.
struct ProjectFileTest : ::testing::Test {
    TestFolder folder;
    std::string file = folder.File("card.crd");
    HeadlessOwner owner;
    CProject project{owner};
    HeadlessOwner reader_owner;
    CProject reader{reader_owner};

    // Both views start at 500 x 400, so writer and reader share one fraction base until a test
    // gives the reader another size.
    void SetUp() override {
        owner.view = {0, 0, 500, 400};
        reader_owner.view = owner.view;
    }
};

// A template with one of most kinds, values chosen to survive the fractions exactly.
void BuildTemplate(CProject& project) {
    // Coordinates such as 10 of 500 and 20 of 400, and the height 40 of 400, are short decimal
    // fractions of the 500 x 400 view, so the round trip can be checked for exact equality.
    project.CreateNewProject();
    project.width = 1800;
    project.height = 1200;
    project.init_color = 0x123456;
    CItem* text = project.AddItem(kText);
    text->rect = {10, 20, 110, 60};
    // The line break and the backslash check that text is escaped on save and restored by
    // UnescapeText on reading.
    text->text = "第一行\r\n second \\ line";
    text->font_height = 40;
    text->cu = true;
    CItem* fixed = project.AddItem(kText);
    // The reader treats a stored font height above 1 as pixels, so 17 stays 17 at any view size.
    fixed->scale_font = false;
    fixed->font_height = 17;
    CItem* photo = project.AddItem(kPhoto);
    photo->rect = {100, 100, 300, 200};
    photo->image_file = "/photos/相片.jpg";
    photo->brightness = 120;
    CItem* curve = project.AddItem(kCurve);
    curve->pt_arr = {5, 6, 70, 80, 90, 10};
    // The rectangle is the points' bounding box because the reader maps the points onto the stored
    // rectangle's fractions.
    curve->rect = PointsBoundingBox(curve->pt_arr);
    curve->tension = 0.5f;
    curve->text_color = 0x0000FF;
    CItem* arc = project.AddItem(kArc);
    arc->rect = {50, 50, 150, 150};
    arc->from_arc = 30;
    arc->to_arc = 200;
    auto group = std::make_unique<CMultiPhoto>();
    group->col = 2;
    group->row = 1;
    group->rect = {0, 0, 500, 400};
    group->item_array = {std::uint32_t(photo->num_id)};
    project.groups.push_back(std::move(group));
}

TEST_F(ProjectFileTest, RoundTripAtTheSameViewSize) {
    BuildTemplate(project);
    std::string error;
    ASSERT_TRUE(project.SaveIniFile(file, &error)) << error;
    // The saved file is in container form, which the reader must unscramble with the current file
    // key.
    EXPECT_TRUE(HasContainerMarker(TestFolder::Read(file)));
    ASSERT_TRUE(reader.OpenProject(file, &error)) << error;

    EXPECT_EQ(reader.width, 1800);
    EXPECT_EQ(reader.height, 1200);
    EXPECT_EQ(reader.init_color, 0x123456u);
    ASSERT_EQ(reader.GetLayerCount(), 1);
    const auto& items = reader.layers[0]->items;
    const auto& originals = project.layers[0]->items;
    ASSERT_EQ(items.size(), originals.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->num_id, originals[i]->num_id);
        EXPECT_EQ(items[i]->type, originals[i]->type);
        EXPECT_EQ(items[i]->rect, originals[i]->rect) << "item " << i;
        EXPECT_EQ(items[i]->pt_arr, originals[i]->pt_arr);
    }
    EXPECT_EQ(items[0]->text, "第一行\r\n second \\ line");
    EXPECT_TRUE(items[0]->scale_font);
    EXPECT_EQ(items[0]->font_height, 40);
    EXPECT_TRUE(items[0]->cu);
    EXPECT_FALSE(items[1]->scale_font);
    EXPECT_EQ(items[1]->font_height, 17);
    EXPECT_EQ(items[2]->image_file, "/photos/相片.jpg");
    EXPECT_EQ(items[2]->rect2, items[2]->rect) << "design mode stores rect for rect2";
    EXPECT_EQ(items[2]->brightness, 120);
    EXPECT_FLOAT_EQ(items[3]->tension, 0.5f);
    EXPECT_EQ(items[3]->text_color, 0x0000FFu);
    EXPECT_EQ(items[4]->to_arc, 200);
    ASSERT_EQ(reader.groups.size(), 1u);
    EXPECT_EQ(reader.groups[0]->rect, (RECT{0, 0, 500, 400}));
    EXPECT_EQ(reader.groups[0]->item_array, project.groups[0]->item_array);
    // The snapshot after opening copied every item with a new id.
    EXPECT_EQ(reader.item_id_counter, items.back()->num_id + std::int32_t(items.size()));
}

TEST_F(ProjectFileTest, RoundTripAtADoubledViewSize) {
    BuildTemplate(project);
    ASSERT_TRUE(project.SaveIniFile(file));
    // Doubling the reader's view doubles the base. The rect {10,20,110,60} reads as
    // {20,40,220,120}, and the scaled height 40, a tenth of the 400 view, becomes a tenth of 800 =
    // 80.
    reader_owner.view = {0, 0, 1000, 800};
    ASSERT_TRUE(reader.OpenProject(file));
    const auto& items = reader.layers[0]->items;
    const auto& originals = project.layers[0]->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const RECT& r = originals[i]->rect;
        EXPECT_EQ(items[i]->rect, (RECT{2 * r.left, 2 * r.top, 2 * r.right, 2 * r.bottom}));
        std::vector<std::int32_t> doubled = originals[i]->pt_arr;
        for (std::int32_t& v : doubled)
            v *= 2;
        EXPECT_EQ(items[i]->pt_arr, doubled) << "points go with their rectangle";
    }
    EXPECT_EQ(items[0]->font_height, 80);
    EXPECT_EQ(items[1]->font_height, 17) << "unscaled heights stay";
    EXPECT_EQ(reader.groups[0]->rect, (RECT{0, 0, 1000, 800}));
}

TEST_F(ProjectFileTest, PointShapesFollowTheirRectangleAtEveryViewSize) {
    project.CreateNewProject();
    CItem* polygon = project.AddItem(kPolygon);
    // The triangle's box is {40,30,460,370}. The views below shrink it, enlarge it and stretch it
    // unevenly (333 x 777).
    polygon->pt_arr = {40, 30, 460, 50, 250, 370};
    polygon->rect = PointsBoundingBox(polygon->pt_arr);
    ASSERT_TRUE(project.SaveIniFile(file));
    const std::vector<std::int32_t> stored = polygon->pt_arr;

    for (const RECT view : {RECT{0, 0, 250, 200}, RECT{0, 0, 640, 480}, RECT{0, 0, 1000, 800},
                            RECT{0, 0, 333, 777}}) {
        reader_owner.view = view;
        ASSERT_TRUE(reader.OpenProject(file));
        const CItem& read = *reader.layers[0]->items[0];
        const RECT box = PointsBoundingBox(read.pt_arr);
        for (const auto& [got, want] : {std::pair{box.left, read.rect.left}, {box.top, read.rect.top},
                                       {box.right, read.rect.right}, {box.bottom, read.rect.bottom}})
            EXPECT_NEAR(got, want, 1) << "view " << view.right << "x" << view.bottom;
        // Saved at this view and opened at the first one, the points come back.
        const std::string resaved = folder.File("resaved.crd");
        ASSERT_TRUE(reader.SaveIniFile(resaved));
        HeadlessOwner back_owner;
        back_owner.view = owner.view;
        CProject back(back_owner);
        ASSERT_TRUE(back.OpenProject(resaved));
        const std::vector<std::int32_t>& again = back.layers[0]->items[0]->pt_arr;
        ASSERT_EQ(again.size(), stored.size());
        // A tolerance of 2 allows a pixel to be lost on each of the two reads, since positions are
        // truncated.
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_NEAR(again[i], stored[i], 2) << "value " << i << ", view " << view.right;
    }
}

TEST_F(ProjectFileTest, PositionsAreTruncatedNotRounded) {
    // With both views 300 x 300, 100 is a third of the view. Expecting 99 rather than 100 shows
    // that the reader drops the fractional part instead of rounding.
    owner.view = reader_owner.view = {0, 0, 300, 300};
    project.CreateNewProject();
    project.AddItem(kPicture)->rect = {100, 100, 250, 250};
    ASSERT_TRUE(project.SaveIniFile(file));
    ASSERT_TRUE(reader.OpenProject(file));
    EXPECT_EQ(reader.layers[0]->items[0]->rect, (RECT{99, 99, 249, 249}));
}

TEST_F(ProjectFileTest, OpeningTakesASnapshotAndSavingClearsTheHistory) {
    BuildTemplate(project);
    // The snapshot sets the writer's modify flag to 1, so the save can be seen clearing it to 0.
    project.TakeSnapshot();
    ASSERT_TRUE(project.SaveIniFile(file));
    EXPECT_EQ(project.GetModifyFlag(), 0);
    ASSERT_TRUE(reader.OpenProject(file));
    // OpenProject's own TakeSnapshot leaves the reader at modify flag 1 and undo position 0.
    EXPECT_EQ(reader.GetModifyFlag(), 1);
    EXPECT_EQ(reader.undo_position, 0);
    EXPECT_EQ(reader.active_layer, 0);
    EXPECT_EQ(reader.project_file, file);
    // ProfileToProject fires exactly one size event, with the header's 1800 x 1200.
    EXPECT_EQ(reader_owner.size_events, (std::vector<std::pair<int, int>>{{1800, 1200}}));

    reader.CloseProject();
    EXPECT_EQ(reader.GetLayerCount(), 0);
    EXPECT_EQ(reader.project_file, "");
    EXPECT_EQ(reader.GetModifyFlag(), 0);
}

TEST_F(ProjectFileTest, AMissingFileIsNotOpened) {
    // The reader holds a project and a file name first, so the test can show that a failed open
    // leaves both in place.
    BuildTemplate(reader);
    reader.project_file = file;
    std::string error;
    EXPECT_FALSE(reader.OpenProject(folder.File("none.crd"), &error));
    // The message uses the reader's default strings. Its detail is the system's reason, after
    // ReadFailure has removed the reader's own "cannot read PATH: " prefix.
    EXPECT_EQ(error, "无法打开模板 \"" + folder.File("none.crd") +
                         "\": 文件无法读取 (No such file or directory)");
    EXPECT_EQ(reader.GetLayerCount(), 1);
    EXPECT_EQ(reader.project_file, file);
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.crd")));
}

TEST_F(ProjectFileTest, AFailedSaveKeepsTheOldFileAndTheHistory) {
    BuildTemplate(project);
    ASSERT_TRUE(project.SaveIniFile(file));
    const std::string saved = TestFolder::Read(file);
    project.TakeSnapshot();
    std::string error;
    // A save into a missing folder fails, names the path and keeps the history, so the modify flag
    // stays 1.
    EXPECT_FALSE(project.SaveIniFile(folder.File("no/such/folder.crd"), &error));
    EXPECT_NE(error.find("no/such/folder.crd"), std::string::npos) << error;
    EXPECT_EQ(project.GetModifyFlag(), 1);

    ::setenv("DEZ_FILE_KEY", "", 1);
    // With the file key variable set but empty, the save is refused and the old file's bytes stay.
    // The variable is removed straight after so that later tests use the normal key.
    EXPECT_FALSE(project.SaveIniFile(file, &error));
    ::unsetenv("DEZ_FILE_KEY");
    EXPECT_EQ(error, "DEZ_FILE_KEY: the file key is empty");
    EXPECT_EQ(TestFolder::Read(file), saved);
}

TEST_F(ProjectFileTest, AnotherKeyIsRefusedInTheProjectsLanguage) {
    // The table holds only the two strings the message needs, showing that both parts come from
    // the reader's table.
    const StringTable english({{IDS_CANNOT_OPEN, "Cannot open the template"},
                               {IDS_WRONG_FILE_KEY, "it is scrambled with another file key"}});
    BuildTemplate(project);
    // The writer scrambles with a host key. The key is then reset, so the reader opens with the
    // key it has without one, which cannot unscramble the file.
    ASSERT_TRUE(SetHostFileKey("another key"));
    ASSERT_TRUE(project.SaveIniFile(file));
    SetHostFileKey(std::nullopt);
    const std::string saved = TestFolder::Read(file);
    std::string error;
    reader.strings = &english;
    EXPECT_FALSE(reader.OpenProject(file, &error));
    EXPECT_EQ(error,
              "Cannot open the template \"" + file + "\": it is scrambled with another file key");
    // The refusal comes before anything is touched: the reader is still empty at its initial
    // width, and the file is not rewritten.
    EXPECT_EQ(reader.GetLayerCount(), 0);
    EXPECT_EQ(reader.width, 1024);
    EXPECT_EQ(TestFolder::Read(file), saved);
}

TEST_F(ProjectFileTest, APlainFileIsReadAndLeftInContainerForm) {
    // A plain, unscrambled file with a byte order mark, CRLF lines and one text item on layer 0.
    const std::string plain =
        "\xEF\xBB\xBF[HEADER]\r\nlayer_count=1\r\nitem_count=1\r\nwidth=640\r\n"
        "[LAYER0]\r\nnum_id=0\r\n[ITEM0]\r\ntype=2\r\ntext=\xE4\xBD\xA0\r\n";
    TestFolder::Write(file, plain);
    ASSERT_TRUE(reader.OpenProject(file));
    EXPECT_EQ(reader.layers[0]->items[0]->text, "你");
    const std::string after = TestFolder::Read(file);
    // Opening rewrote the file in container form. Unscrambling it with the default key gives back
    // the original bytes exactly, mark included.
    ASSERT_TRUE(HasContainerMarker(after));
    std::string back;
    UnscrambleBytes(after, kDefaultFileKey, back);
    EXPECT_EQ(back, plain);

    // A legacy file in the GBK code page.
    TestFolder::Write(file,
                      "[HEADER]\r\nlayer_count=1\r\nitem_count=1\r\n[LAYER0]\r\n"
                      "[ITEM0]\r\ntype=2\r\nface_name=\xBA\xDA\xCC\xE5\r\n");
    // A file without the mark is read as GBK, as the face name shows.
    ASSERT_TRUE(reader.OpenProject(file));
    EXPECT_EQ(reader.layers[0]->items[0]->face_name, "黑体");
}

// Use mode: photos in P1 (bottom), P2, P3 (top); the new template has two placeholders.
TEST_F(ProjectFileTest, SwitchTemplateHandsThePhotosOnFromTheTop) {
    // The new template holds a picture and two photo placeholders.
    const std::string next = folder.File("next.crd");
    project.CreateNewProject();
    project.AddItem(kPicture);
    project.AddItem(kPhoto);
    project.AddItem(kPhoto);
    ASSERT_TRUE(project.SaveIniFile(next));

    CProject& used = reader;
    used.mode = kUseMode;
    used.CreateNewProject();
    // The photo files must exist, because SwitchTemplate hands on only photos whose file is found.
    for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"}) {
        TestFolder::Write(folder.File(name), "x");
        used.AddItem(kPhoto)->image_file = folder.File(name);
    }
    used.project_file = file;
    used.TakeSnapshot();

    EXPECT_TRUE(used.SwitchTemplate(file));
    EXPECT_EQ(used.layers[0]->items.size(), 3u) << "the same path does nothing";

    // SwitchTemplate pops items from the top, collecting p3, p2, p1 in that order. The reader
    // gives the first two to the placeholders in file order and then clears the list, so p1 is
    // dropped and items 1 and 2 get p3 and p2.
    ASSERT_TRUE(used.SwitchTemplate(next));
    const auto& items = used.layers[0]->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->type, kPicture);
    EXPECT_EQ(items[1]->image_file, folder.File("p3.jpg"));
    EXPECT_EQ(items[2]->image_file, folder.File("p2.jpg"));
    EXPECT_TRUE(used.used_photos.empty());
    EXPECT_EQ(used.project_file, next);
    EXPECT_EQ(used.GetModifyFlag(), 0);
    EXPECT_EQ(reader_owner.messages, std::vector<std::string>{}) << "a design-mode template";
    // The counters stay above the ids in use, so a new layer gets a fresh id.
    used.AddNewLayer();
    // The switch resets the layer id counter to -1 and then raises it to the kept layer's id, so
    // the new layer is numbered 1.
    EXPECT_EQ(used.layers.back()->num_id, 1);
}

}  // namespace
