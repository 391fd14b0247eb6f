#include "imaging/adjustments.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "imaging/hsl.h"
#include "imaging/pixel_area.h"
#include "imaging/pixel_path.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imaging/adjustments.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef DEZ_ADJUSTMENTS_ONCE
#define DEZ_ADJUSTMENTS_ONCE
namespace {

// Brightness and the channel factors scale a channel c by f / 128 and limit it to 255. The
// factor is first limited to 0 .. 255 * 128, which changes no result: below 0 every product
// truncates to 0 or less, and from 255 * 128 on every non-zero channel reaches 255. The kernels
// are given twice the factor, which fits 16 bits.
std::uint16_t DoubleScaleFactor(std::int32_t f) {
    return std::uint16_t(2 * std::clamp(f, 0, 255 * 128));
}

inline std::uint8_t Scale(std::uint8_t c, std::uint16_t double_f) {
    return std::uint8_t(std::min(c * double_f >> 8, 255));
}

// Contrast: c' = clamped((c - 128) f / 128 + 128), the division truncated towards zero, so
// c' = 128 +- trunc(|c - 128| |f| / 128), plus when c - 128 and f have the same sign. From
// |f| = 128 * 128 on, every channel but 128 itself lands at 0 or 255, so |f| is limited to
// that, which changes no result; the kernels are given twice |f|, which fits 16 bits.
struct ContrastScale {
    std::uint16_t double_size;  // 2 |f|
    bool negative;              // f < 0
};

inline std::uint8_t Contrast(std::uint8_t c, const ContrastScale& s) {
    const int size = c > 128 ? c - 128 : 128 - c;
    const int q = size * s.double_size >> 8;
    return (c > 128) != s.negative ? std::uint8_t(std::min(128 + q, 255))
                                   : std::uint8_t(std::max(128 - q, 0));
}

}  // namespace
#endif

// Both kernels multiply each byte in the 16-bit lane it shares with its neighbour, placed in
// the lane's high byte with the low byte clear: the high half of its product with 2 f is then
// exactly c f / 128, truncated. The bytes change places within a lane by a byte shuffle, which
// leaves the shift units to the multiplies.
HWY_BEFORE_NAMESPACE();
namespace dez_adjust::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
using D8 = hn::ScalableTag<std::uint8_t>;
using V8 = hn::Vec<D8>;
using D16 = hn::RepartitionToWide<D8>;
using V16 = hn::Vec<D16>;

// The byte shuffle that swaps the two bytes of each 16-bit lane.
HWY_INLINE V8 LaneByteSwap() {
    const D8 d;
    return hn::Xor(hn::And(hn::Iota(d, 0), hn::Set(d, std::uint8_t(15))),
                   hn::Set(d, std::uint8_t(1)));
}

// c f / 128 limited to 255 for each byte c, with 2 f for the even bytes in fe and for the odd
// ones in fo.
HWY_INLINE V8 ScaleVec(V8 c, V16 fe, V16 fo, V8 swap) {
    const D16 d16;
    const V16 high = hn::Set(d16, std::uint16_t(0xFF00));
    const V16 limit = hn::Set(d16, std::uint16_t(255));
    const V16 even = hn::Min(
        hn::MulHigh(hn::And(hn::BitCast(d16, hn::TableLookupBytes(c, swap)), high), fe), limit);
    const V16 odd = hn::Min(hn::MulHigh(hn::And(hn::BitCast(d16, c), high), fo), limit);
    return hn::Or(hn::BitCast(D8(), even), hn::TableLookupBytes(hn::BitCast(D8(), odd), swap));
}
#endif

