// Hue and saturation over a row, written once with Highway and compiled for every vector target
// it knows. Each lane computes exactly what HueSaturationPixels computes for its pixel: every
// branch of the conversion becomes a select between values made with the same double
// operations in the same order. Where the branches differ only in their operands (the hue's
// and the saturation's quotients, the two ramps), the operands are selected first and the
// operation is done once.
#include "imaging/hsl_rows.h"

#include "imaging/hsl.h"
#include "imaging/pixel_path.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imaging/hsl_rows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace dez_hsl::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DD = hn::ScalableTag<double>;
using DI = hn::Rebind<std::int32_t, DD>;
using D8 = hn::Rebind<std::uint8_t, DD>;
using VD = hn::Vec<DD>;
using V8 = hn::Vec<D8>;

HWY_INLINE VD Scaled(V8 channel) {
    return hn::Mul(hn::PromoteTo(DD(), hn::PromoteTo(DI(), channel)), hn::Set(DD(), 1.0 / 255.0));
}

HWY_INLINE VD HueToRgb(VD m1, VD m2, VD h) {
    const DD d;
    const VD one = hn::Set(d, 1.0);
    h = hn::IfThenElse(hn::Lt(h, hn::Zero(d)), hn::Add(h, one), h);
    h = hn::IfThenElse(hn::Gt(h, one), hn::Sub(h, one), h);
    const auto rises = hn::Lt(hn::Mul(hn::Set(d, 6.0), h), one);
    const VD u = hn::IfThenElse(rises, h, hn::Sub(hn::Set(d, 2.0 / 3.0), h));
    const VD ramp = hn::Add(m1, hn::Mul(hn::Mul(hn::Sub(m2, m1), u), hn::Set(d, 6.0)));
    const VD late = hn::IfThenElse(hn::Lt(hn::Mul(hn::Set(d, 3.0), h), hn::Set(d, 2.0)), ramp, m1);
    const VD middle = hn::IfThenElse(hn::Lt(hn::Mul(hn::Set(d, 2.0), h), one), m2, late);
    return hn::IfThenElse(rises, ramp, middle);
}

// value * 255 truncated and clamped to 0 .. 255 (NaN gives 0).
HWY_INLINE V8 ToChannel(VD v) {
    const DD d;
    const VD scaled = hn::Mul(v, hn::Set(d, 255.0));
    const VD limited =
        hn::IfThenElse(hn::Ge(scaled, hn::Set(d, 255.0)), hn::Set(d, 255.0),
                       hn::IfThenElse(hn::Gt(scaled, hn::Zero(d)), scaled, hn::Zero(d)));
    return hn::DemoteTo(D8(), hn::DemoteTo(DI(), limited));
}

// The leading whole blocks of the row; returns the pixels done.
std::size_t HueSaturationBlocks(std::uint8_t* HWY_RESTRICT p, std::size_t width, std::int32_t fh,
                                std::int32_t fs) {
    const DD d;
    const D8 d8;
    const std::size_t lanes = hn::Lanes(d);
    const VD zero = hn::Zero(d), half = hn::Set(d, 0.5), one = hn::Set(d, 1.0),
             two = hn::Set(d, 2.0), third = hn::Set(d, 1.0 / 3.0);
    const VD hue_factor = hn::Set(d, double(fh)), saturation_factor = hn::Set(d, double(fs));
    const VD unit = hn::Set(d, kFactorUnit);
    std::size_t x = 0;
    for (; x + lanes <= width; x += lanes, p += 3 * lanes) {
        V8 b8, g8, r8;
        hn::LoadInterleaved3(d8, p, b8, g8, r8);
        const VD b = Scaled(b8), g = Scaled(g8), r = Scaled(r8);
        const VD max = hn::Max(hn::Max(r, g), b), min = hn::Min(hn::Min(r, g), b);
        const VD l = hn::Mul(hn::Add(max, min), half);  // exactly (max + min) / 2
        const VD d_range = hn::Sub(max, min);
        const auto grey = hn::Eq(max, min);
        const auto red_max = hn::Eq(r, max), green_not_max = hn::Ne(g, max);
        VD s = hn::Div(d_range, hn::IfThenElse(hn::Lt(l, half), hn::Add(max, min),
                                               hn::Sub(hn::Sub(two, max), min)));
        const VD numerator = hn::IfThenElse(
            red_max, hn::Sub(g, b), hn::IfThenElse(green_not_max, hn::Sub(r, g), hn::Sub(b, r)));
        const VD quotient = hn::Div(numerator, d_range);
        VD h = hn::IfThenElse(red_max, quotient,
                              hn::IfThenElse(green_not_max, hn::Add(hn::Set(d, 4.0), quotient),
                                             hn::Add(two, quotient)));
        h = hn::Div(h, hn::Set(d, 6.0));
        h = hn::IfThenElse(hn::Lt(h, zero), hn::Add(h, one), h);
        s = hn::IfThenElse(grey, zero, s);
        h = hn::IfThenElse(grey, zero, h);
        if (fh != 128)
            h = hn::Mul(hn::Mul(hue_factor, h), unit);
        if (fs != 128)
            s = hn::Mul(hn::Mul(saturation_factor, s), unit);
        const VD m2 = hn::IfThenElse(hn::Le(l, half), hn::Mul(l, hn::Add(one, s)),
                                     hn::Sub(hn::Add(l, s), hn::Mul(l, s)));
        const VD m1 = hn::Sub(hn::Mul(two, l), m2);
        // Saturation 0 gives the lightness grey.
        const auto no_saturation = hn::Eq(s, zero);
        const auto channel = [&](VD hue) {
            return ToChannel(hn::IfThenElse(no_saturation, l, HueToRgb(m1, m2, hue)));
        };
        const V8 out_b = channel(hn::Sub(h, third)), out_g = channel(h),
                 out_r = channel(hn::Add(h, third));
        hn::StoreInterleaved3(out_b, out_g, out_r, d8, p);
    }
    return x;
}

}  // namespace dez_hsl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_hsl {
HWY_EXPORT(HueSaturationBlocks);
}  // namespace dez_hsl

void HueSaturationRow(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs) {
    const std::size_t done =
        UseReferencePath() ? 0
                           : HWY_DYNAMIC_DISPATCH(dez_hsl::HueSaturationBlocks)(p, width, fh, fs);
    HueSaturationPixels(p + 3 * done, width - done, fh, fs);
}

void HueSaturationPixels(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs) {
    for (std::size_t x = 0; x < width; ++x, p += 3) {
        double h, s, l;
        RGBToHSL(RGB(p[2], p[1], p[0]), h, s, l);
        if (fh != 128)
            h = fh * h * kFactorUnit;
        if (fs != 128)
            s = fs * s * kFactorUnit;
        const COLORREF c = HSLToRGB(h, l, s);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }
}
#endif
