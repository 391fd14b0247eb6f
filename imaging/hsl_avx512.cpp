#include "imaging/hsl_avx512.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include <array>
#include <vector>

#include "imaging/hsl.h"

#if !defined(__clang__)
// The AVX-512 conversion intrinsics start from deliberately undefined registers, which GCC 12
// reports as maybe uninitialised once they are inlined.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define DEZ_HSL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace {

constexpr int kBlock = 16;
constexpr double kScale = 1.0 / 255.0;

// Two doubles per (max, min) with max >= min, from index 2 (max (max + 1) / 2 + min): the
// saturation RGBToHSL gives any colour with those extremes, and the correctly rounded
// reciprocal of max - min (0 for greys).
const double* ExtremesTable() {
    static const std::vector<double> table = [] {
        std::vector<double> t;
        t.reserve(256 * 257);
        for (int max = 0; max < 256; ++max) {
            for (int min = 0; min <= max; ++min) {
                double h, s, l;
                const auto top = std::uint8_t(max), bottom = std::uint8_t(min);
                RGBToHSL(RGB(top, bottom, bottom), h, s, l);
                const double d = max * kScale - min * kScale;
                t.push_back(s);
                t.push_back(max == min ? 0.0 : 1.0 / d);
            }
        }
        return t;
    }();
    return table.data();
}

// Byte permutations: channel c of pixel i into the low byte of 32-bit lane i, and back.
using ByteIndex = std::array<std::uint8_t, 64>;

constexpr ByteIndex SpreadIndex(int channel) {
    ByteIndex index{};
    for (int i = 0; i < kBlock; ++i)
        index[std::size_t(4 * i)] = std::uint8_t(3 * i + channel);
    return index;
}

constexpr ByteIndex PackIndex() {
    ByteIndex index{};
    for (int j = 0; j < 3 * kBlock; ++j)
        index[std::size_t(j)] = std::uint8_t(4 * (j / 3) + j % 3);
    return index;
}

constexpr ByteIndex kSpreadBlue = SpreadIndex(0), kSpreadGreen = SpreadIndex(1),
                    kSpreadRed = SpreadIndex(2), kPack = PackIndex();
constexpr __mmask64 kLowBytes = 0x1111111111111111;
constexpr __mmask64 kBlockBytes = (__mmask64(1) << (3 * kBlock)) - 1;

// Sixteen pixels as 32-bit lanes, with what the conversion needs to know of each.
struct Block {
    __m512i r, g, b, max, min, entry;    // entry: the index of the (max, min) entry's first double
    __mmask16 red_max, green_max, grey;  // green_max only where red is not the maximum
};

DEZ_HSL_AVX512 inline __m512i Spread(__m512i bytes, const ByteIndex& index) {
    return _mm512_maskz_permutexvar_epi8(kLowBytes, _mm512_loadu_si512(index.data()), bytes);
}

DEZ_HSL_AVX512 inline Block LoadBlock(const std::uint8_t* p) {
    const __m512i bytes = _mm512_maskz_loadu_epi8(kBlockBytes, p);
    Block k;
    k.b = Spread(bytes, kSpreadBlue);
    k.g = Spread(bytes, kSpreadGreen);
    k.r = Spread(bytes, kSpreadRed);
    k.max = _mm512_max_epi32(k.r, _mm512_max_epi32(k.g, k.b));
    k.min = _mm512_min_epi32(k.r, _mm512_min_epi32(k.g, k.b));
    const __m512i triangle = _mm512_srli_epi32(
        _mm512_mullo_epi32(k.max, _mm512_add_epi32(k.max, _mm512_set1_epi32(1))), 1);
    k.entry = _mm512_slli_epi32(_mm512_add_epi32(triangle, k.min), 1);
    k.red_max = _mm512_cmpeq_epi32_mask(k.r, k.max);
    k.green_max = _mm512_mask_cmpeq_epi32_mask(__mmask16(~k.red_max), k.g, k.max);
    k.grey = _mm512_cmpeq_epi32_mask(k.max, k.min);
    return k;
}

struct Hsl {
    __m512d h, s, l;
};

// Lanes 8 half .. 8 half + 7 of v.
DEZ_HSL_AVX512 inline __m256i Half(__m512i v, int half) {
    return half == 0 ? _mm512_castsi512_si256(v) : _mm512_extracti64x4_epi64(v, 1);
}

