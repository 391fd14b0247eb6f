/*
 * Maps an EXIF orientation onto Qt's mirrors and QTransform rotations. A positive angle is
 * clockwise on screen because y grows downward. The diagonal cases 5 and 7 are a clockwise quarter
 * turn followed by a mirror. For example, 5 sends (x, y) through (H-1-y, x) to (y, x), which is
 * the transpose.
 */
#include "gfx/picture_orientation.h"

#include <QTransform>

namespace {

QImage Turned(const QImage& image, int degrees) {
    return image.transformed(QTransform().rotate(degrees));
}

}  // namespace

QImage TurnUpright(QImage image, std::int32_t orientation) {
    switch (orientation) {
        case 2:
            return image.mirrored(true, false);
        case 3:
            return image.mirrored(true, true);
        case 4:
            return image.mirrored(false, true);
        case 5:
            return Turned(image, 90).mirrored(true, false);
        case 6:
            return Turned(image, 90);
        case 7:
            return Turned(image, 90).mirrored(false, true);
        case 8:
            return Turned(image, 270);
        default:
            return image;
    }
}
