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

// Calls visit(p) for each row of the area, p its first byte at column x0, in the order the rows
// lie in memory (the bottom row first): the processor's prefetching follows one forward stream
// far better than rows that step back. For operations whose rows do not depend on each other.
template <class Visit>
void ForEachRow(Dib& dib, const PixelArea& area, Visit visit) {
    for (std::int32_t y = area.y1 - 1; y >= area.y0; --y)
        visit(dib.Row(y) + 3 * std::size_t(area.x0));
}

// The rectangle convention of the filters and adjustments: a rectangle whose right equals its
// left stands for the whole image; any other rectangle is clipped to the image, and one of no
// width or height covers nothing. A buffer that is not a 24-bit pixel buffer covers nothing.
PixelArea ResolveArea(const Dib& dib, const RECT& rect);
