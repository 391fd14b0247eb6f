// The part of a buffer an operation works on.
#pragma once

#include <cstdint>

#include "imaging/dib.h"
#include "imaging/types.h"

// Columns x0 .. x1 - 1 and image rows y0 .. y1 - 1 (y from the top), inside the image.
struct PixelArea {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;

    std::int32_t Width() const { return x1 - x0; }
    std::int32_t Height() const { return y1 - y0; }
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
};

// The rectangle convention of the filters and adjustments: a rectangle whose right equals its
// left stands for the whole image; any other rectangle is clipped to the image, and one of no
// width or height covers nothing. A buffer that is not a 24-bit pixel buffer covers nothing.
PixelArea ResolveArea(const Dib& dib, const RECT& rect);
