/*
 * Tests exporting a project to image files through SaveImage and WriteBatchResult. Each test
 * decodes the written files to check their size and colours, how errors are reported, and that no
 * partial file remains. The fixture's 160 x 100 view matches the 160 x 100 template, on a blue
 * background with no layer border. View and output coordinates therefore coincide at the
 * template's own size.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/test_folder.h"
#include "gfx/image_codec.h"
#include "gfx/pixel_drawing.h"
#include "model/headless_owner.h"
#include "model/project.h"

namespace {

std::unique_ptr<Bitmap> Solid(std::int32_t w, std::int32_t h, COLORREF colour) {
    auto bitmap = Bitmap::Create(w, h);
    FillSolidRect(*bitmap, {0, 0, w, h}, colour);
    return bitmap;
}

// Alpha is dropped so that pixels compare with RGB colours.
COLORREF Colour(const Bitmap& image, std::int32_t x, std::int32_t y) {
    const Argb c = image.PixelAt(x, y);
    return RGB(ArgbRed(c), ArgbGreen(c), ArgbBlue(c));
}

struct ExportTest : ::testing::Test {
    TestFolder folder;
    HeadlessOwner owner;
    CProject project{owner};

    ExportTest() {
        // The view equals the template size, so at a 0 x 0 request items land at their own
        // coordinates.
        owner.view = {0, 0, 160, 100};
        owner.app_folder = folder.path().string();
        project.CreateNewProject();
        project.width = 160;
        project.height = 100;
        project.init_color = RGB(0, 0, 255);
        project.CurrentLayer()->frame = false;
    }

    // A picture item showing one colour, its picture already loaded.
    CItem& AddPicture(RECT rect, COLORREF colour) {
        // The solid 16 x 16 bitmap is set directly as the item's picture, with no file to load.
        CItem& item = *project.AddItem(kPicture);
        item.image_file.clear();
        item.reload_picture = false;
        item.rect = rect;
        item.picture = Solid(16, 16, colour);
        return item;
    }
};

TEST_F(ExportTest, EveryFormatIsWrittenAtTheTemplatesProportions) {
    AddPicture({0, 0, 80, 50}, RGB(255, 0, 0));
    for (const char* name :
         {"a.bmp", "a.jpg", "a.spt", "a.png", "a.gif", "a.tif", "a.ico", "a.PNG"}) {
        const std::string path = folder.File(name);
        std::string error;
        // An 80 x 60 request against the 160 x 100 landscape template keeps the width: 80 / 1.6 =
        // 50 rows.
        ASSERT_TRUE(project.SaveImage(path, 80, 60, {}, &error)) << name << ": " << error;
        const auto image = DecodeImageFile(path);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->Width(), 80) << name;
        EXPECT_EQ(image->Height(), 50) << name;
        // The picture halves to 0..40 by 0..25, so 10, 10 is red and 70, 40 is background;
        // thresholds allow for lossy formats.
        const COLORREF item = Colour(*image, 10, 10);
        const COLORREF background = Colour(*image, 70, 40);
        EXPECT_GT(GetRValue(item), 200) << name;
        EXPECT_GT(GetBValue(background), 200) << name;
    }
    EXPECT_EQ(project.exporting, nullptr);
}

TEST_F(ExportTest, ItemsAreScaledForTheOutputAndPutBackAfterwards) {
    CItem& picture = AddPicture({0, 0, 80, 50}, RGB(255, 0, 0));
    CItem& text = *project.AddItem(kText);
    text.rect = {0, 60, 160, 100};
    text.font_height = 12;
    CItem& line = *project.AddItem(kLine);
    line.pt_arr = {0, 99, 159, 99};
    line.text_color = RGB(0, 255, 0);
    const std::string path = folder.File("big.png");
    // Twice the view size: the picture grows to 160 x 100, so 158, 98 is red and 162, 102 is the
    // background.
    ASSERT_TRUE(project.SaveImage(path, 320, 0 + 200));
    const auto image = DecodeImageFile(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Colour(*image, 158, 98), RGB(255, 0, 0));
    EXPECT_EQ(Colour(*image, 162, 102), RGB(0, 0, 255));
    EXPECT_GT(GetGValue(Colour(*image, 300, 197)), 200);  // the line moved with the output
    // After the export, every rescaled field is back at its view value.
    EXPECT_EQ(picture.rect, (RECT{0, 0, 80, 50}));
    EXPECT_EQ(text.font_height, 12);
    EXPECT_EQ(line.pt_arr, (std::vector<std::int32_t>{0, 99, 159, 99}));
    EXPECT_TRUE(picture.rerender);
    EXPECT_EQ(project.SelectedCount(), 0);
}

TEST_F(ExportTest, OnlyTheActiveLayerAndItsBorderAreExported) {
    AddPicture({0, 0, 160, 100}, RGB(255, 0, 0));
    project.AddNewLayer();
    // The new layer is the active one, so the first layer's red picture must not appear.
    AddPicture({0, 0, 160, 100}, RGB(0, 255, 0));
    CLayer& layer = *project.CurrentLayer();
    layer.frame = true;
    layer.frame_type = kSolidBorder;
    layer.frame_width = 8;
    layer.frame_col = RGB(255, 255, 0);
    const std::string path = folder.File("layer.png");
    ASSERT_TRUE(project.SaveImage(path, 0, 0));
    const auto image = DecodeImageFile(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Colour(*image, 80, 50), RGB(0, 255, 0));
    // The 8-pixel yellow border covers opposite corners over the green picture.
    EXPECT_EQ(Colour(*image, 1, 1), RGB(255, 255, 0));
    EXPECT_EQ(Colour(*image, 158, 98), RGB(255, 255, 0));
}

TEST_F(ExportTest, FailuresAreReportedAndLeaveNoFile) {
    CItem& picture = AddPicture({0, 0, 80, 50}, RGB(255, 0, 0));
    picture.selected = true;
    struct Case {
        std::string path;
        std::int32_t w, h;
        const char* reason;
    };
    // The jpeg and tiff spellings are not accepted extensions; the missing folder fails at the
    // write, and its empty reason matches any message.
    const std::vector<Case> cases{
        {folder.File("a.jpeg"), 80, 60, "format"},
        {folder.File("a.tiff"), 80, 60, "format"},
        {folder.File("missing/a.png"), 80, 60, ""},
        {folder.File("huge.png"), 100000, 100000, "limit"},
        {folder.File("negative.png"), -1, 10, "negative"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(project.SaveImage(c.path, c.w, c.h, {}, &error)) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // No file and no leftover temporary entry may remain after any failure.
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.path;
    }
    EXPECT_EQ(folder.EntryCount(), 0u);
    // SaveImage clears the selection before its first check, so it is cleared even though every
    // case fails.
    EXPECT_FALSE(picture.selected);
    EXPECT_EQ(project.exporting, nullptr);
}

TEST_F(ExportTest, BatchResultsAreRenderedByTheExport) {
    AddPicture({0, 0, 80, 50}, RGB(255, 0, 0));
    BatchContext context;
    context.export_context.dpi = 200;
    std::string reason;
    // A dpi of 200 leaves the pixel size alone: the image still has the template's 160 x 100
    // pixels.
    ASSERT_TRUE(project.WriteBatchResult(folder.File("new_a"), 10, context, reason)) << reason;
    const auto image = DecodeImageFile(folder.File("new_a.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 160);
    EXPECT_EQ(image->Height(), 100);
    EXPECT_EQ(Colour(*image, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(Colour(*image, 120, 80), RGB(0, 0, 255));
    // The batch writes a .crd file beside the png, and nothing else.
    EXPECT_TRUE(std::filesystem::exists(folder.File("new_a.crd")));
    EXPECT_EQ(folder.EntryCount(), 2u) << "no temporary file is left";

    EXPECT_FALSE(project.WriteBatchResult(folder.File("missing/new_b"), 4, context, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST_F(ExportTest, TemplateOfHeightZeroUsesTheRequestedSize) {
    // A zero height gives the template no proportions, so 64 x 48 is used as asked, and a 0 x 0
    // request gets no size.
    project.height = 0;
    const std::string path = folder.File("zero.png");
    ASSERT_TRUE(project.SaveImage(path, 64, 48));
    const auto image = DecodeImageFile(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 64);
    EXPECT_EQ(image->Height(), 48);
    EXPECT_FALSE(project.SaveImage(folder.File("none.png"), 0, 0));
}

}  // namespace
