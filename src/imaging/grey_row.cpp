// Grey rows, written once with Highway and compiled for every vector target it knows.
//
// The grey trunc(cr red + cg green + cb blue) is defined in double precision. With the sum
// q = kR red + kG green + kB blue (in hundredths, kR + kG + kB = 100), the vector loop takes q /
// 100 in 16-bit lanes, which is exact wherever q is not a whole multiple of 100 (see grey.h).
// Where it is, the doubles give q / 100 or, rounded just below it, one less. Grey pixels (all of
// a black and white mask) are whole, and theirs depends on the level alone: a table of one bit
// per level says which fall below, looked up in the vectors. The rare other whole pixels are
// made again one by one, with the very products and sums of the reference.
#include "imaging/grey_row.h"

#include <bit>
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

// The weights of one grey: whole hundredths for the integer sum, the doubles of the reference
// (which are those hundredths), and bit v % 8 of below[v / 8] set where the grey of level v
// comes out as v - 1.
struct GreyWeights {
    int kr, kg;
    double cr, cg, cb;
    std::uint8_t below[32];
};

GreyWeights MakeGreyWeights(int kr, int kg, double cr, double cg) {
    GreyWeights k{kr, kg, cr, cg, kBlueWeight, {}};
    for (int v = 0; v < 256; ++v)
        if (int(cr * v + cg * v + kBlueWeight * v) != v)
            k.below[v / 8] = std::uint8_t(k.below[v / 8] | 1 << (v % 8));
    return k;
}

const GreyWeights kMaskWeights =
    MakeGreyWeights(kMaskRedHundredths, kMaskGreenHundredths, kMaskRedWeight, kMaskGreenWeight);
const GreyWeights kBorderWeights = MakeGreyWeights(kBorderRedHundredths, kBorderGreenHundredths,
                                                   kBorderRedWeight, kBorderGreenWeight);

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

// Bytes of all ones where the level's bit in k.below is set: byte level / 8 of the table looked
// up in its two halves, and bit level % 8 of it.
template <class D8>
HWY_INLINE hn::Vec<D8> FallsBelow(D8 d8, hn::Vec<D8> levels, const GreyWeights& k) {
#if HWY_TARGET == HWY_SCALAR
    // A single lane holds no table.
    const std::uint8_t v = hn::GetLane(levels);
    return hn::Set(d8, std::uint8_t((k.below[v / 8] >> (v % 8) & 1) * 255));
#else
    const hn::ScalableTag<std::uint8_t> dfull;
    HWY_ALIGN static constexpr std::uint8_t kBit[16] = {1, 2, 4, 8, 16, 32, 64, 128};
    const auto fifteen = hn::Set(d8, std::uint8_t(15));
    const auto index = hn::ShiftRight<3>(levels);
    const auto byte = hn::IfThenElse(
        hn::Gt(index, fifteen),
        hn::TableLookupBytes(hn::LoadDup128(dfull, k.below + 16), hn::And(index, fifteen)),
        hn::TableLookupBytes(hn::LoadDup128(dfull, k.below), index));
    const auto bit = hn::TableLookupBytes(hn::LoadDup128(dfull, kBit),
                                          hn::And(levels, hn::Set(d8, std::uint8_t(7))));
    return hn::VecFromMask(d8, hn::TestBit(byte, bit));
#endif
}

// Pixels per stretch of a row whose whole sums other than greys are marked, one bit each, and
// then made one by one (a multiple of every vector's lanes).
constexpr std::size_t kStretch = 512;

// The pixels of a stretch whose bit is set in `marks` (`bytes` bytes), made in double precision
// with the very products and sums of the reference.
HWY_INLINE void MakeMarked(const std::uint8_t* row, std::uint8_t* grey, const std::uint8_t* marks,
                           std::size_t bytes, const GreyWeights& k, std::uint8_t flip) {
    for (std::size_t m = 0; m < bytes; ++m) {
        for (unsigned bits = marks[m]; bits != 0; bits &= bits - 1) {
            const std::size_t i = 8 * m + std::size_t(std::countr_zero(bits));
            const std::uint8_t* p = row + 3 * i;
            grey[i] = std::uint8_t(int(k.cr * p[2] + k.cg * p[1] + k.cb * p[0]) ^ flip);
        }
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
    // A vector of fewer than 8 lanes stores its bits in a byte of its own: a stretch each.
    const std::size_t stretch = lanes % 8 == 0 ? kStretch : lanes;
    std::uint8_t marks[kStretch / 8];
    std::size_t x = 0;
    while (x + lanes <= width) {
        const std::size_t start = x;
        for (; x + lanes <= width && x - start < stretch; x += lanes) {
            hn::Vec<decltype(d8)> b8, g8, r8;
            hn::LoadInterleaved3(d8, row + 3 * x, b8, g8, r8);
            const auto b = hn::PromoteTo(d16, b8), g = hn::PromoteTo(d16, g8),
                       r = hn::PromoteTo(d16, r8);
            const auto q = hn::Add(hn::Add(hn::Mul(r, kr), hn::Mul(g, kg)), hn::Mul(b, kb));
            const auto quotient = hn::ShiftRight<3>(hn::MulHigh(q, reciprocal));
            const auto whole = hn::Eq(hn::Mul(quotient, hundred), q);
            // Grey pixels (always whole) whose level falls below it: in photos, blocks seldom
            // have a grey pixel; in masks, every block is made of them.
            const auto grey_pixel = hn::And(hn::Eq(r, g), hn::Eq(g, b));
            auto levels = quotient;
            if (!hn::AllFalse(d16, grey_pixel)) {
                const auto falls =
                    hn::PromoteTo(d16, FallsBelow(d8, hn::DemoteTo(d8, quotient), k));
                const auto below = hn::And(grey_pixel, hn::Ne(falls, hn::Zero(d16)));
                levels = hn::Sub(quotient, hn::IfThenElseZero(below, hn::Set(d16, 1)));
            }
            hn::StoreU(hn::Xor(hn::DemoteTo(d8, levels), flips), d8, grey + x);
            hn::StoreMaskBits(d16, hn::AndNot(grey_pixel, whole), marks + (x - start) / 8);
        }
        MakeMarked(row + 3 * start, grey + start, marks, (x - start + 7) / 8, k, flip);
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