// The rows of the area, each from a blue byte on, with twice the factors of blue, green and
// red. Three vectors hold a whole number of pixels, so the k-th vector of each three has its
// channels in the same places; each of the three has its own factors.
void ScaleArea(Dib& dib, const PixelArea& area, const std::uint16_t* double_f) {
    const std::size_t n = 3 * std::size_t(area.Width());
    std::size_t vectored = 0;  // bytes of each row done in vectors
#if HWY_TARGET != HWY_SCALAR
    const D8 d8;
    const D16 d16;
    const std::size_t lanes = hn::Lanes(d8);
    // The factors of the even and the odd bytes of three vectors.
    std::uint16_t fe[3 * HWY_MAX_BYTES / 2], fo[3 * HWY_MAX_BYTES / 2];
    for (std::size_t j = 0; j < 3 * lanes; ++j)
        (j % 2 == 0 ? fe : fo)[j / 2] = double_f[j % 3];
    const std::size_t half = lanes / 2;
    const V16 fe0 = hn::LoadU(d16, fe), fe1 = hn::LoadU(d16, fe + half);
    const V16 fe2 = hn::LoadU(d16, fe + 2 * half);
    const V16 fo0 = hn::LoadU(d16, fo), fo1 = hn::LoadU(d16, fo + half);
    const V16 fo2 = hn::LoadU(d16, fo + 2 * half);
    const V8 swap = LaneByteSwap();
    vectored = n / lanes * lanes;
    for (std::int32_t y = area.y1 - 1; y >= area.y0; --y) {
        std::uint8_t* HWY_RESTRICT p = dib.Row(y) + 3 * std::size_t(area.x0);
        std::size_t i = 0;
        for (; i + 3 * lanes <= n; i += 3 * lanes) {
            hn::StoreU(ScaleVec(hn::LoadU(d8, p + i), fe0, fo0, swap), d8, p + i);
            hn::StoreU(ScaleVec(hn::LoadU(d8, p + i + lanes), fe1, fo1, swap), d8, p + i + lanes);
            hn::StoreU(ScaleVec(hn::LoadU(d8, p + i + 2 * lanes), fe2, fo2, swap), d8,
                       p + i + 2 * lanes);
        }
        // Up to two more whole vectors, the first ones of a three.
        if (i + lanes <= n) {
            hn::StoreU(ScaleVec(hn::LoadU(d8, p + i), fe0, fo0, swap), d8, p + i);
            i += lanes;
        }
        if (i + lanes <= n)
            hn::StoreU(ScaleVec(hn::LoadU(d8, p + i), fe1, fo1, swap), d8, p + i);
    }
#endif
    for (std::int32_t y = area.y1 - 1; vectored < n && y >= area.y0; --y) {
        std::uint8_t* p = dib.Row(y) + 3 * std::size_t(area.x0);
        for (std::size_t i = vectored; i < n; ++i)
            p[i] = Scale(p[i], double_f[i % 3]);
    }
}

void ContrastArea(Dib& dib, const PixelArea& area, const ContrastScale& s) {
    const std::size_t n = 3 * std::size_t(area.Width());
    std::size_t vectored = 0;
#if HWY_TARGET != HWY_SCALAR
    const D8 d8;
    const D16 d16;
    const V16 f = hn::Set(d16, s.double_size);
    const V8 middle = hn::Set(d8, std::uint8_t(128));
    const V8 swap = LaneByteSwap();
    vectored = n / hn::Lanes(d8) * hn::Lanes(d8);
    for (std::int32_t y = area.y1 - 1; y >= area.y0; --y) {
        std::uint8_t* HWY_RESTRICT p = dib.Row(y) + 3 * std::size_t(area.x0);
        for (std::size_t i = 0; i < vectored; i += hn::Lanes(d8)) {
            const V8 c = hn::LoadU(d8, p + i);
            const V8 above = hn::SaturatedSub(c, middle), below = hn::SaturatedSub(middle, c);
            const V8 q = ScaleVec(hn::Or(above, below), f, f, swap);
            const auto up = s.negative ? hn::Gt(below, hn::Zero(d8)) : hn::Gt(above, hn::Zero(d8));
            hn::StoreU(hn::IfThenElse(up, hn::SaturatedAdd(middle, q), hn::SaturatedSub(middle, q)),
                       d8, p + i);
        }
    }
#endif
    for (std::int32_t y = area.y1 - 1; vectored < n && y >= area.y0; --y) {
        std::uint8_t* p = dib.Row(y) + 3 * std::size_t(area.x0);
        for (std::size_t i = vectored; i < n; ++i)
            p[i] = Contrast(p[i], s);
    }
}

}  // namespace dez_adjust::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_adjust {
HWY_EXPORT(ScaleArea);
HWY_EXPORT(ContrastArea);
}  // namespace dez_adjust

