// Pieces shared by the AVX-512 row kernels: bytes to floats and back, 256-entry byte tables in
// registers, and the planes and keying excesses of 64 pixels. Include only from files built
// for that tier (the functions carry its target attributes).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)

#include <cstdint>

#include "imaging/avx512_target.h"

// Sixteen bytes as sixteen floats.
DEZ_AVX512 inline __m512 LoadFloats(const std::uint8_t* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(bytes));
}

// t keep + o w on sixteen bytes (the results lie in 0 .. 255).
DEZ_AVX512 inline __m512 MixSixteen(const std::uint8_t* t, const std::uint8_t* o, __m512 keep,
                                    __m512 w) {
    // The sum is a multiply-add by 1 (the same single rounding as an add), which runs beside the
    // conversions instead of queueing with them.
    return _mm512_fmadd_ps(_mm512_mul_ps(LoadFloats(t), keep), _mm512_set1_ps(1.0f),
                           _mm512_mul_ps(LoadFloats(o), w));
}

// Four results of MixSixteen, truncated, as 64 bytes in order.
DEZ_AVX512_BYTES inline void StoreTruncated(std::uint8_t* p, const __m512 sums[4]) {
    const __m512i ab =
        _mm512_packus_epi32(_mm512_cvttps_epi32(sums[0]), _mm512_cvttps_epi32(sums[1]));
    const __m512i cd =
        _mm512_packus_epi32(_mm512_cvttps_epi32(sums[2]), _mm512_cvttps_epi32(sums[3]));
    // The packs work within 128-bit lanes: lane k holds 4 bytes of each of the four sums.
    const __m512i bytes = _mm512_permutexvar_epi32(
        _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15),
        _mm512_packus_epi16(ab, cd));
    _mm512_storeu_si512(p, bytes);
}

// A 256-entry byte table in four registers.
struct ByteTable {
    __m512i part[4];
};

DEZ_AVX512_BYTES inline ByteTable LoadTable(const std::uint8_t* table) {
    ByteTable t;
    for (int k = 0; k < 4; ++k)
        t.part[k] = _mm512_loadu_si512(table + 64 * k);
    return t;
}

// table[v] for each byte v: the low seven bits pick within each half, the top bit the half.
DEZ_AVX512_BYTES inline __m512i Lookup(const ByteTable& t, __m512i v, __mmask64 top_bit) {
    const __m512i low = _mm512_permutex2var_epi8(t.part[0], v, t.part[1]);
    const __m512i high = _mm512_permutex2var_epi8(t.part[2], v, t.part[3]);
    return _mm512_mask_blend_epi8(top_bit, low, high);
}

// Byte c of each of 64 pixels in 192 bytes: index 3 i + c of the first 128 bytes, or of the
// last 64 where it lies beyond them (the permutes read only the low bits of the index).
struct PlaneIndex {
    alignas(64) std::uint8_t at[64];
    __mmask64 in_last;
};

constexpr PlaneIndex MakePlaneIndex(int c) {
    PlaneIndex index{};
    for (int i = 0; i < 64; ++i) {
        index.at[i] = std::uint8_t((3 * i + c) % 128);
        if (3 * i + c >= 128)
            index.in_last |= __mmask64(1) << i;
    }
    return index;
}

inline constexpr PlaneIndex kPlaneIndex[3] = {MakePlaneIndex(0), MakePlaneIndex(1),
                                              MakePlaneIndex(2)};

DEZ_AVX512_BYTES inline __m512i Plane(__m512i a, __m512i b, __m512i c, int channel) {
    const PlaneIndex& index = kPlaneIndex[channel];
    const __m512i at = _mm512_load_si512(index.at);
    return _mm512_mask_permutexvar_epi8(_mm512_permutex2var_epi8(a, at, b), index.in_last, at, c);
}

// max(K - max(A, B), 0) of the 64 pixels at p, K byte `key` of a pixel and A, B the others.
DEZ_AVX512_BYTES inline __m512i Excesses(const std::uint8_t* p, int key) {
    const int other1 = key == 0 ? 1 : 0, other2 = key == 2 ? 1 : 2;
    const __m512i a = _mm512_loadu_si512(p), b = _mm512_loadu_si512(p + 64),
                  c = _mm512_loadu_si512(p + 128);
    const __m512i rest = _mm512_max_epu8(Plane(a, b, c, other1), Plane(a, b, c, other2));
    return _mm512_subs_epu8(Plane(a, b, c, key), rest);
}

#endif