DEZ_HSL_AVX512 inline __m512d Scaled(__m512i v, int half) {
    return _mm512_mul_pd(_mm512_cvtepi32_pd(Half(v, half)), _mm512_set1_pd(kScale));
}

// RGBToHSL on eight lanes. The quotients n / d are RN(n / d): y = RN(n r) with r = RN(1 / d) is
// within a few units in the last place, the remainder n - y d is exact in a fused
// multiply-add, and one correction step rounds to the quotient; the tests confirm it for every
// colour.
DEZ_HSL_AVX512 inline Hsl ToHsl(const Block& k, int half, const double* table) {
    const __mmask8 red_max = __mmask8(k.red_max >> 8 * half);
    const __mmask8 green_max = __mmask8(k.green_max >> 8 * half);
    const __mmask8 grey = __mmask8(k.grey >> 8 * half);
    const __m512d r = Scaled(k.r, half), g = Scaled(k.g, half), b = Scaled(k.b, half);
    const __m512d max = Scaled(k.max, half), min = Scaled(k.min, half);
    const __m512d d = _mm512_sub_pd(max, min);
    const __m256i entry = Half(k.entry, half);
    Hsl hsl;
    hsl.l = _mm512_mul_pd(_mm512_add_pd(max, min), _mm512_set1_pd(0.5));
    hsl.s = _mm512_i32gather_pd(entry, table, 8);
    const __m512d reciprocal = _mm512_i32gather_pd(entry, table + 1, 8);

    __m512d n = _mm512_sub_pd(r, g);
    n = _mm512_mask_sub_pd(n, green_max, b, r);
    n = _mm512_mask_sub_pd(n, red_max, g, b);
    const __m512d y = _mm512_mul_pd(n, reciprocal);
    const __m512d q = _mm512_fmadd_pd(_mm512_fnmadd_pd(y, d, n), reciprocal, y);

    __m512d h = _mm512_add_pd(q, _mm512_set1_pd(4));
    h = _mm512_mask_add_pd(h, green_max, q, _mm512_set1_pd(2));
    h = _mm512_mask_mov_pd(h, red_max, q);
    // h / 6 the same way, with the constant reciprocal.
    const __m512d sixth = _mm512_set1_pd(1.0 / 6.0), six = _mm512_set1_pd(6);
    const __m512d ys = _mm512_mul_pd(h, sixth);
    h = _mm512_fmadd_pd(_mm512_fnmadd_pd(ys, six, h), sixth, ys);
    h = _mm512_mask_add_pd(h, _mm512_cmp_pd_mask(h, _mm512_setzero_pd(), _CMP_LT_OQ), h,
                           _mm512_set1_pd(1));
    hsl.h = _mm512_maskz_mov_pd(__mmask8(~grey), h);
    return hsl;
}

DEZ_HSL_AVX512 inline __mmask8 Less(__m512d a, double b) {
    return _mm512_cmp_pd_mask(a, _mm512_set1_pd(b), _CMP_LT_OQ);
}

// HueToRGB on eight lanes; span is m2 - m1.
DEZ_HSL_AVX512 inline __m512d HueToRgb(__m512d m1, __m512d m2, __m512d span, __m512d t) {
    const __m512d one = _mm512_set1_pd(1);
    t = _mm512_mask_add_pd(t, Less(t, 0), t, one);
    t = _mm512_mask_sub_pd(t, _mm512_cmp_pd_mask(t, one, _CMP_GT_OQ), t, one);
    const __mmask8 rises = Less(_mm512_mul_pd(_mm512_set1_pd(6), t), 1);
    const __m512d u = _mm512_mask_mov_pd(_mm512_sub_pd(_mm512_set1_pd(2.0 / 3.0), t), rises, t);
    const __m512d ramp =
        _mm512_add_pd(m1, _mm512_mul_pd(_mm512_mul_pd(span, u), _mm512_set1_pd(6)));
    __m512d v = _mm512_mask_mov_pd(m1, Less(_mm512_mul_pd(_mm512_set1_pd(3), t), 2), ramp);
    v = _mm512_mask_mov_pd(v, Less(_mm512_add_pd(t, t), 1), m2);
    return _mm512_mask_mov_pd(v, rises, ramp);
}