namespace {

using ByteTable = std::array<std::uint8_t, 256>;

ByteTable ScaleTable(std::int32_t f) {
    ByteTable table;
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] =
            std::uint8_t(std::clamp<std::int64_t>(std::int64_t(c) * f / 128, 0, 255));
    return table;
}

ByteTable ContrastTable(std::int32_t f) {
    ByteTable table;
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] =
            std::uint8_t(std::clamp<std::int64_t>(std::int64_t(c - 128) * f / 128 + 128, 0, 255));
    return table;
}

// Every channel of the area through `kernel`; on the reference path, each through
// the table of its channel (blue, green, red) made from the formula directly.
template <class AreaKernel>
void AdjustArea(Dib& dib, const PixelArea& area, const ByteTable& blue, const ByteTable& green,
                const ByteTable& red, AreaKernel kernel) {
    if (UseReferencePath()) {
        const std::size_t n = std::size_t(area.Width()) * 3;
        const ByteTable* tables[3] = {&blue, &green, &red};
        ForEachRow(dib, area, [&](std::uint8_t* p) {
            for (std::size_t i = 0; i < n; ++i)
                p[i] = (*tables[i % 3])[p[i]];
        });
        return;
    }
    kernel(dib, area);
}

}  // namespace

std::int32_t AdjustmentFactor(std::int32_t value) {
    const std::int64_t f = std::int64_t(value) * 128 / 100;
    return std::int32_t(std::clamp<std::int64_t>(f, INT32_MIN, INT32_MAX));
}

void AdjustBrightness(Dib& dib, std::int32_t brightness, const RECT& rect) {
    const std::int32_t f = AdjustmentFactor(brightness);
    const std::uint16_t double_f[3] = {DoubleScaleFactor(f), DoubleScaleFactor(f),
                                       DoubleScaleFactor(f)};
    const ByteTable table = ScaleTable(f);
    AdjustArea(dib, ResolveArea(dib, rect), table, table, table, [&](Dib& d, const PixelArea& a) {
        HWY_DYNAMIC_DISPATCH(dez_adjust::ScaleArea)(d, a, double_f);
    });
}

void AdjustRGB(Dib& dib, std::int32_t red, std::int32_t green, std::int32_t blue,
               const RECT& rect) {
    const std::int32_t fr = AdjustmentFactor(red), fg = AdjustmentFactor(green),
                       fb = AdjustmentFactor(blue);
    const std::uint16_t double_f[3] = {DoubleScaleFactor(fb), DoubleScaleFactor(fg),
                                       DoubleScaleFactor(fr)};
    AdjustArea(dib, ResolveArea(dib, rect), ScaleTable(fb), ScaleTable(fg), ScaleTable(fr),
               [&](Dib& d, const PixelArea& a) {
                   HWY_DYNAMIC_DISPATCH(dez_adjust::ScaleArea)(d, a, double_f);
               });
}

void AdjustContrast(Dib& dib, std::int32_t contrast, const RECT& rect) {
    const std::int32_t factor = AdjustmentFactor(contrast);
    const std::int32_t f = std::clamp(factor, -128 * 128, 128 * 128);
    const ContrastScale s{std::uint16_t(2 * (f < 0 ? -f : f)), f < 0};
    const ByteTable table = ContrastTable(factor);
    AdjustArea(dib, ResolveArea(dib, rect), table, table, table, [&](Dib& d, const PixelArea& a) {
        HWY_DYNAMIC_DISPATCH(dez_adjust::ContrastArea)(d, a, s);
    });
}

void ApplyAdjustments(Dib& dib, const Adjustments& v) {
    if (v.brightness != 100)
        AdjustBrightness(dib, v.brightness);
    if (v.contrast != 100)
        AdjustContrast(dib, v.contrast);
    if (v.hue != 100 || v.saturation != 100)
        AdjustHueSaturation(dib, v.hue, v.saturation);
    if (v.red != 100 || v.green != 100 || v.blue != 100)
        AdjustRGB(dib, v.red, v.green, v.blue);
}
#endif
