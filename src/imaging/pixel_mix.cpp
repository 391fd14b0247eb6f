// The weighted mixes, written once with Highway and compiled for every vector target it knows;
// the widest the processor has is picked when a mix first runs. Every lane computes exactly
// what the scalar reference computes for its byte: the same single-precision operations in the
// same order (imaging builds without fused multiply-add), truncated.
#include "imaging/pixel_mix.h"

#include <cstring>

#include "imaging/grey.h"
#include "imaging/pixel_path.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imaging/pixel_mix.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef DEZ_PIXEL_MIX_ONCE
#define DEZ_PIXEL_MIX_ONCE
namespace {

// The weighted sum of one byte, as every loop below computes it.
inline std::uint8_t Mix(std::uint8_t t, std::uint8_t o, float keep, float w) {
    return std::uint8_t(int(float(t) * keep + float(o) * w));
}

// Pixels from..width - 1: every byte t (1 - w) + o w with w = weight(level[x]).
template <class Weight>
void MixPixelsFrom(std::size_t x, std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                   std::size_t width, Weight weight) {
    for (; x < width; ++x) {
        const float w = weight(level[x]);
        for (std::size_t c = 3 * x; c < 3 * x + 3; ++c)
            t[c] = Mix(t[c], o[c], 1.0f - w, w);
    }
}

void MixBytesFrom(std::size_t i, std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep,
                  float w) {
    for (; i < n; ++i)
        t[i] = Mix(t[i], o[i], keep, w);
}

float LevelWeight(std::uint8_t level) {
    return float(level) * kInv255;
}

}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace dez_mix::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DF = hn::ScalableTag<float>;
using DI = hn::RebindToSigned<DF>;
using D8 = hn::Rebind<std::uint8_t, DF>;
using VF = hn::Vec<DF>;
using VI = hn::Vec<DI>;
using V8 = hn::Vec<D8>;

// Bytes as floats, and mixed floats back as truncated bytes (they lie in 0 .. 255).
HWY_INLINE VF Floats(V8 bytes) {
    return hn::ConvertTo(DF(), hn::PromoteTo(DI(), bytes));
}

HWY_INLINE V8 MixLanes(V8 t, V8 o, VF keep, VF w) {
    const VF sum = hn::Add(hn::Mul(Floats(t), keep), hn::Mul(Floats(o), w));
    // The whole part of the sum plus 2^23 holds it in its low mantissa bits.
    const VF whole = hn::Add(hn::Floor(sum), hn::Set(DF(), 8388608.0f));
    return hn::TruncateTo(D8(), hn::BitCast(hn::RebindToUnsigned<DF>(), whole));
}

using DU = hn::RebindToUnsigned<DF>;
using VU = hn::Vec<DU>;

// Byte kByte of each 32-bit lane of t and o mixed, in the low byte of its lane.
template <int kByte>
HWY_INLINE VU MixByteOfLanes(VU t, VU o, VF keep, VF w) {
    const DU du;
    const VU low = hn::Set(du, 0xFFu);
    const VU tb = hn::And(hn::ShiftRight<8 * kByte>(t), low);
    const VU ob = hn::And(hn::ShiftRight<8 * kByte>(o), low);
    const VF sum = hn::Add(hn::Mul(hn::ConvertTo(DF(), hn::BitCast(DI(), tb)), keep),
                           hn::Mul(hn::ConvertTo(DF(), hn::BitCast(DI(), ob)), w));
    // The whole part of the sum plus 2^23 holds it in its low mantissa bits.
    const VF whole = hn::Add(hn::Floor(sum), hn::Set(DF(), 8388608.0f));
    return hn::And(hn::BitCast(du, whole), low);
}

// All bytes have the same weights, so a whole vector is mixed as the four bytes of its 32-bit
// lanes, each in place: no byte changes lanes.
void MixBytes(std::uint8_t* HWY_RESTRICT t, const std::uint8_t* HWY_RESTRICT o, std::size_t n,
              float keep, float w) {
    std::size_t i = 0;
#if HWY_TARGET != HWY_SCALAR  // a single lane has no bytes to share
    const DU du;
    const hn::Repartition<std::uint8_t, DU> d8;
    const VF k = hn::Set(DF(), keep), v = hn::Set(DF(), w);
    const std::size_t lanes = hn::Lanes(d8);
    for (; i + lanes <= n; i += lanes) {
        const VU tv = hn::BitCast(du, hn::LoadU(d8, t + i));
        const VU ov = hn::BitCast(du, hn::LoadU(d8, o + i));
        const VU mixed = hn::Or(hn::Or(MixByteOfLanes<0>(tv, ov, k, v),
                                       hn::ShiftLeft<8>(MixByteOfLanes<1>(tv, ov, k, v))),
                                hn::Or(hn::ShiftLeft<16>(MixByteOfLanes<2>(tv, ov, k, v)),
                                       hn::ShiftLeft<24>(MixByteOfLanes<3>(tv, ov, k, v))));
        hn::StoreU(hn::BitCast(d8, mixed), d8, t + i);
    }
#endif
    MixBytesFrom(i, t, o, n, keep, w);
}

// Pixels whose levels lie below `zero_below` weigh exactly 0 and keep their bytes; those from
// `one_from` on weigh exactly 1 and take o's. Blocks made only of such levels, as over most of
// a black and white mask or the background and subject of a keyed photo, skip the arithmetic;
// elsewhere the arithmetic gives those same bytes.
struct WeightEnds {
    int zero_below, one_from;
};

