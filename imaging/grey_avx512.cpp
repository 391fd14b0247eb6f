#include "imaging/grey_avx512.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include "imaging/avx512_target.h"
#include "imaging/prefetch.h"
#include "imaging/whole_sums.h"

namespace {

// Bytes of the index vectors below.
struct GreyIndex {
    alignas(64) std::uint8_t blue_green[64], red[64], low_bytes[64];
};

constexpr GreyIndex MakeGreyIndex() {
    GreyIndex index{};
    for (int i = 0; i < 32; ++i) {
        index.blue_green[2 * i] = std::uint8_t(3 * i);
        index.blue_green[2 * i + 1] = std::uint8_t(3 * i + 1);
        index.red[2 * i] = index.red[2 * i + 1] = std::uint8_t(3 * i + 2);
    }
    for (int i = 0; i < 64; ++i)
        index.low_bytes[i] = std::uint8_t(2 * i);
    return index;
}

constexpr GreyIndex kGreyIndex = MakeGreyIndex();

// The sums of 32 pixels whose 96 bytes start at byte `first` of the 128 bytes a, b, and a mask
// of the pixels whose three bytes are equal.
struct Sums {
    __m512i q;
    __mmask32 grey;
};

DEZ_AVX512_BYTES inline Sums WeightedSums(__m512i a, __m512i b, int first, __m512i bg_weights,
                                          __m512i r_weights) {
    // Word i: blue and green of pixel i as a byte pair, and red twice.
    const __m512i shift = _mm512_set1_epi8(std::int8_t(first));
    const __m512i blue_green = _mm512_permutex2var_epi8(
        a, _mm512_add_epi8(_mm512_load_si512(kGreyIndex.blue_green), shift), b);
    const __m512i red =
        _mm512_permutex2var_epi8(a, _mm512_add_epi8(_mm512_load_si512(kGreyIndex.red), shift), b);
    // The red byte is weighted 0 in its second place: q = kr red + kg green + kb blue <= 25500.
    return {_mm512_add_epi16(_mm512_maddubs_epi16(blue_green, bg_weights),
                             _mm512_maddubs_epi16(red, r_weights)),
            _mm512_cmpeq_epi16_mask(blue_green, red)};
}

// trunc(q / 100) = (q * 5243) >> 19 for these sums.
DEZ_AVX512_BYTES inline __m512i Hundredths(__m512i q) {
    return _mm512_srli_epi16(_mm512_mulhi_epu16(q, _mm512_set1_epi16(5243)), 3);
}

DEZ_AVX512_BYTES inline __mmask32 Whole(__m512i q, __m512i quotient, __m512i hundreds) {
    return _mm512_cmpeq_epi16_mask(_mm512_mullo_epi16(quotient, hundreds), q);
}

// table[v] for each byte v of 64.
DEZ_AVX512_BYTES inline __m512i LookUp(const std::uint8_t* table, __m512i v) {
    const __m512i low =
        _mm512_permutex2var_epi8(_mm512_loadu_si512(table), v, _mm512_loadu_si512(table + 64));
    const __m512i high = _mm512_permutex2var_epi8(_mm512_loadu_si512(table + 128), v,
                                                  _mm512_loadu_si512(table + 192));
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
}

}  // namespace

DEZ_AVX512_BYTES std::size_t GreyRowAvx512(const std::uint8_t* row, std::size_t width,
                                           std::uint8_t* grey, const GreyCorrections& exact,
                                           std::uint8_t flip) {
    const __m512i bg_weights = _mm512_set1_epi16(std::int16_t(exact.kb | exact.kg << 8));
    const __m512i r_weights = _mm512_set1_epi16(std::int16_t(exact.kr));
    // Hidden from the optimiser, which would multiply by 100 with five shifts and adds.
    __m512i hundreds = _mm512_set1_epi16(100);
    asm("" : "+v"(hundreds));
    std::size_t x = 0;
    std::uint16_t whole_at[kWholeSumStretch];
    while (x + 64 <= width) {
        const std::size_t start = x;
        std::size_t wholes = 0;
        for (; x - start < kWholeSumStretch && x + 64 <= width; x += 64) {
            const std::uint8_t* p = row + 3 * x;
            PrefetchAhead(p, 3);
            const __m512i a = _mm512_loadu_si512(p), b = _mm512_loadu_si512(p + 64),
                          c = _mm512_loadu_si512(p + 128);
            const Sums low = WeightedSums(a, b, 0, bg_weights, r_weights);
            const Sums high = WeightedSums(b, c, 32, bg_weights, r_weights);
            const __m512i low_quotient = Hundredths(low.q), high_quotient = Hundredths(high.q);
            __m512i levels = _mm512_permutex2var_epi8(
                low_quotient, _mm512_load_si512(kGreyIndex.low_bytes), high_quotient);
            const __mmask64 whole = _mm512_kunpackd(Whole(high.q, high_quotient, hundreds),
                                                    Whole(low.q, low_quotient, hundreds));
            // Greys (all of a grey-scale mask) are put right here, the rare others afterwards.
            const __mmask64 grey_lanes = _mm512_kunpackd(high.grey, low.grey);
            levels = _mm512_mask_mov_epi8(levels, grey_lanes, LookUp(exact.of_grey, levels));
            _mm512_storeu_si512(grey + x,
                                _mm512_xor_si512(levels, _mm512_set1_epi8(std::int8_t(flip))));
            wholes =
                ListWholeSums(_cvtmask64_u64(whole & ~grey_lanes), x - start, whole_at, wholes);
        }
        FixWholeSums(row, start, whole_at, wholes, grey, exact.below, flip);
    }
    return x;
}

#else

std::size_t GreyRowAvx512(const std::uint8_t*, std::size_t, std::uint8_t*, const GreyCorrections&,
                          std::uint8_t) {
    return 0;
}

#endif
