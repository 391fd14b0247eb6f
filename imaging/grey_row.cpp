// Grey rows, written once with Highway and compiled for every vector target it knows.
//
// The grey trunc(cr red + cg green + cb blue) is defined in double precision. With the sum
// q = kR red + kG green + kB blue (in hundredths, kR + kG + kB = 100), the vector loop takes q /
// 100 in 16-bit lanes, which is exact wherever q is not a whole multiple of 100 (see grey.h). A
// block with such a pixel is made again in double precision, with the very products and sums of the
// reference, which gives every one of its pixels exactly.
#include "imaging/grey_row.h"

#include <cstdint>

#include "imaging/grey.h"
#include "imaging/pixel_path.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imaging/grey_row.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef DEZ_GREY_ROW_ONCE
#define DEZ_GREY_ROW_ONCE
namespace {

// The weights of one grey: whole hundredths for the integer sum, and the doubles of the
// reference (which are those hundredths).
struct GreyWeights {
    int kr, kg;
    double cr, cg, cb;
};

constexpr GreyWeights kMaskWeights{kMaskRedHundredths, kMaskGreenHundredths, kMaskRedWeight,
                                   kMaskGreenWeight, kBlueWeight};
constexpr GreyWeights kBorderWeights{kBorderRedHundredths, kBorderGreenHundredths, kBorderRedWeight,
                                     kBorderGreenWeight, kBlueWeight};

// The reference: the grey of each pixel by itself.
template <int (*Exact)(int, int, int)>
void ReferenceGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey,
                      std::uint8_t flip) {
    for (std::size_t x = 0; x < width; ++x)
        grey[x] = std::uint8_t(Exact(row[3 * x + 2], row[3 * x + 1], row[3 * x]) ^ flip);
}

}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace dez_grey::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The greys of `count` pixels (a whole number of double vectors) in double precision.
HWY_INLINE void ExactGreys(const std::uint8_t* HWY_RESTRICT row, std::size_t count,
                           std::uint8_t* HWY_RESTRICT grey, const GreyWeights& k,
                           std::uint8_t flip) {
    const hn::ScalableTag<double> dd;
    const hn::Rebind<std::int32_t, decltype(dd)> di;
    const hn::Rebind<std::uint8_t, decltype(dd)> d8;
    const auto cr = hn::Set(dd, k.cr), cg = hn::Set(dd, k.cg), cb = hn::Set(dd, k.cb);
    const auto flips = hn::Set(d8, flip);
    const auto to_double = [&](hn::Vec<decltype(d8)> v) {
        return hn::PromoteTo(dd, hn::PromoteTo(di, v));
    };
    for (std::size_t x = 0; x < count; x += hn::Lanes(dd)) {
        hn::Vec<decltype(d8)> b, g, r;
        hn::LoadInterleaved3(d8, row + 3 * x, b, g, r);
        const auto sum = hn::Add(hn::Add(hn::Mul(cr, to_double(r)), hn::Mul(cg, to_double(g))),
                                 hn::Mul(cb, to_double(b)));
        const auto levels = hn::DemoteTo(d8, hn::DemoteTo(di, sum));
        hn::StoreU(hn::Xor(levels, flips), d8, grey + x);
    }
}

// The leading whole blocks of a grey row; returns the pixels done.
std::size_t GreyBlocks(const std::uint8_t* HWY_RESTRICT row, std::size_t width,
                       std::uint8_t* HWY_RESTRICT grey, const GreyWeights& k, std::uint8_t flip) {
    const hn::ScalableTag<std::int16_t> d16;
    const hn::Rebind<std::uint8_t, decltype(d16)> d8;
    const std::size_t lanes = hn::Lanes(d16);
    const auto kr = hn::Set(d16, std::int16_t(k.kr)), kg = hn::Set(d16, std::int16_t(k.kg));
    const auto kb = hn::Set(d16, kBlueHundredths);
    // trunc(q / 100) = (q * 5243) >> 19 for q <= 25500.
    const auto reciprocal = hn::Set(d16, 5243), hundred = hn::Set(d16, 100);
    const auto flips = hn::Set(d8, flip);
    std::size_t x = 0;
    for (; x + lanes <= width; x += lanes) {
        const std::uint8_t* p = row + 3 * x;
        hn::Vec<decltype(d8)> b, g, r;
        hn::LoadInterleaved3(d8, p, b, g, r);
        const auto q =
            hn::Add(hn::Add(hn::Mul(hn::PromoteTo(d16, r), kr), hn::Mul(hn::PromoteTo(d16, g), kg)),
                    hn::Mul(hn::PromoteTo(d16, b), kb));
        const auto quotient = hn::ShiftRight<3>(hn::MulHigh(q, reciprocal));
        hn::StoreU(hn::Xor(hn::DemoteTo(d8, quotient), flips), d8, grey + x);
        if (!hn::AllFalse(d16, hn::Eq(hn::Mul(quotient, hundred), q)))
            ExactGreys(p, lanes, grey + x, k, flip);
    }
    return x;
}

}  // namespace dez_grey::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_grey {
HWY_EXPORT(GreyBlocks);
}  // namespace dez_grey

namespace {

template <int (*Exact)(int, int, int)>
void GreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey, bool inverse,
             const GreyWeights& weights) {
    const std::uint8_t flip = inverse ? 255 : 0;
    const std::size_t x = UseReferencePath() ? 0
                                             : HWY_DYNAMIC_DISPATCH(dez_grey::GreyBlocks)(
                                                   row, width, grey, weights, flip);
    ReferenceGreyRow<Exact>(row + 3 * x, width - x, grey + x, flip);
}

}  // namespace

void MaskGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey, bool inverse) {
    GreyRow<MaskGrey>(row, width, grey, inverse, kMaskWeights);
}

void BorderGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey, bool inverse) {
    GreyRow<BorderGrey>(row, width, grey, inverse, kBorderWeights);
}
#endif
