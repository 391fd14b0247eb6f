/*
 * Turns a rectangle into the clipped area an operation covers.
 */
#include "imaging/pixel_area.h"

#include <algorithm>

PixelArea ResolveArea(const Dib& dib, const RECT& rect) {
    if (!dib.IsPixelBuffer())
        return {};
    const std::int32_t w = dib.Width();
    const std::int32_t h = dib.Height();
    // Only right == left selects the whole image; a zero-height rectangle still clips to empty.
    if (rect.right == rect.left)
        return {0, 0, w, h};
    PixelArea area{std::clamp(rect.left, 0, w), std::clamp(rect.top, 0, h),
                   std::clamp(rect.right, 0, w), std::clamp(rect.bottom, 0, h)};
    if (area.IsEmpty())
        return {};
    return area;
}
