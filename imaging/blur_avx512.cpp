#include "imaging/blur_avx512.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <array>

#include "imaging/avx512_target.h"

namespace {

// v / 9 for each byte v, from a 256-byte table in four registers: the low seven bits pick
// within each half, the top bit the half.
struct Ninths {
    __m512i part[4];
};

DEZ_AVX512_BYTES inline Ninths LoadNinths() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> q{};
        for (int v = 0; v < 256; ++v)
            q[std::size_t(v)] = std::uint8_t(v / 9);
        return q;
    }();
    Ninths t;
    for (int k = 0; k < 4; ++k)
        t.part[k] = _mm512_loadu_si512(table.data() + 64 * k);
    return t;
}

DEZ_AVX512_BYTES inline __m512i Ninth(const Ninths& t, __m512i v) {
    const __m512i low = _mm512_permutex2var_epi8(t.part[0], v, t.part[1]);
    const __m512i high = _mm512_permutex2var_epi8(t.part[2], v, t.part[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
}

// The bytes wanted by m, with plain loads and stores for whole blocks.
DEZ_AVX512_BYTES inline __m512i Load(__mmask64 m, const std::uint8_t* p) {
    return m == ~__mmask64(0) ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(m, p);
}

DEZ_AVX512_BYTES inline void Store(__mmask64 m, std::uint8_t* p, __m512i v) {
    if (m == ~__mmask64(0))
        _mm512_storeu_si512(p, v);
    else
        _mm512_mask_storeu_epi8(p, m, v);
}

// Byte t of the result is byte t - 3 of `current`, or for t < 3 byte 61 + t of `previous`.
DEZ_AVX512_BYTES inline __m512i ShiftIndex() {
    alignas(64) std::uint8_t index[64];
    for (int t = 0; t < 64; ++t)
        index[t] = std::uint8_t(t < 3 ? 64 + 61 + t : t - 3);
    return _mm512_load_si512(index);
}

// The sums of the eight ninths around the 64 bytes at i (those wanted by m).
DEZ_AVX512_BYTES inline __m512i Sums(const std::uint8_t* above, const std::uint8_t* row,
                                     const std::uint8_t* below, std::size_t i, __mmask64 m) {
    return _mm512_add_epi8(
        _mm512_add_epi8(_mm512_add_epi8(Load(m, above + i), Load(m, above + i + 3)),
                        _mm512_add_epi8(Load(m, above + i + 6), Load(m, below + i))),
        _mm512_add_epi8(_mm512_add_epi8(Load(m, below + i + 3), Load(m, below + i + 6)),
                        _mm512_add_epi8(Load(m, row + i + 3), Load(m, row + i + 6))));
}

DEZ_AVX512_BYTES inline __mmask64 BlockMask(std::size_t n, std::size_t block) {
    const std::size_t left = n - 64 * block;
    return left >= 64 ? ~__mmask64(0) : (__mmask64(1) << left) - 1;
}

}  // namespace

DEZ_AVX512_BYTES std::size_t NinthsAvx512(const std::uint8_t* v, std::size_t n, std::uint8_t* out) {
    const Ninths ninths = LoadNinths();
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64)
        _mm512_storeu_si512(out + i, Ninth(ninths, _mm512_loadu_si512(v + i)));
    return i;
}

// Level 0 is the start guess, level k the k-th pass, and the last level the check. Level k of a
// block of 64 bytes needs level k - 1 of the block and of the three bytes before it, which
// belong to the block before (or, before the first, to the left border, the same at every
// level). Step j makes level k of block j - k for every k: all of them from what step j - 1
// made, so they do not wait for each other.
DEZ_AVX512_BYTES void BlurRowAvx512(const std::uint8_t* above, const std::uint8_t* row,
                                    const std::uint8_t* below, std::size_t n, std::uint8_t* c,
                                    std::uint8_t* out, std::uint8_t* out_ninths,
                                    std::uint64_t* unsettled, const std::uint8_t* ahead,
                                    std::uint8_t* ahead_ninths) {
    constexpr int kLevels = kBlurPasses + 2;
    const Ninths ninths = LoadNinths();
    const __m512i shift = ShiftIndex();
    const __m512i border = _mm512_maskz_loadu_epi8(__mmask64(7) << 61, out - 64);
    const std::size_t blocks = (n + 63) / 64;
    // sums[k]: of block j - k; last[k], before[k]: level k of blocks j - 1 - k and j - 2 - k.
    __m512i sums[kLevels], last[kLevels], before[kLevels];
    for (int k = 0; k < kLevels; ++k)
        sums[k] = last[k] = before[k] = border;
    for (std::size_t j = 0; j < blocks + kLevels - 1; ++j) {
        for (int k = kLevels - 1; k > 0; --k)
            sums[k] = sums[k - 1];
        __m512i made[kLevels];
        if (j < blocks) {
            const __mmask64 m = BlockMask(n, j);
            sums[0] = Sums(above, row, below, 64 * j, m);
            Store(m, c + 64 * j, sums[0]);
            // The start guess takes each left neighbour as 126, whose ninth is 14.
            made[0] = _mm512_add_epi8(sums[0], _mm512_set1_epi8(14));
        } else {
            made[0] = border;
        }
        for (int k = 1; k < kLevels; ++k) {
            const __m512i left = _mm512_permutex2var_epi8(last[k - 1], shift, before[k - 1]);
            made[k] = j >= std::size_t(k) ? _mm512_add_epi8(sums[k], Ninth(ninths, left)) : border;
        }
        if (j >= kLevels - 1) {
            // Block j - kLevels + 1: its last pass (made by the step before) and its check.
            const std::size_t q = j - (kLevels - 1);
            const __mmask64 m = BlockMask(n, q);
            const __m512i passed = last[kLevels - 2];
            Store(m, out + 64 * q, passed);
            Store(m, out_ninths + 64 * q, Ninth(ninths, passed));
            unsettled[q] = _mm512_mask_cmpneq_epi8_mask(m, passed, made[kLevels - 1]);
        }
        for (int k = 0; k < kLevels; ++k) {
            before[k] = last[k];
            last[k] = made[k];
        }
        if (ahead && 64 * j < n + 6) {
            const __mmask64 m = BlockMask(n + 6, j);
            Store(m, ahead_ninths + 64 * j, Ninth(ninths, Load(m, ahead + 64 * j)));
        }
    }
}

#else

std::size_t NinthsAvx512(const std::uint8_t*, std::size_t, std::uint8_t*) {
    return 0;
}

void BlurRowAvx512(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::size_t,
                   std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint64_t*, const std::uint8_t*,
                   std::uint8_t*) {}

#endif
