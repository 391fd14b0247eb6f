// Blur runs in place with divide-then-add over a 3 x 3 neighbourhood, visiting rows from the
// bottom up and pixels left to right, so each pixel sees its lower and left neighbours already
// blurred. Per byte i of a row (the same channel of the next pixel is 3 bytes on), with
// d(v) = trunc(v / 9):
//   new(i) = C(i) + d(new(i - 3)),
//   C(i) = d(above) + d(below) summed over i - 3, i, i + 3, plus d(row(i)) + d(row(i + 3)),
// where the row below is already blurred and the row above and this row are not yet. C is
// computed for the whole row at once, from the ninths of the three rows; the ninths of a row
// are kept for the next row up (this row's unblurred ninths are the last row's "above", and
// its blurred ones are the next row's "below").
//
// The recurrence is solved by whole-row passes new = C + d(new shifted by one pixel): any
// fixed point is exactly the pixel-by-pixel result, since it determines each value from its
// left neighbour, and every pass settles at least one more pixel. Starting from a left
// neighbour halfway up its range, a few passes leave only scattered bytes unsettled; a last
// pass finds the first of them, and from there the values are computed one by one until a
// whole pixel comes out as the passes had it, after which the passes' values hold again up to
// the next unsettled byte.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/avx512_rows.h"
#include "imaging/filters.h"
#include "imaging/kernel_tier.h"
#include "imaging/pixel_area.h"
#include "imaging/vectorize.h"

namespace {

constexpr int kPasses = 4;

DEZ_ROW_KERNEL void PlainNinths(const std::uint8_t* v, std::size_t n, std::uint8_t* out) {
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::uint8_t(v[i] / 9);
}

void Ninths(const std::uint8_t* v, std::size_t n, std::uint8_t* out) {
    const std::size_t done =
        ActiveKernelTier() == KernelTier::kAvx512 ? NinthsAvx512(v, n, out, nullptr) : 0;
    PlainNinths(v + done, n - done, out + done);
}

// The ninths arrays cover bytes -3 .. n + 2 of the row: index j is byte j - 3.
DEZ_ROW_KERNEL void BlurSums(const std::uint8_t* above, const std::uint8_t* row,
                             const std::uint8_t* below, std::size_t n, std::uint8_t* c) {
    for (std::size_t i = 0; i < n; ++i)
        c[i] = std::uint8_t(above[i] + below[i] + above[i + 3] + below[i + 3] + above[i + 6] +
                            below[i + 6] + row[i + 3] + row[i + 6]);
}

// The starting guess: each left neighbour taken as 126, whose ninth is 14 (c <= 224).
DEZ_ROW_KERNEL void StartGuess(const std::uint8_t* c, std::size_t n, std::uint8_t* guess) {
    for (std::size_t i = 0; i < n; ++i)
        guess[i] = std::uint8_t(c[i] + 14);
}

// next[i] = c[i] + d(guess[i - 3]) for the n bytes.
DEZ_ROW_KERNEL void PlainBlurPass(const std::uint8_t* c, const std::uint8_t* guess, std::size_t n,
                                  std::uint8_t* next) {
    for (std::size_t i = 0; i < n; ++i)
        next[i] = std::uint8_t(c[i] + guess[i - 3] / 9);
}

void BlurPass(const std::uint8_t* c, const std::uint8_t* guess, std::size_t n, std::uint8_t* next) {
    const std::size_t done =
        ActiveKernelTier() == KernelTier::kAvx512 ? NinthsAvx512(guess - 3, n, next, c) : 0;
    PlainBlurPass(c + done, guess + done, n - done, next + done);
}

// The first i >= from where a and b differ, or n: 64 bytes at a time with AVX-512, else 32
// bytes at a time, then by words and bytes.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t from,
                            std::size_t n) {
    if (ActiveKernelTier() == KernelTier::kAvx512)
        return FirstDifferenceAvx512(a, b, from, n);
    std::uint64_t wa[4], wb[4];
    for (; from + 32 <= n; from += 32) {
        std::memcpy(wa, a + from, 32);
        std::memcpy(wb, b + from, 32);
        if (((wa[0] ^ wb[0]) | (wa[1] ^ wb[1]) | (wa[2] ^ wb[2]) | (wa[3] ^ wb[3])) != 0)
            break;
    }
    if constexpr (std::endian::native == std::endian::little) {
        // The lowest differing bit of two words lies in the first differing byte.
        for (; from + 8 <= n; from += 8) {
            std::memcpy(wa, a + from, 8);
            std::memcpy(wb, b + from, 8);
            if (wa[0] != wb[0])
                return from + std::size_t(std::countr_zero(wa[0] ^ wb[0])) / 8;
        }
    }
    while (from < n && a[from] == b[from])
        ++from;
    return from;
}

// Solves the recurrence for the n bytes of `out`, whose three bytes before it hold the left
// border; `c` holds C, and `next` has room for n bytes (and three before them).
void SolveRow(const std::uint8_t* c, std::size_t n, std::uint8_t* out, std::uint8_t* next) {
    StartGuess(c, n, out);
    std::memcpy(next - 3, out - 3, 3);
    std::uint8_t* guess = next;
    std::uint8_t* current = out;
    for (int pass = 0; pass < kPasses; ++pass) {
        BlurPass(c, current, n, guess);
        std::swap(guess, current);
    }
    // `current` may be `next`; the final values go to `out` either way.
    if (current != out)
        std::memcpy(out, current, n);
    BlurPass(c, out, n, next);
    for (std::size_t i = FirstDifference(out, next, 0, n); i < n;) {
        // out is exact before i: compute on until one whole pixel keeps its value.
        for (int kept = 0; i < n && kept < 3; ++i) {
            const std::uint8_t v = std::uint8_t(c[i] + out[i - 3] / 9);
            kept = v == out[i] ? kept + 1 : 0;
            out[i] = v;
        }
        // next[j] = c[j] + d(out[j - 3]) still holds from here on.
        i = FirstDifference(out, next, i, n);
    }
}

}  // namespace

void Blur(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    if (area.Width() < 3 || area.Height() < 3)
        return;
    // n blurred bytes per row, from column x0 + 1; the ninths cover 3 bytes more on each side.
    const std::size_t n = 3 * std::size_t(area.Width() - 2);
    const std::size_t first = 3 * std::size_t(area.x0 + 1);
    std::vector<std::uint8_t> above(n + 6), row(n + 6), below(n + 6), c(n), next(n + 3);
    Ninths(dib.Row(area.y1 - 1) + first - 3, n + 6, below.data());
    Ninths(dib.Row(area.y1 - 2) + first - 3, n + 6, row.data());
    for (std::int32_t y = area.y1 - 2; y > area.y0; --y) {
        std::uint8_t* p = dib.Row(y) + first;
        Ninths(dib.Row(y - 1) + first - 3, n + 6, above.data());
        BlurSums(above.data(), row.data(), below.data(), n, c.data());
        SolveRow(c.data(), n, p, next.data() + 3);
        Ninths(p - 3, n + 6, below.data());
        std::swap(row, above);
    }
}
