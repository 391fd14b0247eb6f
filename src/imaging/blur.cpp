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
// pass marks them, and from each the values are computed one by one until a whole pixel comes
// out as the passes had it, after which the passes' values hold again up to the next marked
// byte.
//
// The row loops are plain loops, compiled by Highway's dispatch for every vector target it knows
// so that the compiler vectorises each for the widest registers the processor has. The reference
// path instead blurs pixel by pixel, as the recurrence is written.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/filters.h"
#include "imaging/pixel_area.h"
#include "imaging/pixel_path.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imaging/blur.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef DEZ_BLUR_ONCE
#define DEZ_BLUR_ONCE
namespace {

// Whole-row passes the blur makes from its start guess before it checks and catches up.
constexpr int kBlurPasses = 4;

// Room the row solution works in: the sums, the second row of the passes (with three bytes
// before it) and one bit per byte for the unsettled ones (bit i % 8 of byte i / 8).
struct Scratch {
    std::vector<std::uint8_t> c, next, unsettled;
};

}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace dez_blur::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// v / 9 for each byte v: each byte of a 16-bit lane times 7282 / 65536, which is exact for
// 0 .. 255. (Left to itself the compiler divides bytes in half-width vectors.)
template <class D>
HWY_INLINE hn::Vec<D> Ninth(D d, hn::Vec<D> v) {
#if HWY_TARGET == HWY_SCALAR
    // A single lane has no halves.
    return hn::Set(d, std::uint8_t(hn::GetLane(v) / 9));
#else
    const hn::RepartitionToWide<D> dw;
    const auto w = hn::BitCast(dw, v);
    const auto k = hn::Set(dw, std::uint16_t(7282));
    const auto low = hn::MulHigh(hn::And(w, hn::Set(dw, std::uint16_t(0xFF))), k);
    const auto high = hn::ShiftLeft<8>(hn::MulHigh(hn::ShiftRight<8>(w), k));
    return hn::BitCast(d, hn::Or(low, high));
#endif
}

void Ninths(const std::uint8_t* HWY_RESTRICT v, std::size_t n, std::uint8_t* HWY_RESTRICT out) {
    const hn::ScalableTag<std::uint8_t> d;
    std::size_t i = 0;
    for (; i + hn::Lanes(d) <= n; i += hn::Lanes(d))
        hn::StoreU(Ninth(d, hn::LoadU(d, v + i)), d, out + i);
    for (; i < n; ++i)
        out[i] = std::uint8_t(v[i] / 9);
}

// c[i], the sum of the ninths around byte i, and the starting guess: each left neighbour taken
// as halfway up its range (c <= 224). The ninths arrays cover bytes -3 .. n + 2 of the row:
// index j is byte j - 3.
HWY_INLINE void BlurSums(const std::uint8_t* HWY_RESTRICT above,
                         const std::uint8_t* HWY_RESTRICT row,
                         const std::uint8_t* HWY_RESTRICT below, std::size_t n,
                         std::uint8_t* HWY_RESTRICT c, std::uint8_t* HWY_RESTRICT guess) {
    constexpr int kNinthOfGuess = 126 / 9;
    for (std::size_t i = 0; i < n; ++i) {
        c[i] = std::uint8_t(above[i] + below[i] + above[i + 3] + below[i + 3] + above[i + 6] +
                            below[i + 6] + row[i + 3] + row[i + 6]);
        guess[i] = std::uint8_t(c[i] + kNinthOfGuess);
    }
}

// next[i] = c[i] + d(guess[i - 3]) for the n bytes.
HWY_INLINE void BlurPass(const std::uint8_t* HWY_RESTRICT c, const std::uint8_t* HWY_RESTRICT guess,
                         std::size_t n, std::uint8_t* HWY_RESTRICT next) {
    const hn::ScalableTag<std::uint8_t> d;
    std::size_t i = 0;
    for (; i + hn::Lanes(d) <= n; i += hn::Lanes(d))
        hn::StoreU(hn::Add(hn::LoadU(d, c + i), Ninth(d, hn::LoadU(d, guess + i - 3))), d,
                   next + i);
    for (; i < n; ++i)
        next[i] = std::uint8_t(c[i] + guess[i - 3] / 9);
}

// The check: out_ninths[i] = d(out[i]), and bit i % 8 of unsettled[i / 8] set where one more
// pass would change out[i]. Whole vectors store their comparison as bits, which fills whole
// bytes where a vector is a multiple of 8 bytes.
HWY_INLINE void CheckPass(const std::uint8_t* HWY_RESTRICT c, const std::uint8_t* HWY_RESTRICT out,
                          std::size_t n, std::uint8_t* HWY_RESTRICT out_ninths,
                          std::uint8_t* HWY_RESTRICT unsettled) {
    const hn::ScalableTag<std::uint8_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    if (lanes % 8 == 0) {
        for (; i + lanes <= n; i += lanes) {
            const auto v = hn::LoadU(d, out + i);
            hn::StoreU(Ninth(d, v), d, out_ninths + i);
            const auto next = hn::Add(hn::LoadU(d, c + i), Ninth(d, hn::LoadU(d, out + i - 3)));
            hn::StoreMaskBits(d, hn::Ne(next, v), unsettled + i / 8);
        }
    }
    std::fill(unsettled + i / 8, unsettled + (n + 7) / 8, std::uint8_t(0));
    for (; i < n; ++i) {
        out_ninths[i] = std::uint8_t(out[i] / 9);
        const bool changes = std::uint8_t(c[i] + out[i - 3] / 9) != out[i];
        unsettled[i / 8] = std::uint8_t(unsettled[i / 8] | changes << (i % 8));
    }
}

