/*
 * Lends the widget layers the bitmap's QImage and a way to wrap a QImage as a Bitmap, by
 * forwarding to ImageOf and WrapImage from the drawing layer's private header.
 */
#include "gfx/qt_interop.h"

#include "gfx/bitmap_data.h"

const QImage& BitmapImage(const Bitmap& bitmap) {
    return ImageOf(bitmap);
}

std::unique_ptr<Bitmap> BitmapFromImage(const QImage& image) {
    return WrapImage(image);
}
