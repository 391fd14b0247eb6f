#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "imaging/filters.h"
#include "imaging/grey_row.h"
#include "imaging/pixel_area.h"
#include "imaging/vectorize.h"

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

namespace {

// out pixel x = in pixel width - 1 - x.
DEZ_ROW_KERNEL void ReversePixels(const std::uint8_t* in, std::size_t width, std::uint8_t* out) {
    for (std::size_t x = 0; x < width; ++x) {
        const std::size_t from = 3 * (width - 1 - x);
        for (std::size_t c = 0; c < 3; ++c)
            out[3 * x + c] = in[from + c];
    }
}

DEZ_ROW_KERNEL void InvertBytes(std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        p[i] = std::uint8_t(255 - p[i]);
}

DEZ_ROW_KERNEL void SetGreyPixels(std::uint8_t* p, const std::uint8_t* grey, std::size_t width) {
    for (std::size_t x = 0; x < width; ++x)
        p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = grey[x];
}

// Every channel of each pixel takes the value of the channel at `kSource` (0 blue, 1 green,
// 2 red).
template <std::size_t kSource>
DEZ_ROW_KERNEL void SpreadChannelRow(std::uint8_t* p, std::size_t width) {
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t v = p[3 * x + kSource];
        p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = v;
    }
}

template <std::size_t kSource>
void SpreadChannel(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    for (std::int32_t y = area.y0; y < area.y1; ++y)
        SpreadChannelRow<kSource>(dib.Row(y) + 3 * area.x0, std::size_t(area.Width()));
}

}  // namespace

void MirrorLeftRight(Dib& dib) {
    if (!dib.IsPixelBuffer())
        return;
    const std::size_t w = std::size_t(dib.Width());
    std::vector<std::uint8_t> reversed(3 * w);
    for (std::int32_t y = 0; y < dib.Height(); ++y) {
        ReversePixels(dib.Row(y), w, reversed.data());
        std::memcpy(dib.Row(y), reversed.data(), reversed.size());
    }
}

void InvertColours(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    for (std::int32_t y = area.y0; y < area.y1; ++y)
        InvertBytes(dib.Row(y) + area.x0 * 3, std::size_t(area.Width()) * 3);
}

void ToGrey(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    std::vector<std::uint8_t> grey(std::size_t(area.Width()));
    for (std::int32_t y = area.y0; y < area.y1; ++y) {
        std::uint8_t* p = dib.Row(y) + 3 * area.x0;
        MaskGreyRow(p, grey.size(), grey.data());
        SetGreyPixels(p, grey.data(), grey.size());
    }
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
