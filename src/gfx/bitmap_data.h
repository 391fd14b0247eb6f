// The platform image behind a Bitmap. Included only by the drawing layer's own sources and
// by qt_interop.h; nothing above gfx/ sees it.
#pragma once

#include <QImage>
#include <QSize>
#include <memory>

#include "gfx/bitmap.h"

// The image is always Format_RGB32 (opaque) or Format_ARGB32_Premultiplied (with alpha), so
// every pixel routine handles exactly these two.
struct Bitmap::Data {
    QImage image;
    QSize source_size;  // empty unless decoded at a reduced size
};

// Wraps an image, normalising it to one of the two formats; nullptr for a null image or one
// outside the size limits.
std::unique_ptr<Bitmap> WrapImage(QImage image, QSize source_size = {});

inline const QImage& ImageOf(const Bitmap& bitmap) {
    return bitmap.data().image;
}
inline QImage& ImageOf(Bitmap& bitmap) {
    return bitmap.data().image;
}
