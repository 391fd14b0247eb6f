// The previews: the template exported fitted to the screen into a temporary file that is gone
// when the preview closes.
#include "control/preview_size.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>

#include "control/div_ivuv.h"

TEST(PreviewSize, FitsLargeTemplatesToTheScreenKeepingProportions) {
    const struct {
        int w, h, sw, sh, expected_w, expected_h;
    } cases[] = {
        {800, 600, 1024, 740, 800, 600},     // fits: unchanged
        {3000, 1000, 1024, 740, 1024, 341},  // wide: limited by the width
        {1000, 3000, 1024, 740, 246, 740},   // tall: limited by the height
        {1024, 740, 1024, 740, 1024, 740},   // exactly the screen
        {0, 600, 1024, 740, 0, 600},         // impossible sizes pass through
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewSize(c.w, c.h, c.sw, c.sh), std::make_pair(c.expected_w, c.expected_h))
            << c.w << "x" << c.h;
}

namespace {

// Records each preview the control shows: the picture as it was then, and the hint.
struct RecordingWindows : ProjectWindows {
    struct Shown {
        std::string path;
        QSize picture;
        bool hint;
    };
    std::vector<Shown> shown;
    void ShowPreview(const std::string& image_path, bool show_hint) override {
        shown.push_back({image_path, QImage(QString::fromStdString(image_path)).size(), show_hint});
    }
};

}  // namespace

TEST(Preview, ShowsTheTemplateFittedToTheScreenFromAPrivateFileRemovedAfterwards) {
    CDivIvuv control;
    RecordingWindows windows;
    control.SetWindows(&windows);
    control.resize(300, 100);
    QString unused;
    control.CreateNewProject(unused);
    control.Project().width = 3000;
    control.Project().height = 1000;

    EXPECT_TRUE(control.FullScreenPreview());
    EXPECT_TRUE(control.PrintPreview());
    ASSERT_EQ(windows.shown.size(), 2u);
    const QSize screen = PreviewScreenSize();
    const auto [width, height] = PreviewSize(3000, 1000, screen.width(), screen.height());
    ASSERT_LT(width, 3000);  // the screen is smaller than the template
    for (const RecordingWindows::Shown& shown : windows.shown) {
        EXPECT_EQ(shown.picture, QSize(width, height));
        EXPECT_TRUE(QString::fromStdString(shown.path).startsWith(QDir::tempPath()));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(shown.path)));
    }
    EXPECT_TRUE(windows.shown[0].hint);   // FullScreenPreview
    EXPECT_FALSE(windows.shown[1].hint);  // PrintPreview
    control.SetWindows(nullptr);
}
