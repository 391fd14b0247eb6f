#include "imaging/avx512_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#if !defined(__clang__)
// The AVX-512 conversion intrinsics start from deliberately undefined registers, which GCC 12
// reports as maybe uninitialised once they are inlined.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define DEZ_AVX512 __attribute__((target("avx512f")))

namespace {

// Sixteen bytes as sixteen floats.
DEZ_AVX512 inline __m512 LoadFloats(const std::uint8_t* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(bytes));
}

// t keep + o w on sixteen bytes, truncated (the results lie in 0 .. 255).
DEZ_AVX512 inline void MixSixteen(std::uint8_t* t, const std::uint8_t* o, __m512 keep, __m512 w) {
    const __m512 sum =
        _mm512_add_ps(_mm512_mul_ps(LoadFloats(t), keep), _mm512_mul_ps(LoadFloats(o), w));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm512_cvtepi32_epi8(_mm512_cvttps_epi32(sum)));
}

}  // namespace

DEZ_AVX512 std::size_t MixBytesAvx512(std::uint8_t* t, const std::uint8_t* o, std::size_t n,
                                      float keep, float w) {
    const __m512 k = _mm512_set1_ps(keep), v = _mm512_set1_ps(w);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64)
        for (std::size_t j = i; j < i + 64; j += 16)
            MixSixteen(t + j, o + j, k, v);
    return i;
}

DEZ_AVX512 std::size_t MixPixelsAvx512(std::uint8_t* t, const std::uint8_t* o, const float* w,
                                       std::size_t width) {
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512i index[3] = {
        _mm512_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
        _mm512_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
        _mm512_setr_epi32(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15)};
    std::size_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m512 pixels = _mm512_loadu_ps(w + x);
        for (int part = 0; part < 3; ++part) {
            const __m512 weight = _mm512_permutexvar_ps(index[part], pixels);
            const std::size_t at = 3 * x + 16 * std::size_t(part);
            MixSixteen(t + at, o + at, _mm512_sub_ps(one, weight), weight);
        }
    }
    return x;
}

#else

std::size_t MixBytesAvx512(std::uint8_t*, const std::uint8_t*, std::size_t, float, float) {
    return 0;
}

std::size_t MixPixelsAvx512(std::uint8_t*, const std::uint8_t*, const float*, std::size_t) {
    return 0;
}

#endif
