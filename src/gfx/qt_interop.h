// The bridge to Qt for the widget layers (control/, ui/, apps/) and tests: the image behind a
// bitmap, to show it in a window, and a bitmap made from an image. Layers below them use the
// drawing layer's own types only.
#pragma once

#include <QImage>
#include <memory>

#include "gfx/bitmap.h"

// The bitmap's pixels (Format_RGB32 or Format_ARGB32_Premultiplied); valid while the bitmap
// lives and is not changed.
const QImage& BitmapImage(const Bitmap& bitmap);
// Nullptr for a null image or one beyond the size limits.
std::unique_ptr<Bitmap> BitmapFromImage(const QImage& image);
