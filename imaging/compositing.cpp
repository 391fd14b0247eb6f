#include "imaging/compositing.h"

#include <algorithm>
#include <cstddef>

#include "imaging/pixel_lanes.h"
#include "imaging/pixel_mix.h"
#include "imaging/vectorize.h"

namespace {

// The loops below visit rows from the bottom of the picture up, the order they lie in memory:
// the processor's prefetching follows one forward stream far better than rows that step back.

bool SameSize(const Dib& a, const Dib& b) {
    return b.IsPixelBuffer() && a.Width() == b.Width() && a.Height() == b.Height();
}

#ifdef DEZ_PIXEL_LANES
// Bytes 16 kPart .. 16 kPart + 15 of a block of 16 pixels: from `o` where `take` is set for
// their pixel, else left as they are.
template <int kPart>
inline void TakePart(std::uint8_t* t, const std::uint8_t* o, Lanes16 take) {
    const Lanes16 mask = SpreadPart<kPart>(take);
    t += 16 * kPart;
    o += 16 * kPart;
    StoreLanes(t, (LoadLanes(t) & ~mask) | (LoadLanes(o) & mask));
}
#endif

DEZ_ROW_KERNEL void ReplaceMatching(std::uint8_t* t, const std::uint8_t* o, std::size_t width,
                                    std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    std::size_t x = 0;
#ifdef DEZ_PIXEL_LANES
    for (; x + kLanePixels <= width; x += kLanePixels) {
        const PixelPlanes px = LoadPlanes(t + 3 * x);
        const Lanes16 take = Lanes16((px.b == b) & (px.g == g) & (px.r == r));
        // Blocks without a match are left untouched, `other` is not even read there.
        if (!AnyLane(take))
            continue;
        TakePart<0>(t + 3 * x, o + 3 * x, take);
        TakePart<1>(t + 3 * x, o + 3 * x, take);
        TakePart<2>(t + 3 * x, o + 3 * x, take);
    }
#endif
    for (; x < width; ++x) {
        // All ones where the pixel matches, else zero: a select without a branch.
        const std::uint8_t take =
            std::uint8_t(-int((t[3 * x] == b) & (t[3 * x + 1] == g) & (t[3 * x + 2] == r)));
        for (std::size_t c = 0; c < 3; ++c)
            t[3 * x + c] = std::uint8_t((t[3 * x + c] & ~take) | (o[3 * x + c] & take));
    }
}

DEZ_ROW_KERNEL void AddBytes(std::uint8_t* t, const std::uint8_t* o, std::size_t n) {
    // min(255, t + o) as t + min(o, 255 - t): a byte addition that cannot carry.
    for (std::size_t i = 0; i < n; ++i)
        t[i] = std::uint8_t(t[i] + std::min(o[i], std::uint8_t(255 - t[i])));
}

}  // namespace

void BlendDIB(Dib& target, const Dib& other, float alpha, const Dib* mask) {
    if (!target.IsPixelBuffer() || !SameSize(target, other) || (mask && !SameSize(target, *mask)))
        return;
    const float a = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    const std::size_t w = std::size_t(target.Width());
    RowLevels levels(w);
    for (std::int32_t y = target.Height() - 1; y >= 0; --y) {
        MixBytes(target.Row(y), other.Row(y), 3 * w, 1.0f - a, a);
        if (mask)
            MixPixelsByLevel(target.Row(y), other.Row(y), levels.FromMask(mask->Row(y), true), w);
    }
}

void MaskBlendDIB(Dib& target, const Dib& other, const Dib& mask, bool keep_white) {
    if (!target.IsPixelBuffer() || !SameSize(target, other) || !SameSize(target, mask))
        return;
    const std::size_t w = std::size_t(target.Width());
    RowLevels levels(w);
    for (std::int32_t y = target.Height() - 1; y >= 0; --y)
        MixPixelsByLevel(target.Row(y), other.Row(y), levels.FromMask(mask.Row(y), !keep_white), w);
}

void ReplaceColourDIB(Dib& target, const Dib& other, COLORREF colour) {
    if (!target.IsPixelBuffer() || !SameSize(target, other))
        return;
    for (std::int32_t y = target.Height() - 1; y >= 0; --y)
        ReplaceMatching(target.Row(y), other.Row(y), std::size_t(target.Width()), GetBValue(colour),
                        GetGValue(colour), GetRValue(colour));
}

void AddDIB(Dib& target, const Dib& other) {
    if (!target.IsPixelBuffer() || !SameSize(target, other))
        return;
    for (std::int32_t y = target.Height() - 1; y >= 0; --y)
        AddBytes(target.Row(y), other.Row(y), std::size_t(target.Width()) * 3);
}

void BlendBorderDIB(Dib& canvas, const Dib& border, bool white_is_background) {
    if (!canvas.IsPixelBuffer() || !SameSize(canvas, border))
        return;
    const std::size_t w = std::size_t(canvas.Width());
    RowLevels levels(w);
    for (std::int32_t y = canvas.Height() - 1; y >= 0; --y) {
        const std::uint8_t* s = border.Row(y);
        MixPixelsByLevel(canvas.Row(y), s, levels.FromBorder(s, white_is_background), w);
    }
}

void FramePixels(Dib& frame, const Dib& picture, const Dib* mask, std::int32_t offset) {
    if (!frame.IsPixelBuffer() || !picture.IsPixelBuffer() || (mask && !SameSize(picture, *mask)))
        return;
    // The picture's columns and rows that land inside the frame.
    const std::int64_t x0 = std::max<std::int64_t>(0, -std::int64_t(offset));
    const std::int64_t y0 = std::max<std::int64_t>(0, -std::int64_t(offset));
    const std::int64_t x1 =
        std::min<std::int64_t>(picture.Width(), frame.Width() - std::int64_t(offset));
    const std::int64_t y1 =
        std::min<std::int64_t>(picture.Height(), frame.Height() - std::int64_t(offset));
    if (x1 <= x0 || y1 <= y0)
        return;
    const std::size_t width = std::size_t(x1 - x0);
    RowLevels levels(width);
    for (std::int64_t y = y1 - 1; y >= y0; --y) {
        std::uint8_t* f = frame.Row(std::int32_t(y + offset)) + (x0 + offset) * 3;
        const std::uint8_t* p = picture.Row(std::int32_t(y)) + x0 * 3;
        if (!mask) {
            std::copy_n(p, width * 3, f);
            continue;
        }
        MixPixelsByLevel(f, p, levels.FromMask(mask->Row(std::int32_t(y)) + x0 * 3, false), width);
    }
}
