#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "imaging/filters.h"
#include "imaging/grey.h"
#include "imaging/pixel_area.h"

void MirrorTopBottom(Dib& dib) {
    if (!dib.IsPixelBuffer())
        return;
    const std::size_t stride = std::size_t(dib.Stride());
    std::vector<std::uint8_t> swap(stride);
    for (std::int32_t top = 0, bottom = dib.Height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), dib.Row(top), stride);
        std::memcpy(dib.Row(top), dib.Row(bottom), stride);
        std::memcpy(dib.Row(bottom), swap.data(), stride);
    }
}

void MirrorLeftRight(Dib& dib) {
    if (!dib.IsPixelBuffer())
        return;
    const std::int32_t w = dib.Width();
    for (std::int32_t y = 0; y < dib.Height(); ++y) {
        std::uint8_t* row = dib.Row(y);
        for (std::int32_t left = 0, right = w - 1; left < right; ++left, --right)
            std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * right);
    }
}

void InvertColours(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    const std::size_t n = std::size_t(area.Width()) * 3;
    for (std::int32_t y = area.y0; y < area.y1; ++y) {
        std::uint8_t* p = dib.Row(y) + area.x0 * 3;
        for (std::size_t i = 0; i < n; ++i)
            p[i] = std::uint8_t(255 - p[i]);
    }
}

void ToGrey(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    for (std::int32_t y = area.y0; y < area.y1; ++y) {
        std::uint8_t* row = dib.Row(y);
        for (std::int32_t x = area.x0; x < area.x1; ++x) {
            std::uint8_t* p = row + 3 * x;
            const std::uint8_t g = std::uint8_t(MaskGreyAt(p));
            p[0] = p[1] = p[2] = g;
        }
    }
}

namespace {

// Every channel of each pixel in the area takes the value of the channel at `source`
// (0 blue, 1 green, 2 red).
void SpreadChannel(Dib& dib, const RECT& rect, int source) {
    const PixelArea area = ResolveArea(dib, rect);
    for (std::int32_t y = area.y0; y < area.y1; ++y) {
        std::uint8_t* row = dib.Row(y);
        for (std::int32_t x = area.x0; x < area.x1; ++x) {
            std::uint8_t* p = row + 3 * x;
            const std::uint8_t v = p[source];
            p[0] = p[1] = p[2] = v;
        }
    }
}

}  // namespace

void RedChannel(Dib& dib, const RECT& area) {
    SpreadChannel(dib, area, 2);
}
void GreenChannel(Dib& dib, const RECT& area) {
    SpreadChannel(dib, area, 1);
}
void BlueChannel(Dib& dib, const RECT& area) {
    SpreadChannel(dib, area, 0);
}
