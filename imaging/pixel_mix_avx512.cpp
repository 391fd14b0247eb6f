#include "imaging/avx512_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <algorithm>
#include <cstdint>

#include "imaging/avx512_pixels.h"
#include "imaging/avx512_target.h"
#include "imaging/grey.h"
#include "imaging/prefetch.h"

namespace {

// The levels at the two ends of a weight table whose weights are exactly 0 and exactly 1:
// levels below `zero_below` weigh 0 and levels from `one_from` on weigh 1 (256: none does).
// Where a block has no other levels, the mix keeps t or takes o byte for byte, as over most of a
// black and white mask or the background and subject of a keyed photo.
struct WeightEnds {
    int zero_below, one_from;
};

// Whether every level of the block is at one of the ends; `full` gets those that weigh 1.
DEZ_AVX512_BYTES inline bool OnlyEnds(__m512i levels, const WeightEnds& ends, __mmask64& full) {
    const __mmask64 zero =
        _mm512_cmplt_epu8_mask(levels, _mm512_set1_epi8(std::int8_t(ends.zero_below)));
    full = ends.one_from > 255
               ? 0
               : _mm512_cmpge_epu8_mask(levels, _mm512_set1_epi8(std::int8_t(ends.one_from)));
    return (zero | full) == ~__mmask64(0);
}

// The weights of 64 pixels from their levels: level / 255. Level 0 weighs exactly 0, and 255
// exactly 1 (255 times the float 1/255 rounds to 1).
struct LevelWeights {
    const std::uint8_t* level;
    WeightEnds ends{1, 255};
    DEZ_AVX512_BYTES __m512i Levels(std::size_t x) const { return _mm512_loadu_si512(level + x); }
    DEZ_AVX512 void operator()(std::size_t x, __m512i, __m512 out[4]) const {
        for (int k = 0; k < 4; ++k)
            out[k] =
                _mm512_mul_ps(LoadFloats(level + x + 16 * std::size_t(k)), _mm512_set1_ps(kInv255));
    }
};

// Byte j of part k (0, 1, 2) of the 192 bytes of 64 pixels belongs to pixel (64 k + j) / 3.
struct SpreadIndex {
    alignas(64) std::uint8_t at[3][64];
};

constexpr SpreadIndex MakeSpreadIndex() {
    SpreadIndex index{};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 64; ++j)
            index.at[k][j] = std::uint8_t((64 * k + j) / 3);
    return index;
}

constexpr SpreadIndex kSpreadIndex = MakeSpreadIndex();

// The 64 pixels at t take o's bytes where their bit of `take` is set and keep theirs elsewhere.
DEZ_AVX512_BYTES inline void TakePixels(std::uint8_t* t, const std::uint8_t* o, __mmask64 take) {
    const __m512i lanes = _mm512_movm_epi8(take);
    for (int k = 0; k < 3; ++k) {
        const __mmask64 bytes = _mm512_movepi8_mask(
            _mm512_permutexvar_epi8(_mm512_load_si512(kSpreadIndex.at[k]), lanes));
        _mm512_storeu_si512(t + 64 * k,
                            _mm512_mask_blend_epi8(bytes, _mm512_loadu_si512(t + 64 * k),
                                                   _mm512_loadu_si512(o + 64 * k)));
    }
}

// Byte p = 16 lane + 4 m + j of the level order for TableWeights holds the level of pixel
// 16 m + 4 lane + j: the byte and word interleaves within 128-bit lanes then give the weights
// of pixels 16 m .. 16 m + 15 in order in out[m].
struct WeightOrder {
    alignas(64) std::uint8_t at[64];
};

constexpr WeightOrder MakeWeightOrder() {
    WeightOrder order{};
    for (int lane = 0; lane < 4; ++lane)
        for (int m = 0; m < 4; ++m)
            for (int j = 0; j < 4; ++j)
                order.at[16 * lane + 4 * m + j] = std::uint8_t(16 * m + 4 * lane + j);
    return order;
}

constexpr WeightOrder kWeightOrder = MakeWeightOrder();

// The weights of 64 pixels of the given levels, from a table's byte planes: each of the four
// bytes of the weights looked up in its own plane, then put together.
DEZ_AVX512_BYTES inline void LookUpWeights(const ByteTable plane[4], __m512i levels,
                                           __m512 out[4]) {
    const __m512i v = _mm512_permutexvar_epi8(_mm512_load_si512(kWeightOrder.at), levels);
    const __mmask64 top_bit = _mm512_movepi8_mask(v);
    __m512i b[4];
    for (int k = 0; k < 4; ++k)
        b[k] = Lookup(plane[k], v, top_bit);
    const __m512i low01 = _mm512_unpacklo_epi8(b[0], b[1]);
    const __m512i high01 = _mm512_unpackhi_epi8(b[0], b[1]);
    const __m512i low23 = _mm512_unpacklo_epi8(b[2], b[3]);
    const __m512i high23 = _mm512_unpackhi_epi8(b[2], b[3]);
    out[0] = _mm512_castsi512_ps(_mm512_unpacklo_epi16(low01, low23));
    out[1] = _mm512_castsi512_ps(_mm512_unpackhi_epi16(low01, low23));
    out[2] = _mm512_castsi512_ps(_mm512_unpacklo_epi16(high01, high23));
    out[3] = _mm512_castsi512_ps(_mm512_unpackhi_epi16(high01, high23));
}

