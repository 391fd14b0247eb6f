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

// Blur runs in place with divide-then-add over a 3 x 3 neighbourhood, visiting rows from the
// bottom up and pixels left to right, so each pixel sees its lower and left neighbours already
// blurred. Per byte i of a row (the same channel of the next pixel is 3 bytes on), with
// d(v) = trunc(v / 9):
//   new(i) = C(i) + d(new(i - 3)),
//   C(i) = d(above) + d(below) summed over i - 3, i, i + 3, plus d(row(i)) + d(row(i + 3)),
// where the row below is already blurred and the row above and this row are not yet. C is
// computed for the whole row at once; the recurrence is then solved by whole-row passes
// new = C + d(new shifted by one pixel), starting from new = C, until a pass changes nothing.
// That fixed point is exactly the pixel-by-pixel result (it determines each value from its
// left neighbour). Each pass settles at least one more pixel and usually all but a few, so a
// row takes a handful of passes; should a row still change after kMaxPasses, the rest is
// done pixel by pixel.
constexpr int kMaxPasses = 16;

DEZ_ROW_KERNEL void BlurSums(const std::uint8_t* above, const std::uint8_t* row,
                             const std::uint8_t* below, std::size_t n, std::uint8_t* vertical,
                             std::uint8_t* c) {
    // The n blurred bytes start at row[0]; they read bytes -3 .. n + 2.
    for (std::size_t i = 0; i < n + 6; ++i)
        vertical[i] = std::uint8_t(above[i - 3] / 9 + below[i - 3] / 9);
    for (std::size_t i = 0; i < n; ++i)
        c[i] = std::uint8_t(vertical[i] + vertical[i + 3] + vertical[i + 6] + row[i] / 9 +
                            row[i + 3] / 9);
}

// next[i] = c[i] + d(guess[i - 3]) for the n bytes; true when any byte differs from guess.
DEZ_ROW_KERNEL bool BlurPass(const std::uint8_t* c, const std::uint8_t* guess, std::size_t n,
                             std::uint8_t* next) {
    std::uint8_t changed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        next[i] = std::uint8_t(c[i] + guess[i - 3] / 9);
        changed |= std::uint8_t(next[i] ^ guess[i]);
    }
    return changed != 0;
}

// One row: bytes row[0] .. row[n - 1]; row[-3 .. -1] is the area's left border, kept.
void BlurRow(const std::uint8_t* above, std::uint8_t* row, const std::uint8_t* below, std::size_t n,
             std::vector<std::uint8_t>& scratch) {
    std::uint8_t* vertical = scratch.data();
    std::uint8_t* c = vertical + n + 6;
    std::uint8_t* guess = c + n + 3;  // each with 3 bytes of left border before it
    std::uint8_t* next = guess + n + 3;
    BlurSums(above, row, below, n, vertical, c);
    std::memcpy(guess - 3, row - 3, 3);
    std::memcpy(next - 3, row - 3, 3);
    std::memcpy(guess, c, n);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const bool changed = BlurPass(c, guess, n, next);
        std::swap(guess, next);
        if (!changed) {
            std::memcpy(row, guess, n);
            return;
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        row[i] = std::uint8_t(c[i] + row[i - 3] / 9);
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
    for (std::int32_t y = area.y0 + 1; y < area.y1; ++y) {
        std::uint8_t* p = dib.Row(y) + 3 * area.x0;
        EmbossSums(p, width, sum.data() + 1);
        sum[0] = area.x0 > 0 ? std::int16_t(p[-3] + p[-2] + p[-1]) : sum[1];
        EmbossValues(sum.data(), width, p);
    }
}

void Blur(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    if (area.Width() < 3 || area.Height() < 3)
        return;
    const std::size_t n = 3 * std::size_t(area.Width() - 2);
    std::vector<std::uint8_t> scratch(4 * n + 12);
    const std::size_t first = 3 * std::size_t(area.x0 + 1);
    for (std::int32_t y = area.y1 - 2; y > area.y0; --y)
        BlurRow(dib.Row(y - 1) + first, dib.Row(y) + first, dib.Row(y + 1) + first, n, scratch);
}
