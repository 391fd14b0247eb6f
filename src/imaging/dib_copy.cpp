/*
 * Builds new 24-bit buffers from Dib::Create: a rectangular cut of a source, or a solid fill. The
 * cut is zero-filled first, so any part outside the source stays black. Only the rows of the
 * overlap are copied, one memcpy per row.
 */
#include "imaging/dib_copy.h"

#include <algorithm>
#include <cstring>

Dib CopyDIBRect(const Dib& source, std::int32_t left, std::int32_t top, std::int32_t right,
                std::int32_t bottom) {
    // The differences are taken in 64 bits: left INT32_MIN and right INT32_MAX give a width of
    // 4294967295 and no buffer, with no overflow.
    const std::int64_t width = std::int64_t(right) - left;
    const std::int64_t height = std::int64_t(bottom) - top;
    if (width <= 0 || height <= 0 || width > Dib::kMaxSide || height > Dib::kMaxSide)
        return {};
    Dib cut = Dib::Create(std::int32_t(width), std::int32_t(height));
    // A source that fails IsPixelBuffer, including an empty one, yields the black cut rather than
    // no buffer.
    if (!cut || !source.IsPixelBuffer())
        return cut;
    // The overlap of the rectangle with the source, in source coordinates.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(right, source.Width());
    const std::int64_t y1 = std::min<std::int64_t>(bottom, source.Height());
    if (x1 <= x0 || y1 <= y0)
        return cut;
    const std::size_t bytes = std::size_t(x1 - x0) * 3;
    for (std::int64_t y = y0; y < y1; ++y) {
        // Source 3 x 2, rectangle (-1, -1, 2, 1): the overlap is x 0..2, y 0..1, so 6 bytes go
        // from source row 0 to cut row 1, starting at byte 3.
        std::memcpy(cut.Row(std::int32_t(y - top)) + (x0 - left) * 3,
                    source.Row(std::int32_t(y)) + x0 * 3, bytes);
    }
    return cut;
}

Dib CreateSolidDIB(std::int32_t width, std::int32_t height, COLORREF colour) {
    Dib dib = Dib::Create(width, height);
    if (!dib)
        return dib;
    // Bits() is the first row in memory (the bottom image row). It is filled pixel by pixel, and
    // then copied whole, padding included, to every other row.
    std::uint8_t* first = dib.Bits();
    for (std::int32_t x = 0; x < width; ++x) {
        first[3 * x] = GetBValue(colour);
        first[3 * x + 1] = GetGValue(colour);
        first[3 * x + 2] = GetRValue(colour);
    }
    const std::size_t stride = std::size_t(dib.Stride());
    for (std::int32_t y = 1; y < height; ++y)
        std::memcpy(first + y * stride, first, stride);
    return dib;
}