// The leading whole blocks of MixPixelsByLevel or MixPixelsByTable; returns the pixels done.
// A block is as many pixels as a vector has float lanes; its bytes are mixed a vector at a
// time, each byte with the weight of its pixel picked from the block's weights.
template <class Weights>
HWY_INLINE std::size_t MixPixelBlocks(std::uint8_t* HWY_RESTRICT t,
                                      const std::uint8_t* HWY_RESTRICT o,
                                      const std::uint8_t* HWY_RESTRICT level, std::size_t width,
                                      WeightEnds ends, Weights weights) {
    const DF df;
    const DI di;
    const D8 d8;
    const std::size_t lanes = hn::Lanes(df);
    // Byte j of part k (0, 1, 2) of a block is a byte of pixel (k lanes + j) / 3.
    HWY_ALIGN std::int32_t pixel_of_byte[3][HWY_LANES(float)];
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t j = 0; j < lanes; ++j)
            pixel_of_byte[k][j] = std::int32_t((k * lanes + j) / 3);
    const auto part0 = hn::SetTableIndices(df, pixel_of_byte[0]);
    const auto part1 = hn::SetTableIndices(df, pixel_of_byte[1]);
    const auto part2 = hn::SetTableIndices(df, pixel_of_byte[2]);
    const VI zero_below = hn::Set(di, ends.zero_below);
    const VI below_one = hn::Set(di, ends.one_from - 1);
    const VF one = hn::Set(df, 1.0f);
    std::size_t x = 0;
    for (; x + lanes <= width; x += lanes) {
        const VI levels = hn::PromoteTo(di, hn::LoadU(d8, level + x));
        std::uint8_t* tp = t + 3 * x;
        const std::uint8_t* op = o + 3 * x;
        if (hn::AllTrue(di, hn::Lt(levels, zero_below)))
            continue;
        if (hn::AllTrue(di, hn::Gt(levels, below_one))) {
            std::memcpy(tp, op, 3 * lanes);
            continue;
        }
        const VF w = weights(levels);
        const auto mix_part = [&](std::size_t k, const auto& part) {
            const VF wk = hn::TableLookupLanes(w, part);
            std::uint8_t* at = tp + k * lanes;
            hn::StoreU(
                MixLanes(hn::LoadU(d8, at), hn::LoadU(d8, op + k * lanes), hn::Sub(one, wk), wk),
                d8, at);
        };
        mix_part(0, part0);
        mix_part(1, part1);
        mix_part(2, part2);
    }
    return x;
}

void MixPixelsByLevel(std::uint8_t* HWY_RESTRICT t, const std::uint8_t* HWY_RESTRICT o,
                      const std::uint8_t* HWY_RESTRICT level, std::size_t width) {
    // Level 0 weighs exactly 0, and 255 exactly 1 (255 times the float 1/255 rounds to 1).
    const VF inv255 = hn::Set(DF(), kInv255);
    const std::size_t x = MixPixelBlocks(t, o, level, width, {1, 255}, [&](VI levels) {
        return hn::Mul(hn::ConvertTo(DF(), levels), inv255);
    });
    MixPixelsFrom(x, t, o, level, width, LevelWeight);
}

void MixPixelsByTable(std::uint8_t* HWY_RESTRICT t, const std::uint8_t* HWY_RESTRICT o,
                      const std::uint8_t* HWY_RESTRICT level, std::size_t width,
                      const WeightTable& table) {
    const float* weights = table.Weights();
    const std::size_t x =
        MixPixelBlocks(t, o, level, width, {table.ZeroBelow(), table.OneFrom()},
                       [&](VI levels) { return hn::GatherIndex(DF(), weights, levels); });
    MixPixelsFrom(x, t, o, level, width, [&](std::uint8_t v) { return table[v]; });
}

}  // namespace dez_mix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_mix {
HWY_EXPORT(MixBytes);
HWY_EXPORT(MixPixelsByLevel);
HWY_EXPORT(MixPixelsByTable);
}  // namespace dez_mix

void MixBytes(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep, float w) {
    if (UseReferencePath())
        MixBytesFrom(0, t, o, n, keep, w);
    else
        HWY_DYNAMIC_DISPATCH(dez_mix::MixBytes)(t, o, n, keep, w);
}

void MixPixelsByLevel(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width) {
    if (UseReferencePath())
        MixPixelsFrom(0, t, o, level, width, LevelWeight);
    else
        HWY_DYNAMIC_DISPATCH(dez_mix::MixPixelsByLevel)(t, o, level, width);
}

WeightTable::WeightTable(const std::array<float, 256>& weight) : weight_(weight) {
    while (zero_below_ < 256 && weight_[std::size_t(zero_below_)] == 0.0f)
        ++zero_below_;
    while (one_from_ > 0 && weight_[std::size_t(one_from_ - 1)] == 1.0f)
        --one_from_;
}

void MixPixelsByTable(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width, const WeightTable& table) {
    if (UseReferencePath())
        MixPixelsFrom(0, t, o, level, width, [&](std::uint8_t v) { return table[v]; });
    else
        HWY_DYNAMIC_DISPATCH(dez_mix::MixPixelsByTable)(t, o, level, width, table);
}
#endif
