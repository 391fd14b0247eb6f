#include "imaging/compositing.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "imaging/grey_row.h"
#include "imaging/pixel_mix.h"
#include "imaging/pixel_planes.h"
#include "imaging/vectorize.h"

namespace {

// The loops below visit rows from the bottom of the picture up, the order they lie in memory:
// the processor's prefetching follows one forward stream far better than rows that step back.

// Runs make_levels(y, levels) and mix(y, levels) for rows y = last down to first, a group of
// rows at a time: a group's levels (one byte per pixel) are all made before its rows are mixed,
// so that each loop runs over several rows instead of the two alternating every row (about 10%
// faster on large pictures; 16 rows of levels still sit in the first-level cache).
template <class MakeLevels, class Mix>
void ByLevelRows(std::int64_t first, std::int64_t last, std::size_t width, MakeLevels make_levels,
                 Mix mix) {
    constexpr std::int64_t kGroup = 16;
    std::vector<std::uint8_t> levels(width * std::size_t(kGroup));
    for (std::int64_t top = last; top >= first; top -= kGroup) {
        const std::int64_t bottom = std::max(first, top - kGroup + 1);
        for (std::int64_t y = top; y >= bottom; --y)
            make_levels(y, levels.data() + std::size_t(top - y) * width);
        for (std::int64_t y = top; y >= bottom; --y)
            mix(y, levels.data() + std::size_t(top - y) * width);
    }
}

bool SameSize(const Dib& a, const Dib& b) {
    return b.IsPixelBuffer() && a.Width() == b.Width() && a.Height() == b.Height();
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
    if (!mask) {
        for (std::int32_t y = target.Height() - 1; y >= 0; --y)
            MixBytes(target.Row(y), other.Row(y), 3 * w, 1.0f - a, a);
        return;
    }
    ByLevelRows(
        0, target.Height() - 1, w,
        [&](std::int64_t y, std::uint8_t* level) {
            MaskGreyRow(mask->Row(std::int32_t(y)), w, level, true);
        },
        [&](std::int64_t y, const std::uint8_t* level) {
            std::uint8_t* t = target.Row(std::int32_t(y));
            const std::uint8_t* o = other.Row(std::int32_t(y));
            MixBytes(t, o, 3 * w, 1.0f - a, a);
            MixPixelsByLevel(t, o, level, w);
        });
}

void MaskBlendDIB(Dib& target, const Dib& other, const Dib& mask, bool keep_white) {
    if (!target.IsPixelBuffer() || !SameSize(target, other) || !SameSize(target, mask))
        return;
    const std::size_t w = std::size_t(target.Width());
    ByLevelRows(
        0, target.Height() - 1, w,
        [&](std::int64_t y, std::uint8_t* level) {
            MaskGreyRow(mask.Row(std::int32_t(y)), w, level, !keep_white);
        },
        [&](std::int64_t y, const std::uint8_t* level) {
            MixPixelsByLevel(target.Row(std::int32_t(y)), other.Row(std::int32_t(y)), level, w);
        });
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
    ByLevelRows(
        0, canvas.Height() - 1, w,
        [&](std::int64_t y, std::uint8_t* level) {
            BorderGreyRow(border.Row(std::int32_t(y)), w, level, white_is_background);
        },
        [&](std::int64_t y, const std::uint8_t* level) {
            MixPixelsByLevel(canvas.Row(std::int32_t(y)), border.Row(std::int32_t(y)), level, w);
        });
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
    const auto frame_row = [&](std::int64_t y) {
        return frame.Row(std::int32_t(y + offset)) + (x0 + offset) * 3;
    };
    const auto picture_row = [&](std::int64_t y) { return picture.Row(std::int32_t(y)) + x0 * 3; };
    if (!mask) {
        for (std::int64_t y = y1 - 1; y >= y0; --y)
            std::copy_n(picture_row(y), width * 3, frame_row(y));
        return;
    }
    ByLevelRows(
        y0, y1 - 1, width,
        [&](std::int64_t y, std::uint8_t* level) {
            MaskGreyRow(mask->Row(std::int32_t(y)) + x0 * 3, width, level);
        },
        [&](std::int64_t y, const std::uint8_t* level) {
            MixPixelsByLevel(frame_row(y), picture_row(y), level, width);
        });
}
