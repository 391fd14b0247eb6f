#include "imaging/hsl_rows.h"

#include "imaging/hsl.h"
#include "imaging/vectorize.h"

#if defined(__GNUC__) && !defined(__clang__)

// The helpers take and return 32-byte vectors, whose calling convention differs with and
// without AVX; they are always inlined into the kernel (whichever target it is built for), so
// no such call is ever made, and the warning about that convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#define DEZ_LANES_HELPER inline __attribute__((always_inline))

namespace {

// Four pixels at a time in double lanes. Every branch of the per-pixel conversion becomes a
// select between values computed with the same operations in the same order, so each lane
// gets exactly the result of RGBToHSL, the scaling and HSLToRGB.
using D4 = double __attribute__((vector_size(32)));
using I4 = std::int64_t __attribute__((vector_size(32)));

DEZ_LANES_HELPER D4 Splat(double v) {
    return D4{v, v, v, v};
}

DEZ_LANES_HELPER D4 HueToRgb4(D4 m1, D4 m2, D4 h) {
    h = h < 0 ? h + 1 : h;
    h = h > 1 ? h - 1 : h;
    const D4 rising = m1 + (m2 - m1) * h * 6;
    const D4 falling = m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    return 6 * h < 1 ? rising : 2 * h < 1 ? m2 : 3 * h < 2 ? falling : m1;
}

// value * 255 truncated and clamped to 0 .. 255 (NaN gives 0).
DEZ_LANES_HELPER I4 ToChannel4(D4 v) {
    const D4 scaled = v * 255.0;
    const D4 limited = scaled >= 255.0 ? Splat(255.0) : scaled > 0.0 ? scaled : Splat(0.0);
    return __builtin_convertvector(limited, I4);
}

DEZ_ROW_KERNEL void HueSaturationQuads(std::uint8_t* p, std::size_t quads, std::int32_t fh,
                                       std::int32_t fs) {
    constexpr double kScale = 1.0 / 255.0;
    for (std::size_t q = 0; q < quads; ++q, p += 12) {
        D4 r, g, b;
        for (int i = 0; i < 4; ++i) {
            b[i] = p[3 * i] * kScale;
            g[i] = p[3 * i + 1] * kScale;
            r[i] = p[3 * i + 2] * kScale;
        }
        const D4 mx0 = r > g ? r : g;
        const D4 max = mx0 > b ? mx0 : b;
        const D4 mn0 = r < g ? r : g;
        const D4 min = mn0 < b ? mn0 : b;
        const D4 l = (max + min) / 2;
        const D4 d = max - min;
        D4 s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
        D4 h = r == max ? (g - b) / d : g != max ? 4 + (r - g) / d : 2 + (b - r) / d;
        h = h / 6;
        h = h < 0 ? h + 1 : h;
        s = max == min ? Splat(0.0) : s;
        h = max == min ? Splat(0.0) : h;
        if (fh != 128)
            h = double(fh) * h * 0.0078125;
        if (fs != 128)
            s = double(fs) * s * 0.0078125;
        const D4 m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
        const D4 m1 = 2 * l - m2;
        const bool any_grey = ((s == 0)[0] | (s == 0)[1] | (s == 0)[2] | (s == 0)[3]) != 0;
        const I4 grey = ToChannel4(l);
        I4 out_r = ToChannel4(HueToRgb4(m1, m2, h + 1.0 / 3.0));
        I4 out_g = ToChannel4(HueToRgb4(m1, m2, h));
        I4 out_b = ToChannel4(HueToRgb4(m1, m2, h - 1.0 / 3.0));
        if (any_grey) {
            out_r = s == 0 ? grey : out_r;
            out_g = s == 0 ? grey : out_g;
            out_b = s == 0 ? grey : out_b;
        }
        for (int i = 0; i < 4; ++i) {
            p[3 * i] = std::uint8_t(out_b[i]);
            p[3 * i + 1] = std::uint8_t(out_g[i]);
            p[3 * i + 2] = std::uint8_t(out_r[i]);
        }
    }
}

}  // namespace

void HueSaturationRow(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs) {
    HueSaturationQuads(p, width / 4, fh, fs);
    HueSaturationPixels(p + 12 * (width / 4), width % 4, fh, fs);
}

#else

void HueSaturationRow(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs) {
    HueSaturationPixels(p, width, fh, fs);
}

#endif

void HueSaturationPixels(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs) {
    for (std::size_t x = 0; x < width; ++x, p += 3) {
        double h, s, l;
        RGBToHSL(RGB(p[2], p[1], p[0]), h, s, l);
        if (fh != 128)
            h = fh * h * 0.0078125;
        if (fs != 128)
            s = fs * s * 0.0078125;
        const COLORREF c = HSLToRGB(h, l, s);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }
}