// For the n bytes of a row, with the ninths arrays as Blur keeps them (n + 6 bytes, index j for
// byte j - 3): c[i] the sum of the eight ninths around byte i; out[i] the last of the passes
// from the start guess (out[-3 .. -1] hold the left border) and out_ninths[i] its ninth; and bit
// i % 8 of unsettled[i / 8] set where one more pass would change out[i]. `next` has room for
// n bytes and three before them.
void BlurRowPasses(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                   std::size_t n, std::uint8_t* c, std::uint8_t* out, std::uint8_t* out_ninths,
                   std::uint8_t* next, std::uint8_t* unsettled) {
    BlurSums(above, row, below, n, c, out);
    std::memcpy(next - 3, out - 3, 3);
    std::uint8_t* guess = next;
    std::uint8_t* current = out;
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        BlurPass(c, current, n, guess);
        std::swap(guess, current);
    }
    // `current` may be `next`; the final values go to `out` either way.
    if (current != out)
        std::memcpy(out, current, n);
    CheckPass(c, out, n, out_ninths, unsettled);
}

}  // namespace dez_blur::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_blur {
HWY_EXPORT(Ninths);
HWY_EXPORT(BlurRowPasses);
}  // namespace dez_blur

namespace {

void Ninths(const std::uint8_t* v, std::size_t n, std::uint8_t* out) {
    HWY_DYNAMIC_DISPATCH(dez_blur::Ninths)(v, n, out);
}

// The first i >= from whose bit is set, or n; eight bytes of bits are skipped at once while
// they are all clear.
std::size_t NextMarked(const std::uint8_t* bits, std::size_t from, std::size_t n) {
    if (from >= n)
        return n;
    const std::size_t bytes = (n + 7) / 8;
    std::size_t k = from / 8;
    unsigned b = bits[k] & (0xFFu << (from % 8));
    while (b == 0) {
        if (++k >= bytes)
            return n;
        for (std::uint64_t eight; k + 8 <= bytes; k += 8) {
            std::memcpy(&eight, bits + k, 8);
            if (eight != 0)
                break;
        }
        if (k >= bytes)
            return n;
        b = bits[k];
    }
    return std::min(n, 8 * k + std::size_t(std::countr_zero(b)));
}

// Solves the recurrence for the n bytes of `out`, whose three bytes before and after it are the
// borders, and leaves the ninths of all n + 6 in `ninths`: the whole-row passes, then from each
// unsettled byte on the values one by one until a whole pixel keeps its value. Past that pixel
// the check pass still holds, since the bytes it read are unchanged, so the next unsettled byte
// is the next marked one.
void SolveRow(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
              std::size_t n, std::uint8_t* out, std::uint8_t* ninths, Scratch& s) {
    HWY_DYNAMIC_DISPATCH(dez_blur::BlurRowPasses)
    (above, row, below, n, s.c.data(), out, ninths + 3, s.next.data() + 3, s.unsettled.data());
    for (std::size_t k = 0; k < 3; ++k) {
        ninths[k] = std::uint8_t((out - 3)[k] / 9);
        ninths[n + 3 + k] = std::uint8_t(out[n + k] / 9);
    }
    const std::uint8_t* c = s.c.data();
    for (std::size_t i = NextMarked(s.unsettled.data(), 0, n); i < n;) {
        for (int kept = 0; i < n && kept < 3; ++i) {
            const std::uint8_t v = std::uint8_t(c[i] + out[i - 3] / 9);
            kept = v == out[i] ? kept + 1 : 0;
            out[i] = v;
            ninths[i + 3] = std::uint8_t(v / 9);
        }
        i = NextMarked(s.unsettled.data(), i, n);
    }
}

// The reference: each inner pixel of the area in turn, from the bottom row up and left to
// right, the sum of the ninths of its neighbourhood as it stands.
void ReferenceBlur(Dib& dib, const PixelArea& area) {
    for (std::int32_t y = area.y1 - 2; y > area.y0; --y)
        for (std::int32_t x = area.x0 + 1; x < area.x1 - 1; ++x)
            for (std::size_t c = 0; c < 3; ++c) {
                int sum = 0;
                for (std::int32_t dy = -1; dy <= 1; ++dy)
                    for (std::int32_t dx = -1; dx <= 1; ++dx)
                        sum += dib.Row(y + dy)[3 * std::size_t(x + dx) + c] / 9;
                dib.Row(y)[3 * std::size_t(x) + c] = std::uint8_t(sum);
            }
}

}  // namespace

void Blur(Dib& dib, const RECT& rect) {
    const PixelArea area = ResolveArea(dib, rect);
    if (area.Width() < 3 || area.Height() < 3)
        return;
    if (UseReferencePath()) {
        ReferenceBlur(dib, area);
        return;
    }
    // n blurred bytes per row, from column x0 + 1; the ninths cover 3 bytes more on each side.
    const std::size_t n = 3 * std::size_t(area.Width() - 2);
    const std::size_t first = 3 * std::size_t(area.x0 + 1);
    std::vector<std::uint8_t> above(n + 6), row(n + 6), below(n + 6), blurred(n + 6);
    Scratch scratch{std::vector<std::uint8_t>(n), std::vector<std::uint8_t>(n + 3),
                    std::vector<std::uint8_t>((n + 7) / 8)};
    Ninths(dib.Row(area.y1 - 1) + first - 3, n + 6, below.data());
    Ninths(dib.Row(area.y1 - 2) + first - 3, n + 6, row.data());
    for (std::int32_t y = area.y1 - 2; y > area.y0; --y) {
        std::uint8_t* p = dib.Row(y) + first;
        Ninths(dib.Row(y - 1) + first - 3, n + 6, above.data());
        SolveRow(above.data(), row.data(), below.data(), n, p, blurred.data(), scratch);
        std::swap(below, blurred);
        std::swap(row, above);
    }
}
#endif
