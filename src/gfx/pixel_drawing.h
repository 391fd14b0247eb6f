// Plain drawing on a bitmap: solid fills, the dotted selection pen and copying whole bitmaps.
// They write pixels directly and may be mixed freely with a Graphics open on the same bitmap.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/bitmap.h"
#include "imaging/types.h"

// Fills r (clipped to the bitmap) with an opaque colour.
void FillSolidRect(Bitmap& target, const RECT& r, COLORREF colour);

// The one-pixel dotted pen: runs of kDotLength pixels of `ink`, then kDotLength of `gap`,
// continuing from one segment to the next. Each segment runs from its point up to, but
// not including, the next point.
inline constexpr int kDotLength = 3;
void DrawDottedPolyline(Bitmap& target, std::span<const POINT> points, COLORREF ink, COLORREF gap);
// The closed dotted outline of r: (left, top) -> (right - 1, top) -> (right - 1, bottom - 1)
// -> (left, bottom - 1) -> (left, top). The gaps take `gap`, white as on a fresh context.
void DrawDottedFrame(Bitmap& target, const RECT& r, COLORREF ink, COLORREF gap = 0xFFFFFF);

// Copies the whole source with its top-left corner at (x, y), replacing what is there.
void CopyBitmap(Bitmap& target, std::int32_t x, std::int32_t y, const Bitmap& source);
