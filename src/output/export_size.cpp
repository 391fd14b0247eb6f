/*
 * Picks the pixel size of an export from a request and the template, and maps view coordinates
 * onto that size.
 */
#include "output/export_size.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

ExportSizeResult Failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

}  // namespace

ExportSizeResult ChooseExportSize(std::int32_t w, std::int32_t h, std::int32_t cw,
                                  std::int32_t ch) {
    if (w < 0 || h < 0)
        return Failure("the requested size is negative");
    // Worked out in double precision so that no size can overflow before the limit test.
    double width = w;
    double height = h;
    // A zero in either requested side falls back to the whole template size.
    if (w == 0 || h == 0) {
        width = cw;
        height = ch;
    } else if (cw > 0 && ch > 0) {
        // For a 1024 x 768 template and a 100 x 100 request, r = 1.333 and the height is trunc(100
        // / 1.333) = 75.
        const double r = double(cw) / double(ch);
        if (cw > ch)
            height = std::max(1.0, std::trunc(w / r));
        else
            width = std::max(1.0, std::trunc(h * r));
    }
    if (width <= 0 || height <= 0)
        return Failure("the template has no output size");
    // 9000 x 9000 is 81 million pixels, over the 67,108,864 allowed, though each side is within
    // 16384.
    if (width > kMaxExportSide || height > kMaxExportSide ||
        width * height > double(kMaxExportPixels))
        return Failure("the output size " + std::to_string(std::int64_t(width)) + "x" +
                       std::to_string(std::int64_t(height)) + " exceeds the limit of " +
                       std::to_string(kMaxExportSide) + " pixels a side and " +
                       std::to_string(kMaxExportPixels >> 20) + " megapixels");
    return {ExportSize{std::int32_t(width), std::int32_t(height)}, {}};
}

std::int32_t ScaleToOutput(std::int32_t v, std::int32_t from, std::int32_t to) {
    const double scaled = std::trunc(double(v) / from * to);
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // The value is clamped to the int32 range before converting, since converting an out-of-range
    // double is undefined.
    return std::int32_t(scaled < lo ? lo : scaled > hi ? hi : scaled);
}

RECT ScaleToOutput(const RECT& r, const RECT& view, std::int32_t out_w, std::int32_t out_h) {
    return {ScaleToOutput(r.left, view.Width(), out_w), ScaleToOutput(r.top, view.Height(), out_h),
            ScaleToOutput(r.right, view.Width(), out_w),
            ScaleToOutput(r.bottom, view.Height(), out_h)};
}