// v * 255 truncated and clamped to 0 .. 255; the maximum with 0 comes first and takes NaN to 0.
DEZ_HSL_AVX512 inline __m256i ToChannel(__m512d v) {
    const __m512d scaled = _mm512_mul_pd(v, _mm512_set1_pd(255));
    const __m512d limited =
        _mm512_min_pd(_mm512_max_pd(scaled, _mm512_setzero_pd()), _mm512_set1_pd(255));
    return _mm512_cvttpd_epi32(limited);
}

struct Channels {
    __m256i r, g, b, grey;
    __mmask8 no_saturation;
};

// The scaling and HSLToRGB on eight lanes.
DEZ_HSL_AVX512 inline Channels FromHsl(Hsl hsl, std::int32_t fh, std::int32_t fs) {
    if (fh != 128)
        hsl.h = _mm512_mul_pd(_mm512_mul_pd(_mm512_set1_pd(fh), hsl.h), _mm512_set1_pd(0.0078125));
    if (fs != 128)
        hsl.s = _mm512_mul_pd(_mm512_mul_pd(_mm512_set1_pd(fs), hsl.s), _mm512_set1_pd(0.0078125));
    const __m512d l = hsl.l, s = hsl.s;
    const __m512d m2 = _mm512_mask_mov_pd(_mm512_sub_pd(_mm512_add_pd(l, s), _mm512_mul_pd(l, s)),
                                          _mm512_cmp_pd_mask(l, _mm512_set1_pd(0.5), _CMP_LE_OQ),
                                          _mm512_mul_pd(l, _mm512_add_pd(_mm512_set1_pd(1), s)));
    const __m512d m1 = _mm512_sub_pd(_mm512_add_pd(l, l), m2);
    const __m512d span = _mm512_sub_pd(m2, m1);
    const __m512d third = _mm512_set1_pd(1.0 / 3.0);
    Channels c;
    c.r = ToChannel(HueToRgb(m1, m2, span, _mm512_add_pd(hsl.h, third)));
    c.g = ToChannel(HueToRgb(m1, m2, span, hsl.h));
    c.b = ToChannel(HueToRgb(m1, m2, span, _mm512_sub_pd(hsl.h, third)));
    c.grey = ToChannel(l);
    c.no_saturation = _mm512_cmp_pd_mask(s, _mm512_setzero_pd(), _CMP_EQ_OQ);
    return c;
}

DEZ_HSL_AVX512 inline __m512i Join(__m256i low, __m256i high) {
    return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

DEZ_HSL_AVX512 inline void StoreBlock(std::uint8_t* p, const Channels& low, const Channels& high) {
    const __m512i r = Join(low.r, high.r), g = Join(low.g, high.g), b = Join(low.b, high.b);
    const __m512i grey = Join(low.grey, high.grey);
    const __mmask16 no_saturation =
        __mmask16(low.no_saturation | unsigned(high.no_saturation) << 8);
    __m512i pixels =
        _mm512_or_si512(b, _mm512_or_si512(_mm512_slli_epi32(g, 8), _mm512_slli_epi32(r, 16)));
    const __m512i greys = _mm512_or_si512(
        grey, _mm512_or_si512(_mm512_slli_epi32(grey, 8), _mm512_slli_epi32(grey, 16)));
    pixels = _mm512_mask_mov_epi32(pixels, no_saturation, greys);
    _mm512_mask_storeu_epi8(p, kBlockBytes,
                            _mm512_permutexvar_epi8(_mm512_loadu_si512(kPack.data()), pixels));
}

}  // namespace

DEZ_HSL_AVX512 std::size_t HueSaturationAvx512(std::uint8_t* p, std::size_t width, std::int32_t fh,
                                               std::int32_t fs) {
    const double* table = ExtremesTable();
    std::size_t x = 0;
    for (; x + kBlock <= width; x += kBlock, p += 3 * kBlock) {
        const Block k = LoadBlock(p);
        StoreBlock(p, FromHsl(ToHsl(k, 0, table), fh, fs), FromHsl(ToHsl(k, 1, table), fh, fs));
    }
    return x;
}

DEZ_HSL_AVX512 std::size_t HslOfPixelsAvx512(const std::uint8_t* p, std::size_t width, double* hue,
                                             double* saturation, double* lightness) {
    const double* table = ExtremesTable();
    std::size_t x = 0;
    for (; x + kBlock <= width; x += kBlock, p += 3 * kBlock) {
        const Block k = LoadBlock(p);
        for (int half = 0; half < 2; ++half) {
            const Hsl hsl = ToHsl(k, half, table);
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
