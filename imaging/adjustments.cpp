#include "imaging/adjustments.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "imaging/hsl.h"
#include "imaging/pixel_area.h"
#include "imaging/pixel_path.h"
#include "imaging/vectorize.h"

namespace {

// A row is scaled in runs of 16 pixels, so that each byte position of a run has a fixed
// channel and the loop over a run vectorises.
constexpr std::size_t kRun = 48;

// Per byte of a run: the 16-bit factor, and the smallest channel value that reaches 255.
// Factors are first limited to 0 .. 255 * 128, which changes no result: below 0 every product
// truncates to 0 or less, and from 255 * 128 on every non-zero channel reaches 255. Below the
// threshold c f < 255 * 128, so the product fits 16 bits.
struct ScaleRun {
    std::uint16_t factor[kRun];
    std::uint16_t threshold[kRun];
};

ScaleRun MakeScaleRun(std::int32_t fb, std::int32_t fg, std::int32_t fr) {
    constexpr std::int32_t kFull = 255 * 128;
    ScaleRun run{};
    const std::int32_t f3[3] = {fb, fg, fr};
    for (std::size_t j = 0; j < kRun; ++j) {
        const std::int32_t f = std::clamp(f3[j % 3], 0, kFull);
        run.factor[j] = std::uint16_t(f);
        run.threshold[j] = std::uint16_t(f == 0 ? 256 : (kFull + f - 1) / f);
    }
    return run;
}

inline std::uint8_t Scale(std::uint16_t c, std::uint16_t f, std::uint16_t threshold) {
    return c >= threshold ? 255 : std::uint8_t(std::uint16_t(c * f) >> 7);
}

DEZ_ROW_KERNEL void ScaleBytes(std::uint8_t* p, std::size_t n, const ScaleRun& run) {
    std::size_t i = 0;
    for (; i + kRun <= n; i += kRun) {
        for (std::size_t j = 0; j < kRun; ++j)
            p[i + j] = Scale(p[i + j], run.factor[j], run.threshold[j]);
    }
    for (std::size_t j = 0; i + j < n; ++j)
        p[i + j] = Scale(p[i + j], run.factor[j], run.threshold[j]);
}

// c' = clamped((c - 128) f / 128 + 128) in 16-bit lanes, for |f| <= 128 * 128. With
// u = c - 128, the result is 0 or 255 (by the sign of u f) exactly when |u f| >= 128 * 128,
// that is when |u| >= threshold; below it u f fits 16 bits.
DEZ_ROW_KERNEL void ContrastBytes(std::uint8_t* p, std::size_t n, std::int16_t f,
                                  std::int16_t threshold, std::uint8_t saturated_up,
                                  std::uint8_t saturated_down) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::int16_t u = std::int16_t(p[i] - 128);
        const std::int16_t product = std::int16_t(u * f);
        const std::int16_t quotient = std::int16_t((product + ((product >> 15) & 127)) >> 7);
        const std::uint8_t saturated = u > 0 ? saturated_up : saturated_down;
        const std::int16_t size = u < 0 ? std::int16_t(-u) : u;
        p[i] = size >= threshold ? saturated : std::uint8_t(quotient + 128);
    }
}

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

// Every channel of the area through `kernel`, row by row; on the reference path, each through
// the table of its channel (blue, green, red) made from the formula directly.
template <class RowKernel>
void AdjustArea(Dib& dib, const PixelArea& area, const ByteTable& blue, const ByteTable& green,
                const ByteTable& red, RowKernel kernel) {
    const std::size_t n = std::size_t(area.Width()) * 3;
    if (UseReferencePath()) {
        const ByteTable* tables[3] = {&blue, &green, &red};
        ForEachRow(dib, area, [&](std::uint8_t* p) {
            for (std::size_t i = 0; i < n; ++i)
                p[i] = (*tables[i % 3])[p[i]];
        });
        return;
    }
    ForEachRow(dib, area, [&](std::uint8_t* p) { kernel(p, n); });
}

}  // namespace

std::int32_t AdjustmentFactor(std::int32_t value) {
    const std::int64_t f = std::int64_t(value) * 128 / 100;
    return std::int32_t(std::clamp<std::int64_t>(f, INT32_MIN, INT32_MAX));
}

void AdjustBrightness(Dib& dib, std::int32_t brightness, const RECT& rect) {
    const std::int32_t f = AdjustmentFactor(brightness);
    const ScaleRun run = MakeScaleRun(f, f, f);
    const ByteTable table = ScaleTable(f);
    AdjustArea(dib, ResolveArea(dib, rect), table, table, table,
               [&](std::uint8_t* p, std::size_t n) { ScaleBytes(p, n, run); });
}

void AdjustRGB(Dib& dib, std::int32_t red, std::int32_t green, std::int32_t blue,
               const RECT& rect) {
    const std::int32_t fr = AdjustmentFactor(red), fg = AdjustmentFactor(green),
                       fb = AdjustmentFactor(blue);
    const ScaleRun run = MakeScaleRun(fb, fg, fr);
    AdjustArea(dib, ResolveArea(dib, rect), ScaleTable(fb), ScaleTable(fg), ScaleTable(fr),
               [&](std::uint8_t* p, std::size_t n) { ScaleBytes(p, n, run); });
}

void AdjustContrast(Dib& dib, std::int32_t contrast, const RECT& rect) {
    const std::int32_t factor = AdjustmentFactor(contrast);
    // From |f| = 128 * 128 on, every channel but 128 itself lands at 0 or 255 already, so the
    // limit changes no result and keeps the product within 16 bits below the threshold.
    const std::int32_t f = std::clamp(factor, -128 * 128, 128 * 128);
    const std::int32_t size = f < 0 ? -f : f;
    const std::int16_t threshold = std::int16_t(size == 0 ? 256 : (128 * 128 + size - 1) / size);
    const std::uint8_t up = f > 0 ? 255 : 0;
    const ByteTable table = ContrastTable(factor);
    AdjustArea(dib, ResolveArea(dib, rect), table, table, table,
               [&](std::uint8_t* p, std::size_t n) {
                   ContrastBytes(p, n, std::int16_t(f), threshold, up, std::uint8_t(255 - up));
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