// The weights of 64 pixels from a table by level.
struct TableWeights {
    const std::uint8_t* level;
    ByteTable plane[4];
    WeightEnds ends;
    DEZ_AVX512_BYTES __m512i Levels(std::size_t x) const { return _mm512_loadu_si512(level + x); }
    DEZ_AVX512_BYTES void operator()(std::size_t, __m512i levels, __m512 out[4]) const {
        LookUpWeights(plane, levels, out);
    }
};

// The weights of 64 pixels from a table by their excess (Excesses), made from the pixels
// themselves before they are mixed.
struct ExcessWeights {
    const std::uint8_t* row;
    int key;
    ByteTable plane[4];
    WeightEnds ends;
    DEZ_AVX512_BYTES __m512i Levels(std::size_t x) const { return Excesses(row + 3 * x, key); }
    DEZ_AVX512_BYTES void operator()(std::size_t, __m512i levels, __m512 out[4]) const {
        LookUpWeights(plane, levels, out);
    }
};

// The weights of the block at x in `out`, and whether it is all at the weights' ends (OnlyEnds).
template <class Weights>
DEZ_AVX512_BYTES inline bool PrepareBlock(const Weights& weights, std::size_t x, __m512 out[4],
                                          __mmask64& full) {
    const __m512i levels = weights.Levels(x);
    weights(x, levels, out);
    return OnlyEnds(levels, weights.ends, full);
}

template <class Weights>
DEZ_AVX512_BYTES inline std::size_t MixPixelsWith(std::uint8_t* t, const std::uint8_t* o,
                                                  std::size_t width, Weights weights) {
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512i index[3] = {
        _mm512_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
        _mm512_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
        _mm512_setr_epi32(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15)};
    if (width < 64)
        return 0;
    // The weights of each block, and whether it is all at the ends, are made while the block
    // before it is mixed: their chain of lookups then overlaps the arithmetic instead of
    // holding it up.
    __m512 next[4];
    __mmask64 next_full;
    bool next_at_ends = PrepareBlock(weights, 0, next, next_full);
    std::size_t x = 0;
    // 64 pixels: twelve runs of 16 bytes, stored 64 bytes at a time.
    for (; x + 64 <= width; x += 64) {
        PrefetchAhead(t + 3 * x, 3);
        PrefetchAhead(o + 3 * x, 3);
        __m512 pixels[4];
        std::copy(next, next + 4, pixels);
        const bool at_ends = next_at_ends;
        const __mmask64 full = next_full;
        if (x + 128 <= width)
            next_at_ends = PrepareBlock(weights, x + 64, next, next_full);
        if (at_ends) {
            TakePixels(t + 3 * x, o + 3 * x, full);
            continue;
        }
        __m512 sums[12];
        for (int block = 0; block < 4; ++block) {
            for (int part = 0; part < 3; ++part) {
                const __m512 weight = _mm512_permutexvar_ps(index[part], pixels[block]);
                const std::size_t at = 3 * x + 48 * std::size_t(block) + 16 * std::size_t(part);
                sums[3 * block + part] =
                    MixSixteen(t + at, o + at, _mm512_sub_ps(one, weight), weight);
            }
        }
        for (int j = 0; j < 3; ++j)
            StoreTruncated(t + 3 * x + 64 * std::size_t(j), sums + 4 * j);
    }
    return x;
}

}  // namespace

DEZ_AVX512_BYTES std::size_t MixPixelsByLevelAvx512(std::uint8_t* t, const std::uint8_t* o,
                                                    const std::uint8_t* level, std::size_t width) {
    return MixPixelsWith(t, o, width, LevelWeights{level});
}

DEZ_AVX512_BYTES std::size_t MixPixelsByTableAvx512(std::uint8_t* t, const std::uint8_t* o,
                                                    const std::uint8_t* level, std::size_t width,
                                                    const WeightTable& table) {
    TableWeights weights{level, {}, WeightEnds{table.ZeroBelow(), table.OneFrom()}};
    for (int k = 0; k < 4; ++k)
        weights.plane[k] = LoadTable(table.BytePlane(k));
    return MixPixelsWith(t, o, width, weights);
}

DEZ_AVX512_BYTES std::size_t MixPixelsByExcessAvx512(std::uint8_t* t, const std::uint8_t* o,
                                                     std::size_t width, int key,
                                                     const WeightTable& table) {
    ExcessWeights weights{t, key, {}, WeightEnds{table.ZeroBelow(), table.OneFrom()}};
    for (int k = 0; k < 4; ++k)
        weights.plane[k] = LoadTable(table.BytePlane(k));
    return MixPixelsWith(t, o, width, weights);
}

#else

std::size_t MixPixelsByLevelAvx512(std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                                   std::size_t) {
    return 0;
}

std::size_t MixPixelsByTableAvx512(std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                                   std::size_t, const WeightTable&) {
    return 0;
}

std::size_t MixPixelsByExcessAvx512(std::uint8_t*, const std::uint8_t*, std::size_t, int,
                                    const WeightTable&) {
    return 0;
}

#endif
