/*
 * Tests the host-facing core API: opening a template at a view size, placing photos and exporting,
 * the reason each refused call gives, the picture cache budget, saving, and batch runs with
 * progress and cancelling. SaveCard builds a template through CProject with a headless owner and
 * writes it, so every fixture starts from a real file. All files live in one TestFolder per test,
 * which the batch tests also count.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "dez/core.h"
#include "files/picture_cache.h"
#include "files/test_folder.h"
#include "gfx/image_codec.h"
#include "gfx/pixel_drawing.h"
#include "model/headless_owner.h"
#include "model/project.h"

namespace {

// A 120 x 80 blue card with two 40 x 40 photo placeholders side by side and a text.
void SaveCard(const std::string& path) {
    // The owner's view matches the card's 120 x 80, so the rectangles below are in card pixels.
    HeadlessOwner owner;
    owner.view = {0, 0, 120, 80};
    CProject project(owner);
    project.CreateNewProject();
    project.width = 120;
    project.height = 80;
    project.init_color = RGB(0, 0, 255);
    // With no layer frame, the export test can expect plain blue background to the right of the
    // photos.
    project.CurrentLayer()->frame = false;
    for (int i = 0; i < 2; ++i) {
        CItem* photo = project.AddItem(kPhoto);
        // Placeholders cover x 0-40 and 40-80, both 40 pixels tall; rect2 is given the same
        // rectangle.
        photo->rect = photo->rect2 = {40 * i, 0, 40 * i + 40, 40};
    }
    CItem* text = project.AddItem(kText);
    text->rect = {0, 50, 120, 80};
    text->text = "hello";
    ASSERT_TRUE(project.SaveIniFile(path));
}

void SavePhoto(const std::string& path, COLORREF colour) {
    auto bitmap = Bitmap::Create(40, 40);
    FillSolidRect(*bitmap, {0, 0, 40, 40}, colour);
    ASSERT_TRUE(SaveImageFile(*bitmap, path));
}

struct CoreTest : ::testing::Test {
    TestFolder folder;
    // folder is declared first, so this path points into a folder that already exists when the
    // constructor saves the card.
    std::string card = folder.File("card.crd");
    CoreTest() { SaveCard(card); }
};

TEST_F(CoreTest, OpenReadsTheHeaderAndTheItemsAtTheViewSize) {
    dez::Template t;
    // The second Open in the message runs only if the assertion fails, to show its reason.
    ASSERT_TRUE(t.Open(card, {240, 160})) << t.Open(card, {240, 160}).error;
    EXPECT_EQ(t.header().size.width, 120);
    EXPECT_EQ(t.header().size.height, 80);
    EXPECT_EQ(t.header().background, RGB(0, 0, 255));
    EXPECT_EQ(t.header().layer_count, 1);
    // The view is twice the card, so the second placeholder, 40-80 in the card, spans 80-160 in
    // view pixels.
    EXPECT_EQ(t.view().width, 240);
    const std::vector<dez::Layer> layers = t.layers();
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0].items.size(), 3u);
    EXPECT_EQ(layers[0].items[0].kind, int(dez::ItemKind::kPhoto));
    // Stored as fractions of the view: a pixel of rounding either way.
    EXPECT_NEAR(layers[0].items[1].rect.left, 80, 1) << "geometry is in view pixels";
    EXPECT_NEAR(layers[0].items[1].rect.right, 160, 1);
    EXPECT_EQ(layers[0].items[2].kind, int(dez::ItemKind::kText));
    EXPECT_EQ(layers[0].items[2].text, "hello");

    // Reopening with no view size replaces the first open.
    ASSERT_TRUE(t.Open(card));
    EXPECT_EQ(t.view().width, 120) << "no view size: the template's own";
}

TEST_F(CoreTest, PhotosGoIntoThePlaceholdersInOrderAndExportKeepsSizeAndDpi) {
    SavePhoto(folder.File("red.png"), RGB(255, 0, 0));
    SavePhoto(folder.File("green.png"), RGB(0, 255, 0));
    dez::Template t;
    ASSERT_TRUE(t.Open(card));
    ASSERT_TRUE(t.PlacePhotos({folder.File("red.png"), folder.File("green.png")}));
    const std::string out = folder.File("card.png");
    // At 240 x 160 the card is doubled: red fills x 0-80, green fills 80-160, and blue background
    // runs from 160. The 300 dpi is written into the file.
    const dez::Status written = t.Export(out, {240, 160}, 300);
    ASSERT_TRUE(written) << written.error;
    const QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.size(), QSize(240, 160));
    EXPECT_EQ(image.pixelColor(40, 40), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(120, 40), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(200, 40), QColor(0, 0, 255));
    // Dots per metre times 0.0254 gives dots per inch.
    EXPECT_EQ(qRound(image.dotsPerMeterX() * 0.0254), 300);
}

TEST_F(CoreTest, FailuresComeBackAsReasonsAndChangeNothing) {
    SavePhoto(folder.File("p.png"), RGB(255, 0, 0));
    const std::string photo = folder.File("p.png");
    dez::Template closed;
    // An unopened Template refuses to export with a fixed message, and a failed open names the
    // missing file in its error.
    EXPECT_EQ(closed.Export(folder.File("x.png")).error, "no template is open");
    EXPECT_FALSE(closed.Open(folder.File("none.crd")));
    EXPECT_NE(closed.Open(folder.File("none.crd")).error.find("none.crd"), std::string::npos);
    EXPECT_FALSE(closed.IsOpen());

    dez::Template t;
    ASSERT_TRUE(t.Open(card));
    struct Case {
        dez::Status status;
        std::string part;
    };
    // Every call is made on an open template and must fail: mode 2 on open, three photos for two
    // placeholders, an unreadable photo, layer 1 of a single layer, a .jpeg extension, a missing
    // folder, a negative size, and saving into a missing folder.
    const Case cases[] = {
        {t.Open(card, {}, 2), "mode must be 0"},
        {t.PlacePhotos({photo, photo, photo}), "3 photos given, but the layer has 2"},
        {t.PlacePhotos({folder.File("gone.png")}), "cannot read photo"},
        {t.SetActiveLayer(1), "the template has 1 layers"},
        {t.Export(folder.File("out.jpeg")), "unknown image format"},
        {t.Export(folder.File("no/dir/out.png")), "no/dir/out.png"},
        {t.Export(folder.File("out.png"), {-1, 5}), "negative"},
        {t.Save(folder.File("no/dir/c.crd")), "no/dir"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.status);
        EXPECT_NE(c.status.error.find(c.part), std::string::npos) << c.status.error;
    }
    EXPECT_TRUE(t.IsOpen()) << "a refused open keeps the open template";
    EXPECT_TRUE(t.layers()[0].items[0].file.empty()) << "a refused placement places nothing";
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.png")));
}

TEST(PictureMemory, TheHostSetsTheBudgetAndCanGoBackToTheDefault) {
    const std::size_t start = PictureCacheBudget();
    // The budget is given in megabytes, so 3 becomes 3 << 20 bytes. 0 is kept as zero, and -1
    // restores the value found at the start.
    dez::SetPictureCacheBudget(3);
    EXPECT_EQ(PictureCacheBudget(), std::size_t(3) << 20);
    dez::SetPictureCacheBudget(0);
    EXPECT_EQ(PictureCacheBudget(), 0u);
    dez::SetPictureCacheBudget(-1);
    EXPECT_EQ(PictureCacheBudget(), start);
}

TEST_F(CoreTest, SaveAndSaveAllWriteTemplatesThatOpenAgain) {
    dez::Template t;
    ASSERT_TRUE(t.Open(card));
    const std::string copy = folder.File("copy.crd");
    ASSERT_TRUE(t.Save(copy));
    const dez::Status all = t.SaveAll(folder.File("all.crd"));
    ASSERT_TRUE(all) << all.error;
    // SaveAll writes into a folder named after the file plus _all: all.crd goes to
    // all_all/all.crd.
    for (const std::string& file : {copy, folder.File("all_all/all.crd")}) {
        dez::Template again;
        ASSERT_TRUE(again.Open(file)) << file;
        EXPECT_EQ(again.layers()[0].items.size(), 3u) << file;
    }
}

struct BatchTest : CoreTest {
    // Base members are built first, so folder already exists when these paths are made.
    std::string source = folder.File("in");
    std::string destination = folder.File("out");
    BatchTest() {
        std::filesystem::create_directory(source);
        std::filesystem::create_directory(destination);
        // The tests below expect these three photos to give three results named new_a.png,
        // new_b.png and new_c.png.
        for (const char* name : {"a.png", "b.png", "c.png"})
            SavePhoto(source + "/" + name, RGB(255, 0, 0));
    }
    dez::BatchJob Job() const {
        dez::BatchJob job;
        job.template_file = card;
        job.source = source;
        job.destination = destination;
        job.format = "png";
        return job;
    }
};

TEST_F(BatchTest, WritesOneResultPerGroupAndReportsEach) {
    std::vector<int> done;
    const dez::BatchResult result = dez::RunBatch(Job(), [&](const dez::BatchProgress& p) {
        done.push_back(p.done);
        EXPECT_EQ(p.total, 3);
        return true;
    });
    ASSERT_TRUE(result.status) << result.status.error;
    EXPECT_EQ(result.written, 3);
    EXPECT_FALSE(result.cancelled);
    // After each group, done holds the number of photos handled so far: 1, 2, 3.
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
    for (const char* name : {"new_a.png", "new_b.png", "new_c.png"})
        EXPECT_EQ(QImage(QString::fromStdString(destination + "/" + name)).size(), QSize(120, 80))
            << name;
}

TEST_F(BatchTest, TheCallbackCancelsBetweenResults) {
    // Answering false after the first group stops the run with one result written out of three
    // planned.
    const dez::BatchResult result = dez::RunBatch(Job(), [](const dez::BatchProgress&) {
        return false;
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.groups, 3);
    // The folder still holds only card.crd, in and out.
    EXPECT_EQ(folder.EntryCount(), 3u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(destination), {}), 1);
}

TEST_F(BatchTest, ABadJobIsRefusedBeforeAnythingIsWritten) {
    // Each case changes one field of a good job and returns the error of the run.
    const auto with = [&](auto change) {
        dez::BatchJob job = Job();
        change(job);
        return dez::RunBatch(job).status.error;
    };
    EXPECT_NE(with([](dez::BatchJob& j) { j.source += "/none"; }).find("source folder"),
              std::string::npos);
    EXPECT_NE(with([](dez::BatchJob& j) { j.format = "webp"; }).find("webp"), std::string::npos);
    EXPECT_NE(with([](dez::BatchJob& j) { j.per_group = 0; }).find("at least 1"),
              std::string::npos);
    EXPECT_NE(with([&](dez::BatchJob& j) { j.template_file = folder.File("x.crd"); }).find("x.crd"),
              std::string::npos);
    // None of the refused jobs wrote anything to the destination.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(destination), {}), 0);
}

}  // namespace
