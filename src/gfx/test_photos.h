// Photos for the decoder tests: a real camera photo when one has been unpacked for the tests
// (./do puts sample photos from a Debian package in build/test-photos), otherwise a drawn
// stand-in with the texture and gradients of a photo.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace test_photos {

// The folder where the tests look for real photos: DEZ_TEST_PHOTOS, or the one ./do fills.
inline std::filesystem::path Folder() {
    if (const char* env = std::getenv("DEZ_TEST_PHOTOS"))
        return env;
    return DEZ_TEST_PHOTOS_DIR;
}

// The path of a real photo by file name, or empty when it has not been unpacked.
inline std::string RealPhoto(const std::string& name) {
    const std::filesystem::path path = Folder() / name;
    return std::filesystem::exists(path) ? path.string() : std::string();
}

// A photo of 4:3 and `width` pixels across: the middle of a real photo when there is one, else
// a drawn stand-in. Tests may rely on the shape whichever it is.
inline QImage PhotoOrStandIn(int width) {
    const std::string real = RealPhoto("messi5.jpg");
    if (!real.empty()) {
        const QImage photo(QString::fromStdString(real));
        if (!photo.isNull()) {
            const int crop_width = std::min(photo.width(), photo.height() * 4 / 3);
            const int crop_height = crop_width * 3 / 4;
            const QRect middle((photo.width() - crop_width) / 2,
                               (photo.height() - crop_height) / 2, crop_width, crop_height);
            return photo.copy(middle)
                .scaled(width, width * 3 / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        }
    }
    std::cerr << "test photos: no real photo in " << Folder() << ", using a drawn one\n";
    QImage image(width, width * 3 / 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QRadialGradient sky(width * 0.3, width * 0.1, width * 0.9);
    sky.setColorAt(0, QColor(250, 230, 180));
    sky.setColorAt(1, QColor(40, 80, 160));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(30, 120, 40));
    painter.drawEllipse(QPointF(width * 0.7, width * 0.6), width * 0.35, width * 0.2);
    painter.setBrush(QColor(200, 40, 30));
    painter.drawRect(int(width * 0.1), int(width * 0.4), width / 5, width / 4);
    painter.end();
    return image;
}

}  // namespace test_photos
