#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "imaging/filters.h"
#include "imaging/pixel_area.h"
#include "imaging/vectorize.h"

namespace {

// Emboss works row by row: a row's result depends only on that row before the filter. First
// the channel sums of its pixels, then the grey of each difference to the left neighbour.
DEZ_ROW_KERNEL void EmbossSums(const std::uint8_t* p, std::size_t width, std::int16_t* sum) {
    for (std::size_t x = 0; x < width; ++x)
        sum[x] = std::int16_t(p[3 * x] + p[3 * x + 1] + p[3 * x + 2]);
}

DEZ_ROW_KERNEL void EmbossValues(const std::int16_t* sum, std::size_t width, std::uint8_t* out) {
    // sum[0] is the left neighbour of the first pixel written.
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t v = std::uint8_t(std::clamp((sum[x + 1] - sum[x]) / 3 + 128, 0, 255));
        out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
    }
}

}  // namespace

void Mosaic(Dib& dib, std::int32_t block, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    if (block < 1 || area.IsEmpty())
        return;
    const std::int32_t w = dib.Width();
    for (std::int32_t anchor_y = area.y1 - 1; anchor_y >= area.y0; anchor_y -= block) {
        // Fill the anchor row block by block, then copy its span to the rows above it.
        std::uint8_t* anchor_row = dib.Row(anchor_y);
        std::int32_t right = area.x0;
        for (std::int32_t anchor_x = area.x0; anchor_x < area.x1; anchor_x += block) {
            right = std::min(anchor_x + block, w);
            const std::uint8_t* colour = anchor_row + 3 * anchor_x;
            for (std::int32_t x = anchor_x + 1; x < right; ++x)
                std::memcpy(anchor_row + 3 * x, colour, 3);
        }
        const std::size_t span = std::size_t(right - area.x0) * 3;
        for (std::int32_t y = std::max(anchor_y - block + 1, 0); y < anchor_y; ++y)
            std::memcpy(dib.Row(y) + 3 * area.x0, anchor_row + 3 * area.x0, span);
    }
}

void Emboss(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    if (area.Width() < 2 || area.Height() < 2)
        return;
    // Written: columns x0 .. x1 - 2 of rows y0 + 1 .. y1 - 1. sum[0] is the left neighbour of
    // column x0: the pixel before it, or column 0 itself at the image's edge.
    const std::size_t width = std::size_t(area.Width() - 1);
    std::vector<std::int16_t> sum(width + 1);
    // Bottom row first: the rows in memory order.
    for (std::int32_t y = area.y1 - 1; y > area.y0; --y) {
        std::uint8_t* p = dib.Row(y) + 3 * area.x0;
        EmbossSums(p, width, sum.data() + 1);
        sum[0] = area.x0 > 0 ? std::int16_t(p[-3] + p[-2] + p[-1]) : sum[1];
        EmbossValues(sum.data(), width, p);
    }
}
