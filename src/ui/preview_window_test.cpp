/*
 * Checks the preview by painting it off screen. The fixture saves a 40x20 solid red PNG in a
 * temporary directory, and Paint sizes a window to 200x100 and grabs its pixels without showing
 * it.
 */
#include "ui/preview_window.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct PreviewTest : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    void SetUp() override {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 0));
        path = dir.filePath("preview.png");
        ASSERT_TRUE(image.save(path));
    }
    static QImage Paint(PreviewWindow& window) {
        window.resize(200, 100);
        return window.grab().toImage();
    }
};

}  // namespace

TEST_F(PreviewTest, CentresThePictureOnBlack) {
    PreviewWindow window(StringTable::Chinese(), path, false, nullptr);
    const QImage shot = Paint(window);
    EXPECT_EQ(shot.pixelColor(100, 50), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(80, 40), QColor(255, 0, 0));  // (200 - 40) / 2, (100 - 20) / 2
    // Column 79 and the point (120, 60) lie just outside the picture, which covers columns 80..119
    // and rows 40..59.
    EXPECT_EQ(shot.pixelColor(79, 40), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(120, 60), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(3, 5), QColor(0, 0, 0));
}

TEST_F(PreviewTest, OnlyTheFullScreenPreviewShowsTheHint) {
    const auto hint_pixels = [&](bool hint) {
        PreviewWindow window(StringTable::Chinese(), path, hint, nullptr);
        const QImage shot = Paint(window);
        // Counts bright pixels in the top-left 70x20 corner, where the hint is drawn; the centred
        // picture never reaches it.
        int white = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 70; ++x)
                white += shot.pixelColor(x, y).lightness() > 128 ? 1 : 0;
        return white;
    };
    EXPECT_EQ(hint_pixels(false), 0);
    EXPECT_GT(hint_pixels(true), 10);
}

TEST_F(PreviewTest, EnterAndEscapeClose) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        PreviewWindow window(StringTable::Chinese(), "/no/such/picture.jpg", true, nullptr);
        // The zero-delay timer fires only once exec() inside Run has started its event loop, so
        // the key reaches a running dialog. The missing file leaves the picture null.
        QTimer::singleShot(0, &window, [&] { QTest::keyClick(&window, key); });
        window.Run();  // returns once the key has closed it
        EXPECT_FALSE(window.isVisible()) << key;
    }
}
