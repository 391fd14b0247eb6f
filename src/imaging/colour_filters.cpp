/*
 * Point filters and mirrors that rewrite 24-bit pixels in place. The rectangle filters resolve
 * their RECT to a pixel area and pass each row's first area byte to a row kernel that spans the
 * area's width. The mirrors work on whole rows and skip any buffer that is not a pixel buffer.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "imaging/filters.h"
#include "imaging/grey_row.h"
#include "imaging/pixel_area.h"
#include "imaging/pixel_planes.h"
#include "imaging/vectorize.h"

void MirrorTopBottom(Dib& dib) {
    if (!dib.IsPixelBuffer())
        return;
    // The stride covers any row padding, so the padding moves with its row. For an odd height the
    // middle row stays where it is.
    const std::size_t stride = std::size_t(dib.Stride());
    std::vector<std::uint8_t> swap(stride);
    for (std::int32_t top = 0, bottom = dib.Height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), dib.Row(top), stride);
        std::memcpy(dib.Row(top), dib.Row(bottom), stride);
        std::memcpy(dib.Row(bottom), swap.data(), stride);
    }
}

namespace {

DEZ_ROW_KERNEL void InvertBytes(std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        p[i] = std::uint8_t(255 - p[i]);
}

// source is the byte within each pixel that is copied to all three. The callers pass 2 for red, 1
// for green and 0 for blue, since each pixel stores blue first.
void SpreadChannel(Dib& dib, const RECT& rect, int source) {
    const PixelArea area = ResolveArea(dib, rect);
    ForEachRow(dib, area,
               [&](std::uint8_t* p) { SpreadChannelRow(p, std::size_t(area.Width()), source); });
}

}  // namespace

void MirrorLeftRight(Dib& dib) {
    if (!dib.IsPixelBuffer())
        return;
    // Bottom row first: the rows in memory order.
    for (std::int32_t y = dib.Height() - 1; y >= 0; --y)
        ReversePixels(dib.Row(y), std::size_t(dib.Width()));
}

void InvertColours(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    ForEachRow(dib, area, [&](std::uint8_t* p) { InvertBytes(p, std::size_t(area.Width()) * 3); });
}

void ToGrey(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    // One grey byte per pixel, reused for every row of the area.
    std::vector<std::uint8_t> grey(std::size_t(area.Width()));
    ForEachRow(dib, area, [&](std::uint8_t* p) {
        MaskGreyRow(p, grey.size(), grey.data());
        SetGreyPixels(p, grey.data(), grey.size());
    });
}

void RedChannel(Dib& dib, const RECT& area) {
    SpreadChannel(dib, area, 2);
}
void GreenChannel(Dib& dib, const RECT& area) {
    SpreadChannel(dib, area, 1);
}
void BlueChannel(Dib& dib, const RECT& area) {
    SpreadChannel(dib, area, 0);
}
