// The control's print production: the lowest effective resolution, the badge on a photo too
// small for sharp print, and printing several cards to a sheet through the preview.
#include <gtest/gtest.h>
#include <QDir>
#include <QImage>

#include "control/div_ivuv.h"
#include "files/test_folder.h"
#include "gfx/image_codec.h"
#include "gfx/pixel_drawing.h"

namespace {

// Stands in for the preview window and loads each image while it is shown, because the temporary
// file is removed once the preview call returns.
struct PreviewImages : ProjectWindows {
    std::vector<QImage> shown;
    void ShowPreview(const std::string& image_path, bool) override {
        shown.push_back(QImage(QString::fromStdString(image_path)));
    }
};

struct PrintQuality : ::testing::Test {
    TestFolder folder;
    CDivIvuv control;
    PreviewImages windows;

    // A 600 x 400 card printed at 6x4 in with one 200 x 200 placeholder: 2 in on paper.
    void SetUp() override {
        control.SetWindows(&windows);
        control.resize(600, 400);
        QString unused;
        control.CreateNewProject(unused);
        CProject& project = control.Project();
        project.width = 600;
        project.height = 400;
        project.print_size = {6, 4, LengthUnit::kInch};
        project.print_dpi = 300;
        project.mode = kUseMode;
        CItem* photo = project.AddItem(kPhoto);
        photo->rect = photo->rect2 = {350, 50, 550, 250};
    }
    void TearDown() override { control.SetWindows(nullptr); }
    // Writes a solid green photo `side` pixels square and puts it in the placeholder, the last
    // item. reload_picture makes the next query or paint load it. The dpi comes out as side / 2,
    // so 100 gives 50 and 1000 gives 500.
    void Place(int side) {
        const std::string path = folder.File("photo" + std::to_string(side) + ".png");
        auto bitmap = Bitmap::Create(side, side);
        FillSolidRect(*bitmap, {0, 0, side, side}, RGB(0, 200, 0));
        ASSERT_TRUE(SaveImageFile(*bitmap, path));
        CItem& photo = *control.Project().CurrentLayer()->items.back();
        photo.image_file = path;
        photo.rect2 = photo.rect;
        photo.reload_picture = true;
    }
    QColor BadgePixel() {
        const QImage view = control.grab().toImage();
        // The point (536, 60) lies inside the badge circle, whose centre is (540, 60) and radius
        // 7, but 4 pixels left of centre, off the glyph.
        return view.pixelColor(550 - 3 - 7 - 4, 50 + 3 + 7);  // beside the "!"
    }
};

TEST_F(PrintQuality, SmallPhotosAreReportedAndMarkedLargeOnesAreNot) {
    EXPECT_EQ(control.GetLowestEffectiveDpi(), 0) << "no photo placed";
    Place(100);
    // 100 pixels over 2 in is 50 dpi, low enough to draw the orange badge.
    EXPECT_EQ(control.GetLowestEffectiveDpi(), 50);
    const QColor badge = BadgePixel();
    EXPECT_GT(badge.red(), 200) << "an orange badge";
    EXPECT_LT(badge.blue(), 60);

    // 1000 pixels over 2 in is 500 dpi, so the badge disappears and the green photo shows at that
    // point.
    Place(1000);
    EXPECT_EQ(control.GetLowestEffectiveDpi(), 500);
    EXPECT_GT(BadgePixel().green(), 150) << "the photo, no badge";
    EXPECT_LT(BadgePixel().red(), 60);
}

TEST_F(PrintQuality, ASheetIsPrintedAndPreviewedInPlaceOfOneCard) {
    QString paper = QStringLiteral("A4");
    // No fixed number of copies, and crop marks on; from now on the sheet replaces the single card
    // in the preview.
    EXPECT_TRUE(control.SetPrintSheet(paper, 0, 1));
    EXPECT_TRUE(control.PrintPreview());
    // The preview shows the paper's proportions, with two 6x4 in cards laid on it.
    ASSERT_EQ(windows.shown.size(), 1u);
    const QImage sheet = windows.shown[0];
    ASSERT_FALSE(sheet.isNull());
    // A4 is 210 x 297 mm, so the picture's height-to-width ratio is about 1.414.
    EXPECT_NEAR(double(sheet.height()) / sheet.width(), 297.0 / 210.0, 0.01);
    EXPECT_EQ(sheet.pixelColor(2, 2), QColor(Qt::white)) << "the paper";
    // A point in the upper part, left of centre, must fall on a card rather than bare paper.
    EXPECT_NE(sheet.pixelColor(sheet.width() / 2 - 10, sheet.height() / 4), QColor(Qt::white));
    EXPECT_EQ(control.Project().width, 600) << "the template is left as it was";

    QString none;
    // An empty paper name clears the sheet, so the preview shows the 600 x 400 card alone,
    // unchanged because it fits the screen.
    control.SetPrintSheet(none, 0, 0);
    control.PrintPreview();
    ASSERT_EQ(windows.shown.size(), 2u);
    EXPECT_EQ(windows.shown[1].size(), QSize(600, 400));
}

}  // namespace
