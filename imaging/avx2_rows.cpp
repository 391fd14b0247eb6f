#include "imaging/avx2_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include "imaging/grey.h"
#include "imaging/prefetch.h"
#include "imaging/whole_sums.h"

#define DEZ_AVX2 __attribute__((target("avx2")))

namespace {

// Eight bytes as eight floats.
DEZ_AVX2 inline __m256 LoadFloats(const std::uint8_t* p) {
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes));
}

DEZ_AVX2 inline __m256 MixEight(const std::uint8_t* t, const std::uint8_t* o, __m256 keep,
                                __m256 w) {
    return _mm256_add_ps(_mm256_mul_ps(LoadFloats(t), keep), _mm256_mul_ps(LoadFloats(o), w));
}

// Four vectors of eight results (each 0 .. 255 before truncation) as 32 bytes in order.
DEZ_AVX2 inline void StoreTruncated(std::uint8_t* p, __m256 a, __m256 b, __m256 c, __m256 d) {
    const __m256i ab = _mm256_packs_epi32(_mm256_cvttps_epi32(a), _mm256_cvttps_epi32(b));
    const __m256i cd = _mm256_packs_epi32(_mm256_cvttps_epi32(c), _mm256_cvttps_epi32(d));
    // The packs work within 128-bit halves: put the 4-byte groups back in order.
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd),
                                                      _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), bytes);
}

// The weights of the 24 bytes of eight pixels, eight bytes per vector: byte j has pixel j / 3.
DEZ_AVX2 inline void ByteWeights(__m256 pixels, __m256 out[3]) {
    out[0] = _mm256_permutevar8x32_ps(pixels, _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2));
    out[1] = _mm256_permutevar8x32_ps(pixels, _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5));
    out[2] = _mm256_permutevar8x32_ps(pixels, _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7));
}

// The weights of 8 pixels from their levels: level / 255.
struct LevelWeights {
    const std::uint8_t* level;
    DEZ_AVX2 __m256 operator()(std::size_t x) const {
        return _mm256_mul_ps(LoadFloats(level + x), _mm256_set1_ps(kInv255));
    }
};

// The weights of 8 pixels from a table by level.
struct TableWeights {
    const std::uint8_t* level;
    const float* table;
    DEZ_AVX2 __m256 operator()(std::size_t x) const {
        const std::uint8_t* v = level + x;
        return _mm256_setr_ps(table[v[0]], table[v[1]], table[v[2]], table[v[3]], table[v[4]],
                              table[v[5]], table[v[6]], table[v[7]]);
    }
};

template <class Weights>
DEZ_AVX2 inline std::size_t MixPixelsWith(std::uint8_t* t, const std::uint8_t* o, std::size_t width,
                                          Weights weights) {
    const __m256 one = _mm256_set1_ps(1.0f);
    std::size_t x = 0;
    for (; x + 32 <= width; x += 32) {
        PrefetchAhead(t + 3 * x, 2);
        PrefetchAhead(o + 3 * x, 2);
        // 96 bytes: twelve vectors of eight, stored 32 bytes at a time.
        __m256 byte_weights[12], mixed[12];
        for (int group = 0; group < 4; ++group)
            ByteWeights(weights(x + 8 * std::size_t(group)), byte_weights + 3 * group);
        const std::uint8_t* op = o + 3 * x;
        std::uint8_t* tp = t + 3 * x;
        for (int i = 0; i < 12; ++i)
            mixed[i] = MixEight(tp + 8 * i, op + 8 * i, _mm256_sub_ps(one, byte_weights[i]),
                                byte_weights[i]);
        for (int i = 0; i < 3; ++i)
            StoreTruncated(tp + 32 * i, mixed[4 * i], mixed[4 * i + 1], mixed[4 * i + 2],
                           mixed[4 * i + 3]);
    }
    return x;
}

}  // namespace

DEZ_AVX2 std::size_t MixBytesAvx2(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep,
                                  float w) {
    const __m256 k = _mm256_set1_ps(keep), v = _mm256_set1_ps(w);
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        PrefetchAhead(t + i, 1);
        PrefetchAhead(o + i, 1);
        StoreTruncated(t + i, MixEight(t + i, o + i, k, v), MixEight(t + i + 8, o + i + 8, k, v),
                       MixEight(t + i + 16, o + i + 16, k, v),
                       MixEight(t + i + 24, o + i + 24, k, v));
    }
    return i;
}

