/*
 * Mirrors the whole picture and applies colour filters over an area, on pixels of three bytes with
 * blue at offset 0, green at 1 and red at 2. The two mirrors work on the full buffer and return at
 * once unless it is a pixel buffer. The area filters resolve the rectangle with ResolveArea, then
 * run a row kernel on Width() pixels of each row through ForEachRow. Each kernel handles its
 * leading whole blocks with the lane helpers when DEZ_PIXEL_LANES is defined, and the rest pixel
 * by pixel. ReverseRow uses vector shuffles where __builtin_shufflevector is available.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "imaging/filters.h"
#include "imaging/grey_row.h"
#include "imaging/pixel_area.h"
#include "imaging/pixel_lanes.h"
#include "imaging/vectorize.h"

void MirrorTopBottom(Dib& dib) {
    if (!dib.IsPixelBuffer())
        return;
    // Whole rows of Stride() bytes are exchanged, padding included, through one row-sized buffer;
    // the loop stops when top meets bottom, so a middle row of an odd height stays put and heights
    // 0 or 1 do nothing.
    const std::size_t stride = std::size_t(dib.Stride());
    std::vector<std::uint8_t> swap(stride);
    for (std::int32_t top = 0, bottom = dib.Height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), dib.Row(top), stride);
        std::memcpy(dib.Row(top), dib.Row(bottom), stride);
        std::memcpy(dib.Row(bottom), swap.data(), stride);
    }
}

namespace {

#if defined(__GNUC__) && __has_builtin(__builtin_shufflevector)

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// The 16 pixels (48 bytes) at `in` in reverse order, written to `out`.
inline void ReverseSixteen(const std::uint8_t* in, std::uint8_t* out) {
    // Pixels 5 and 10 straddle the 16-byte parts, so each output part draws on two inputs: output
    // byte 0 is input byte 45, the blue of pixel 15, and output byte 15 is input byte 30, the blue
    // of pixel 10.
    Bytes16 v0, v1, v2;
    std::memcpy(&v0, in, 16);
    std::memcpy(&v1, in + 16, 16);
    std::memcpy(&v2, in + 32, 16);
    const Bytes16 o0 = __builtin_shufflevector(v1, v2, 29, 30, 31, 26, 27, 28, 23, 24, 25, 20, 21,
                                               22, 17, 18, 19, 14);
    // Byte 14 of the middle part comes from the first vector.
    const Bytes16 t =
        __builtin_shufflevector(v1, v2, 15, 16, 11, 12, 13, 8, 9, 10, 5, 6, 7, 2, 3, 4, 0, 0);
    const Bytes16 o1 =
        __builtin_shufflevector(t, v0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 31, 15);
    const Bytes16 o2 =
        __builtin_shufflevector(v0, v1, 17, 12, 13, 14, 9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2);
    std::memcpy(out, &o0, 16);
    std::memcpy(out + 16, &o1, 16);
    std::memcpy(out + 32, &o2, 16);
}

// Reverses the pixels of a row in place: blocks of 16 from both ends, then the middle.
DEZ_ROW_KERNEL void ReverseRow(std::uint8_t* row, std::size_t width) {
    std::size_t left = 0, right = width;
    // Both blocks are reversed into a and b before either is written back, and right - left >= 32
    // keeps them apart; for width 40 one exchange swaps pixels 0..15 with 24..39 and leaves 16..23
    // to the pair loop.
    for (; right - left >= 32; left += 16, right -= 16) {
        std::uint8_t a[48], b[48];
        ReverseSixteen(row + 3 * left, a);
        ReverseSixteen(row + 3 * (right - 16), b);
        std::memcpy(row + 3 * left, b, 48);
        std::memcpy(row + 3 * (right - 16), a, 48);
    }
    // Pairs are swapped from the outside in until the ends meet; an odd middle pixel keeps its
    // place, and width 0 or 1 does nothing.
    for (; left + 1 < right; ++left, --right)
        std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * (right - 1));
}

#else

void ReverseRow(std::uint8_t* row, std::size_t width) {
    for (std::size_t left = 0, right = width; left + 1 < right; ++left, --right)
        std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * (right - 1));
}

#endif

DEZ_ROW_KERNEL void InvertBytes(std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        p[i] = std::uint8_t(255 - p[i]);
}

DEZ_ROW_KERNEL void SetGreyPixels(std::uint8_t* p, const std::uint8_t* grey, std::size_t width) {
    std::size_t x = 0;
#ifdef DEZ_PIXEL_LANES
    for (; x + kLanePixels <= width; x += kLanePixels)
        StoreGreys(p + 3 * x, LoadLanes(grey + x));
#endif
    for (; x < width; ++x)
        p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = grey[x];
}

// Every channel of each pixel takes the value of the channel at `kSource` (0 blue, 1 green,
// 2 red).
template <std::size_t kSource>
DEZ_ROW_KERNEL void SpreadChannelRow(std::uint8_t* p, std::size_t width) {
    std::size_t x = 0;
#ifdef DEZ_PIXEL_LANES
    for (; x + kLanePixels <= width; x += kLanePixels)
        StoreGreys(p + 3 * x, LoadPlane<kSource>(p + 3 * x));
#endif
    for (; x < width; ++x) {
        const std::uint8_t v = p[3 * x + kSource];
        p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = v;
    }
}

template <std::size_t kSource>
void SpreadChannel(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    ForEachRow(dib, area,
               [&](std::uint8_t* p) { SpreadChannelRow<kSource>(p, std::size_t(area.Width())); });
}

}  // namespace

void MirrorLeftRight(Dib& dib) {
    if (!dib.IsPixelBuffer())
        return;
    // Bottom row first: the rows in memory order.
    for (std::int32_t y = dib.Height() - 1; y >= 0; --y)
        ReverseRow(dib.Row(y), std::size_t(dib.Width()));
}

void InvertColours(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    // Each of the Width * 3 bytes becomes 255 - v, for example 200 becomes 55.
    ForEachRow(dib, area, [&](std::uint8_t* p) { InvertBytes(p, std::size_t(area.Width()) * 3); });
}

void ToGrey(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    // One buffer of the area's width serves every row: MaskGreyRow fills it from the row's pixels,
    // then SetGreyPixels writes each value into all three bytes of its pixel.
    std::vector<std::uint8_t> grey(std::size_t(area.Width()));
    ForEachRow(dib, area, [&](std::uint8_t* p) {
        MaskGreyRow(p, grey.size(), grey.data());
        SetGreyPixels(p, grey.data(), grey.size());
    });
}

void RedChannel(Dib& dib, const RECT& area) {
    SpreadChannel<2>(dib, area);
}
void GreenChannel(Dib& dib, const RECT& area) {
    SpreadChannel<1>(dib, area);
}
void BlueChannel(Dib& dib, const RECT& area) {
    SpreadChannel<0>(dib, area);
}
