#include "imaging/compositing.h"

#include <algorithm>
#include <cstddef>

#include "imaging/grey.h"

namespace {

bool SameSize(const Dib& a, const Dib& b) {
    return b.IsPixelBuffer() && a.Width() == b.Width() && a.Height() == b.Height();
}

// t (1 - w) + o w, truncated; `keep` is 1 - w.
inline std::uint8_t Mix(int t, int o, float keep, float w) {
    return std::uint8_t(int(float(t) * keep + float(o) * w));
}

}  // namespace

void BlendDIB(Dib& target, const Dib& other, float alpha, const Dib* mask) {
    if (!target.IsPixelBuffer() || !SameSize(target, other) || (mask && !SameSize(target, *mask)))
        return;
    const float a = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    const float keep = 1.0f - a;
    const std::int32_t w = target.Width();
    const std::size_t n = std::size_t(w) * 3;
    for (std::int32_t y = 0; y < target.Height(); ++y) {
        std::uint8_t* t = target.Row(y);
        const std::uint8_t* o = other.Row(y);
        for (std::size_t i = 0; i < n; ++i)
            t[i] = Mix(t[i], o[i], keep, a);
        if (!mask)
            continue;
        const std::uint8_t* m = mask->Row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            const float mw = float(255 - MaskGreyAt(m + 3 * x)) * kInv255;
            const float mk = 1.0f - mw;
            for (int c = 0; c < 3; ++c)
                t[3 * x + c] = Mix(t[3 * x + c], o[3 * x + c], mk, mw);
        }
    }
}

void MaskBlendDIB(Dib& target, const Dib& other, const Dib& mask, bool keep_white) {
    if (!target.IsPixelBuffer() || !SameSize(target, other) || !SameSize(target, mask))
        return;
    const std::int32_t w = target.Width();
    for (std::int32_t y = 0; y < target.Height(); ++y) {
        std::uint8_t* t = target.Row(y);
        const std::uint8_t* o = other.Row(y);
        const std::uint8_t* m = mask.Row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            const int g = MaskGreyAt(m + 3 * x);
            const float k = float(keep_white ? g : 255 - g) * kInv255;
            const float keep = 1.0f - k;
            for (int c = 0; c < 3; ++c)
                t[3 * x + c] = Mix(t[3 * x + c], o[3 * x + c], keep, k);
        }
    }
}

void ReplaceColourDIB(Dib& target, const Dib& other, COLORREF colour) {
    if (!target.IsPixelBuffer() || !SameSize(target, other))
        return;
    const std::uint8_t b = GetBValue(colour), g = GetGValue(colour), r = GetRValue(colour);
    const std::int32_t w = target.Width();
    for (std::int32_t y = 0; y < target.Height(); ++y) {
        std::uint8_t* t = target.Row(y);
        const std::uint8_t* o = other.Row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint8_t* p = t + 3 * x;
            if (p[0] == b && p[1] == g && p[2] == r)
                std::copy_n(o + 3 * x, 3, p);
        }
    }
}

void AddDIB(Dib& target, const Dib& other) {
    if (!target.IsPixelBuffer() || !SameSize(target, other))
        return;
    const std::size_t n = std::size_t(target.Width()) * 3;
    for (std::int32_t y = 0; y < target.Height(); ++y) {
        std::uint8_t* t = target.Row(y);
        const std::uint8_t* o = other.Row(y);
        for (std::size_t i = 0; i < n; ++i)
            t[i] = std::uint8_t(std::min(255, t[i] + o[i]));
    }
}

void BlendBorderDIB(Dib& canvas, const Dib& border, bool white_is_background) {
    if (!canvas.IsPixelBuffer() || !SameSize(canvas, border))
        return;
    const std::int32_t w = canvas.Width();
    for (std::int32_t y = 0; y < canvas.Height(); ++y) {
        std::uint8_t* k_row = canvas.Row(y);
        const std::uint8_t* s = border.Row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint8_t* sp = s + 3 * x;
            const int l = BorderGrey(sp[2], sp[1], sp[0]);
            const float k = float(white_is_background ? 255 - l : l) * kInv255;
            const float keep = 1.0f - k;
            for (int c = 0; c < 3; ++c)
                k_row[3 * x + c] = Mix(k_row[3 * x + c], sp[c], keep, k);
        }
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
    for (std::int64_t y = y0; y < y1; ++y) {
        std::uint8_t* f = frame.Row(std::int32_t(y + offset)) + (x0 + offset) * 3;
        const std::uint8_t* p = picture.Row(std::int32_t(y)) + x0 * 3;
        if (!mask) {
            std::copy_n(p, std::size_t(x1 - x0) * 3, f);
            continue;
        }
        const std::uint8_t* m = mask->Row(std::int32_t(y)) + x0 * 3;
        for (std::int64_t x = 0; x < x1 - x0; ++x) {
            const float k = float(MaskGreyAt(m + 3 * x)) * kInv255;
            const float keep = 1.0f - k;
            for (int c = 0; c < 3; ++c)
                f[3 * x + c] = Mix(f[3 * x + c], p[3 * x + c], keep, k);
        }
    }
}