DEZ_AVX2 std::size_t MixPixelsByLevelAvx2(std::uint8_t* t, const std::uint8_t* o,
                                          const std::uint8_t* level, std::size_t width) {
    return MixPixelsWith(t, o, width, LevelWeights{level});
}

DEZ_AVX2 std::size_t MixPixelsByTableAvx2(std::uint8_t* t, const std::uint8_t* o,
                                          const std::uint8_t* level, std::size_t width,
                                          const WeightTable& table) {
    return MixPixelsWith(t, o, width, TableWeights{level, table.Weights()});
}

// The sums kR red + kG green + kB blue of the eight pixels (24 bytes) at p.
DEZ_AVX2 inline __m256i WeightedSums(const std::uint8_t* p, __m256i weights) {
    // Pixels 0 .. 3 from bytes 0 .. 11 in the low half, 4 .. 7 from bytes 12 .. 23 in the high.
    const __m256i bytes = _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    // Each pixel as blue, green, red, 0, weighted pairwise and summed.
    const __m256i spread = _mm256_shuffle_epi8(
        bytes, _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 4, 5, 6, -1,
                                7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1));
    return _mm256_madd_epi16(_mm256_maddubs_epi16(spread, weights), _mm256_set1_epi16(1));
}

DEZ_AVX2 std::size_t GreyRowAvx2(const std::uint8_t* row, std::size_t width, std::uint8_t* grey,
                                 int kr, int kg, int kb, const std::uint8_t* below,
                                 std::uint8_t flip) {
    const __m256i weights = _mm256_set1_epi32(kb | kg << 8 | kr << 16);
    // Hidden from the optimiser, which would multiply by 100 with five shifts and adds.
    __m256i hundreds = _mm256_set1_epi16(100);
    asm("" : "+x"(hundreds));
    std::size_t x = 0;
    std::uint16_t whole_at[kWholeSumStretch];
    while (x + 16 <= width) {
        const std::size_t start = x;
        std::size_t wholes = 0;
        for (; x - start < kWholeSumStretch && x + 16 <= width; x += 16) {
            const std::uint8_t* p = row + 3 * x;
            PrefetchAhead(p, 1);
            // Sums of pixels 0 .. 15 in 16-bit lanes (at most 25500), put back in order after the
            // pack within 128-bit halves.
            const __m256i q = _mm256_permute4x64_epi64(
                _mm256_packus_epi32(WeightedSums(p, weights), WeightedSums(p + 24, weights)), 0xD8);
            // trunc(q / 100) = (q * 5243) >> 19 for these sums.
            const __m256i quotient =
                _mm256_srli_epi16(_mm256_mulhi_epu16(q, _mm256_set1_epi16(5243)), 3);
            const __m256i whole = _mm256_cmpeq_epi16(_mm256_mullo_epi16(quotient, hundreds), q);
            const __m256i bytes = _mm256_xor_si256(
                _mm256_permute4x64_epi64(_mm256_packus_epi16(quotient, quotient), 0xD8),
                _mm256_set1_epi8(std::int8_t(flip)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(grey + x), _mm256_castsi256_si128(bytes));
            // The pack within halves gives pixels 0 .. 7 in bits 0 .. 7 and 8 .. 15 in 16 .. 23.
            const auto bits = std::uint32_t(_mm256_movemask_epi8(_mm256_packs_epi16(whole, whole)));
            wholes =
                ListWholeSums((bits & 0xFF) | (bits >> 8 & 0xFF00), x - start, whole_at, wholes);
        }
        FixWholeSums(row, start, whole_at, wholes, grey, below, flip);
    }
    return x;
}

#else

std::size_t MixBytesAvx2(std::uint8_t*, const std::uint8_t*, std::size_t, float, float) {
    return 0;
}

std::size_t MixPixelsByLevelAvx2(std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                                 std::size_t) {
    return 0;
}

std::size_t MixPixelsByTableAvx2(std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                                 std::size_t, const WeightTable&) {
    return 0;
}

std::size_t GreyRowAvx2(const std::uint8_t*, std::size_t, std::uint8_t*, int, int, int,
                        const std::uint8_t*, std::uint8_t) {
    return 0;
}

#endif
