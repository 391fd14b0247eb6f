#include "imaging/hsl_avx512.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <array>
#include <cmath>

#include "imaging/avx512_target.h"

namespace {

constexpr int kBlock = 16;
constexpr double kScale = 1.0 / 255.0;

// Byte permutations: channel c of pixel i into the low byte of 32-bit lane i, and back.
using ByteIndex = std::array<std::uint8_t, 64>;

constexpr ByteIndex SpreadIndex(int channel) {
    ByteIndex index{};
    for (int i = 0; i < kBlock; ++i)
        index[std::size_t(4 * i)] = std::uint8_t(3 * i + channel);
    return index;
}

// Byte 3 p + c of a block from byte 16 (p / 4) + 4 c + p % 4 of the packed channels.
constexpr ByteIndex PackIndex() {
    ByteIndex index{};
    for (int j = 0; j < 3 * kBlock; ++j) {
        const int pixel = j / 3, channel = j % 3;
        index[std::size_t(j)] = std::uint8_t(16 * (pixel / 4) + 4 * channel + pixel % 4);
    }
    return index;
}

constexpr ByteIndex kSpreadBlue = SpreadIndex(0), kSpreadGreen = SpreadIndex(1),
                    kSpreadRed = SpreadIndex(2), kPack = PackIndex();
constexpr __mmask64 kLowBytes = 0x1111111111111111;
constexpr __mmask64 kBlockBytes = (__mmask64(1) << (3 * kBlock)) - 1;

// Sixteen pixels as 32-bit lanes, with what the conversion needs to know of each.
struct Block {
    __m512i r, g, b, max, min;
    __mmask16 red_max, green_max, grey;  // green_max only where red is not the maximum
};

DEZ_AVX512_BYTES inline __m512i Spread(__m512i bytes, const ByteIndex& index) {
    return _mm512_maskz_permutexvar_epi8(kLowBytes, _mm512_loadu_si512(index.data()), bytes);
}

DEZ_AVX512_BYTES inline __m512i LoadBytes(const std::uint8_t* p) {
    return _mm512_maskz_loadu_epi8(kBlockBytes, p);
}

DEZ_AVX512_BYTES inline Block Unpack(__m512i bytes) {
    Block k;
    k.b = Spread(bytes, kSpreadBlue);
    k.g = Spread(bytes, kSpreadGreen);
    k.r = Spread(bytes, kSpreadRed);
    k.max = _mm512_max_epi32(k.r, _mm512_max_epi32(k.g, k.b));
    k.min = _mm512_min_epi32(k.r, _mm512_min_epi32(k.g, k.b));
    k.red_max = _mm512_cmpeq_epi32_mask(k.r, k.max);
    k.green_max = _mm512_mask_cmpeq_epi32_mask(__mmask16(~k.red_max), k.g, k.max);
    k.grey = _mm512_cmpeq_epi32_mask(k.max, k.min);
    return k;
}

struct Hsl {
    __m512d h, s, l;
};

// Lanes 8 half .. 8 half + 7 of v.
DEZ_AVX512_BYTES inline __m256i Half(__m512i v, int half) {
    return half == 0 ? _mm512_castsi512_si256(v) : _mm512_extracti64x4_epi64(v, 1);
}

DEZ_AVX512_BYTES inline __m512d Scaled(__m512i v, int half) {
    return _mm512_mul_pd(_mm512_cvtepi32_pd(Half(v, half)), _mm512_set1_pd(kScale));
}

// RGBToHSL on eight lanes: the same operations, each branch a select.
DEZ_AVX512_BYTES inline Hsl ToHsl(const Block& k, int half) {
    const __mmask8 red_max = __mmask8(k.red_max >> 8 * half);
    const __mmask8 green_max = __mmask8(k.green_max >> 8 * half);
    const __mmask8 colour = __mmask8(~(k.grey >> 8 * half));
    const __m512d r = Scaled(k.r, half), g = Scaled(k.g, half), b = Scaled(k.b, half);
    const __m512d max = Scaled(k.max, half), min = Scaled(k.min, half);
    const __m512d d = _mm512_sub_pd(max, min);
    const __m512d sum = _mm512_add_pd(max, min);
    Hsl hsl;
    hsl.l = _mm512_mul_pd(sum, _mm512_set1_pd(0.5));
    const __m512d dark = _mm512_sub_pd(_mm512_sub_pd(_mm512_set1_pd(2), max), min);
    const __mmask8 light = _mm512_cmp_pd_mask(hsl.l, _mm512_set1_pd(0.5), _CMP_LT_OQ);
    // Greys get 0 without dividing 0 by 0.
    hsl.s = _mm512_maskz_div_pd(colour, d, _mm512_mask_mov_pd(dark, light, sum));

    __m512d n = _mm512_sub_pd(r, g);
    n = _mm512_mask_sub_pd(n, green_max, b, r);
    n = _mm512_mask_sub_pd(n, red_max, g, b);
    const __m512d q = _mm512_maskz_div_pd(colour, n, d);

    __m512d h = _mm512_add_pd(q, _mm512_set1_pd(4));
    h = _mm512_mask_add_pd(h, green_max, q, _mm512_set1_pd(2));
    h = _mm512_mask_mov_pd(h, red_max, q);
    h = _mm512_div_pd(h, _mm512_set1_pd(6));
    h = _mm512_mask_add_pd(h, _mm512_cmp_pd_mask(h, _mm512_setzero_pd(), _CMP_LT_OQ), h,
                           _mm512_set1_pd(1));
    hsl.h = _mm512_maskz_mov_pd(colour, h);
    return hsl;
}

DEZ_AVX512_BYTES inline __mmask8 Less(__m512d a, double b) {
    return _mm512_cmp_pd_mask(a, _mm512_set1_pd(b), _CMP_LT_OQ);
}

// The smallest t with RN(factor t) >= bound. Rounding keeps order, so RN(factor t) < bound
// exactly when t is below it, and one comparison replaces the product.
double ProductThreshold(double factor, double bound) {
    double t = bound / factor;
    while (factor * t >= bound)
        t = std::nextafter(t, -INFINITY);
    while (factor * t < bound)
        t = std::nextafter(t, INFINITY);
    return t;
}

// HueToRGB on eight lanes; span is m2 - m1, 6 t < 1 is t < rise_end and 3 t < 2 is t < fall_end.
// The wrap of t below 0 or above 1 is left out where the caller knows it cannot happen.
template <bool kMayBeNegative, bool kMayExceedOne>
DEZ_AVX512_BYTES inline __m512d HueToRgb(__m512d m1, __m512d m2, __m512d span, __m512d t,
                                         double rise_end, double fall_end) {
    const __m512d one = _mm512_set1_pd(1);
    if (kMayBeNegative)
        t = _mm512_mask_add_pd(t, Less(t, 0), t, one);
    if (kMayExceedOne)
        t = _mm512_mask_sub_pd(t, _mm512_cmp_pd_mask(t, one, _CMP_GT_OQ), t, one);
    const __mmask8 rises = Less(t, rise_end);
    const __m512d u = _mm512_mask_mov_pd(_mm512_sub_pd(_mm512_set1_pd(2.0 / 3.0), t), rises, t);
    const __m512d ramp =
        _mm512_add_pd(m1, _mm512_mul_pd(_mm512_mul_pd(span, u), _mm512_set1_pd(6)));
    __m512d v = _mm512_mask_mov_pd(m1, Less(t, fall_end), ramp);
    v = _mm512_mask_mov_pd(v, Less(t, 0.5), m2);  // 2 t is exact
    return _mm512_mask_mov_pd(v, rises, ramp);
}

// v * 255 truncated, at most 255; the packing to bytes takes what is below 0 to 0. The minimum
// keeps NaN, which converts to the lowest integer and so to 0 as well.
DEZ_AVX512_BYTES inline __m256i ToChannel(__m512d v) {
    const __m512d scaled = _mm512_mul_pd(v, _mm512_set1_pd(255));
    return _mm512_cvttpd_epi32(_mm512_min_pd(_mm512_set1_pd(255), scaled));
}

struct Channels {
    __m256i r, g, b;
};

// What stays the same over a call.
struct Back {
    bool scale_hue, scale_saturation;
    double fh, fs, rise_end, fall_end;
};

// The scaling and HSLToRGB on eight lanes. Where the saturation is 0, m1 = m2 = l and the ramp
// is l + 0, so every channel comes out as the lightness grey without a branch of its own.
// kHueBelowOne: the scaled hue is known to lie in 0 .. 1 (not 1), as it does for hue factors
// 0 .. 128 since the hue does; then the red's t cannot be negative, the green's needs no wrap
// and the blue's cannot exceed 1.
template <bool kHueBelowOne>
DEZ_AVX512_BYTES inline Channels FromHsl(Hsl hsl, const Back& back) {
    if (back.scale_hue)
        hsl.h =
            _mm512_mul_pd(_mm512_mul_pd(_mm512_set1_pd(back.fh), hsl.h), _mm512_set1_pd(0.0078125));
    if (back.scale_saturation)
        hsl.s =
            _mm512_mul_pd(_mm512_mul_pd(_mm512_set1_pd(back.fs), hsl.s), _mm512_set1_pd(0.0078125));
    const __m512d l = hsl.l, s = hsl.s;
    const __m512d m2 = _mm512_mask_mov_pd(_mm512_sub_pd(_mm512_add_pd(l, s), _mm512_mul_pd(l, s)),
                                          _mm512_cmp_pd_mask(l, _mm512_set1_pd(0.5), _CMP_LE_OQ),
                                          _mm512_mul_pd(l, _mm512_add_pd(_mm512_set1_pd(1), s)));
    const __m512d m1 = _mm512_sub_pd(_mm512_add_pd(l, l), m2);
    const __m512d span = _mm512_sub_pd(m2, m1);
    const __m512d third = _mm512_set1_pd(1.0 / 3.0);
    const double rise = back.rise_end, fall = back.fall_end;
    constexpr bool kAny = !kHueBelowOne;
    return {ToChannel(HueToRgb<kAny, true>(m1, m2, span, _mm512_add_pd(hsl.h, third), rise, fall)),
            ToChannel(HueToRgb<kAny, kAny>(m1, m2, span, hsl.h, rise, fall)),
            ToChannel(HueToRgb<true, kAny>(m1, m2, span, _mm512_sub_pd(hsl.h, third), rise, fall))};
}

DEZ_AVX512_BYTES inline __m512i Join(__m256i low, __m256i high) {
    return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

// The saturating packs work within 128-bit lanes: lane k holds the blue, green and red bytes of
// pixels 4 k .. 4 k + 3 (and the red ones again), which kPack puts in order.
DEZ_AVX512_BYTES inline void StoreBlock(std::uint8_t* p, const Channels& low,
                                        const Channels& high) {
    const __m512i r = Join(low.r, high.r), g = Join(low.g, high.g), b = Join(low.b, high.b);
    const __m512i bytes = _mm512_packus_epi16(_mm512_packus_epi32(b, g), _mm512_packus_epi32(r, r));
    _mm512_mask_storeu_epi8(p, kBlockBytes,
                            _mm512_permutexvar_epi8(_mm512_loadu_si512(kPack.data()), bytes));
}

template <bool kHueBelowOne>
DEZ_AVX512_BYTES std::size_t HueSaturationBlocks(std::uint8_t* p, std::size_t width, Back back) {
    if (width < kBlock)
        return 0;
    // Each block's bytes are read before the last block is stored: the processor would otherwise
    // wait for that store, whose 64-byte register overlaps them, to finish.
    __m512i bytes = LoadBytes(p);
    std::size_t x = 0;
    for (; x + kBlock <= width; x += kBlock, p += 3 * kBlock) {
        // The pixels eight blocks on are fetched while this block is worked out.
        _mm_prefetch(reinterpret_cast<const char*>(p + 3 * kBlock * 8), _MM_HINT_T0);
        const Block k = Unpack(bytes);
        if (x + 2 * kBlock <= width)
            bytes = LoadBytes(p + 3 * kBlock);
        StoreBlock(p, FromHsl<kHueBelowOne>(ToHsl(k, 0), back),
                   FromHsl<kHueBelowOne>(ToHsl(k, 1), back));
    }
    return x;
}

}  // namespace

DEZ_AVX512_BYTES std::size_t HueSaturationAvx512(std::uint8_t* p, std::size_t width,
                                                 std::int32_t fh, std::int32_t fs) {
    static const double rise_end = ProductThreshold(6, 1), fall_end = ProductThreshold(3, 2);
    const Back back{fh != 128, fs != 128, double(fh), double(fs), rise_end, fall_end};
    return fh >= 0 && fh <= 128 ? HueSaturationBlocks<true>(p, width, back)
                                : HueSaturationBlocks<false>(p, width, back);
}

DEZ_AVX512_BYTES std::size_t HslOfPixelsAvx512(const std::uint8_t* p, std::size_t width,
                                               double* hue, double* saturation, double* lightness) {
    std::size_t x = 0;
    for (; x + kBlock <= width; x += kBlock, p += 3 * kBlock) {
        const Block k = Unpack(LoadBytes(p));
        for (int half = 0; half < 2; ++half) {
            const Hsl hsl = ToHsl(k, half);
            const std::size_t at = x + std::size_t(8 * half);
            _mm512_storeu_pd(hue + at, hsl.h);
            _mm512_storeu_pd(saturation + at, hsl.s);
            _mm512_storeu_pd(lightness + at, hsl.l);
        }
    }
    return x;
}

#else

std::size_t HueSaturationAvx512(std::uint8_t*, std::size_t, std::int32_t, std::int32_t) {
    return 0;
}

std::size_t HslOfPixelsAvx512(const std::uint8_t*, std::size_t, double*, double*, double*) {
    return 0;
}

#endif
