#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "imaging/filters.h"
#include "imaging/pixel_area.h"

void Mosaic(Dib& dib, std::int32_t block, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    if (block < 1 || area.IsEmpty())
        return;
    const std::int32_t w = dib.Width();
    for (std::int32_t anchor_y = area.y1 - 1; anchor_y >= area.y0; anchor_y -= block) {
        const std::int32_t top = std::max(anchor_y - block + 1, 0);
        for (std::int32_t anchor_x = area.x0; anchor_x < area.x1; anchor_x += block) {
            const std::int32_t right = std::min(anchor_x + block, w);
            std::uint8_t colour[3];
            std::memcpy(colour, dib.Row(anchor_y) + 3 * anchor_x, 3);
            for (std::int32_t y = top; y <= anchor_y; ++y) {
                std::uint8_t* row = dib.Row(y);
                for (std::int32_t x = anchor_x; x < right; ++x)
                    std::memcpy(row + 3 * x, colour, 3);
            }
        }
    }
}

void Emboss(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    if (area.Width() < 2 || area.Height() < 2)
        return;
    // The rows the filter reads, as they were before it.
    const std::size_t stride = std::size_t(dib.Stride());
    std::vector<std::uint8_t> before(stride * std::size_t(area.Height()));
    for (std::int32_t y = area.y0; y < area.y1; ++y)
        std::memcpy(before.data() + std::size_t(y - area.y0) * stride, dib.Row(y), stride);

    for (std::int32_t y = area.y0 + 1; y < area.y1; ++y) {
        const std::uint8_t* src = before.data() + std::size_t(y - area.y0) * stride;
        std::uint8_t* dst = dib.Row(y);
        for (std::int32_t x = area.x0; x < area.x1 - 1; ++x) {
            const std::uint8_t* p = src + 3 * x;
            const std::uint8_t* left = x > 0 ? p - 3 : p;
            const int diff = (p[0] + p[1] + p[2]) - (left[0] + left[1] + left[2]);
            const std::uint8_t v = std::uint8_t(std::clamp(diff / 3 + 128, 0, 255));
            dst[3 * x] = dst[3 * x + 1] = dst[3 * x + 2] = v;
        }
    }
}

void Blur(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    if (area.Width() < 3 || area.Height() < 3)
        return;
    for (std::int32_t y = area.y1 - 2; y > area.y0; --y) {
        const std::uint8_t* above = dib.Row(y - 1);
        std::uint8_t* row = dib.Row(y);
        const std::uint8_t* below = dib.Row(y + 1);
        for (std::int32_t x = area.x0 + 1; x < area.x1 - 1; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::int32_t i = 3 * (x + dx) + c;
                    sum += above[i] / 9 + row[i] / 9 + below[i] / 9;
                }
                row[3 * x + c] = std::uint8_t(sum);
            }
        }
    }
}
