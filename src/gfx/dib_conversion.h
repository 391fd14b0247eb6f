// Conversions between bitmaps and the packed 24-bit buffer, and drawing a buffer onto a bitmap.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"
#include "imaging/dib.h"
#include "imaging/types.h"

// The whole bitmap as a 24-bit buffer. Pixels with alpha are taken as composed over black
// (a transparent pixel becomes black). No buffer when memory runs out.
Dib BitmapToDIB(const Bitmap& bitmap);
// Only the rectangle `r` of the bitmap (image coordinates, y from the top): a buffer of r's
// size whose parts outside the bitmap are black. Equal to cutting r out of the whole
// conversion, at the cost of r alone.
Dib BitmapToDIB(const Bitmap& bitmap, const RECT& r);

// Splits a bitmap into its colour (not premultiplied) and a grey image of its alpha channel
// (white = opaque), both of the bitmap's size. A bitmap without alpha gives a white alpha
// image. False when memory runs out; the buffers are then empty.
bool SplitAlphaBitmap(const Bitmap& bitmap, Dib& colour, Dib& alpha);

// The whole buffer stretched to the size of `r` with smooth (halftone) filtering.
Dib ResizeDIB(const Dib& dib, const RECT& r);

// Draws the part `src` of the buffer (y from the top) onto `dst` of the target. Equal sizes
// copy unscaled to dst's top-left corner; otherwise the part is stretched, smoothly when
// `halftone` is set and by nearest pixels when it is not. Whatever falls outside the target
// is dropped. Nothing happens for an empty buffer or an empty rectangle; returns whether
// anything was drawn.
bool PaintDIB(Bitmap& target, const RECT& dst, const Dib& dib, const RECT& src, bool halftone);

// The image stretched to width x height as a 24-bit buffer; transparent parts become black.
// No buffer for an empty or too large size.
Dib RenderPictureDIB(const Bitmap& image, std::int32_t width, std::int32_t height);
