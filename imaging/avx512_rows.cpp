/*
 * AVX-512 row kernels that find the largest keying excess in a row of 3-byte pixels, map bytes
 * through 256-entry tables (one shared table or one per channel), and mix one byte row into
 * another with fixed weights. Each starts at the front of the row, handles only whole blocks (64
 * pixels, 192 bytes or 64 bytes) and returns how many pixels or bytes it did. The rest is left to
 * the caller. The shared register pieces come from avx512_pixels.h. Builds without x86-64
 * GCC-style intrinsics get versions that return 0.
 */
#include "imaging/avx512_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <algorithm>
#include <cstdint>

#include "imaging/avx512_pixels.h"
#include "imaging/avx512_target.h"
#include "imaging/prefetch.h"

// `largest` is only ever raised, so a running maximum can be passed across rows. Below 64 pixels
// no block runs: `most` stays zero, `largest` is unchanged and 0 is returned.
DEZ_AVX512_BYTES std::size_t LargestExcessAvx512(const std::uint8_t* row, std::size_t width,
                                                 int key, std::uint8_t& largest) {
    __m512i most = _mm512_setzero_si512();
    std::size_t x = 0;
    for (; x + 64 <= width; x += 64) {
        PrefetchAhead(row + 3 * x, 3);
        most = _mm512_max_epu8(most, Excesses(row + 3 * x, key));
    }
    // The largest of the 64 bytes: fold the vector onto itself until byte 0 holds it.
    most = _mm512_max_epu8(most, _mm512_maskz_shuffle_i64x2(0xFF, most, most, 0x4E));
    most = _mm512_max_epu8(most, _mm512_maskz_shuffle_i64x2(0xFF, most, most, 0xB1));
    // After the two lane shuffles every 128-bit lane holds the same maxima, so the byte shifts
    // only need to fold within a lane. The zeros they shift in cannot win a max.
    most = _mm512_max_epu8(most, _mm512_bsrli_epi128(most, 8));
    most = _mm512_max_epu8(most, _mm512_bsrli_epi128(most, 4));
    most = _mm512_max_epu8(most, _mm512_bsrli_epi128(most, 2));
    most = _mm512_max_epu8(most, _mm512_bsrli_epi128(most, 1));
    // The low 32 bits are read, and the byte cast keeps byte 0, which holds the maximum.
    largest = std::max(largest, std::uint8_t(_mm512_cvtsi512_si32(most)));
    return x;
}

namespace {

// Bytes of part k (0, 1, 2) of a 192-byte block that belong to channel c: byte j has channel
// (64 k + j) % 3.
struct ChannelMasks {
    __mmask64 bytes[3][3];
};

constexpr ChannelMasks MakeChannelMasks() {
    ChannelMasks masks{};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 64; ++j)
            masks.bytes[k][(64 * k + j) % 3] |= __mmask64(1) << j;
    return masks;
}

constexpr ChannelMasks kChannelMasks = MakeChannelMasks();

// The loop of MapBytesAvx512, with one table for every byte or one per channel.
template <bool kOneTable>
DEZ_AVX512_BYTES inline std::size_t MapBlocks(std::uint8_t* p, std::size_t n,
                                              const ByteTable tables[3]) {
    std::size_t i = 0;
    // 192 bytes is 64 whole pixels, so every block starts on channel 0, which the fixed masks
    // assume.
    for (; i + 192 <= n; i += 192) {
        for (int k = 0; k < 3; ++k) {
            std::uint8_t* at = p + i + 64 * k;
            const __m512i v = _mm512_loadu_si512(at);
            const __mmask64 top_bit = _mm512_movepi8_mask(v);
            // Every byte first takes table 0. The bytes of channels 1 and 2 are then overwritten
            // by their own tables.
            __m512i out = Lookup(tables[0], v, top_bit);
            if constexpr (!kOneTable) {
                out = _mm512_mask_blend_epi8(kChannelMasks.bytes[k][1], out,
                                             Lookup(tables[1], v, top_bit));
                out = _mm512_mask_blend_epi8(kChannelMasks.bytes[k][2], out,
                                             Lookup(tables[2], v, top_bit));
            }
            _mm512_storeu_si512(at, out);
        }
    }
    return i;
}

}  // namespace

DEZ_AVX512_BYTES std::size_t MapBytesAvx512(std::uint8_t* p, std::size_t n,
                                            const std::uint8_t* blue, const std::uint8_t* green,
                                            const std::uint8_t* red) {
    const ByteTable tables[3] = {LoadTable(blue), LoadTable(green), LoadTable(red)};
    // Only identical pointers take the one-table loop. Equal contents at different addresses give
    // the same bytes through the per-channel loop.
    if (blue == green && green == red)
        return MapBlocks<true>(p, n, tables);
    return MapBlocks<false>(p, n, tables);
}

DEZ_AVX512_BYTES std::size_t MixBytesAvx512(std::uint8_t* t, const std::uint8_t* o, std::size_t n,
                                            float keep, float w) {
    const __m512 k = _mm512_set1_ps(keep), v = _mm512_set1_ps(w);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        PrefetchAhead(t + i, 1);
        PrefetchAhead(o + i, 1);
        __m512 sums[4];
        for (int j = 0; j < 4; ++j)
            sums[j] = MixSixteen(t + i + 16 * j, o + i + 16 * j, k, v);
        StoreTruncated(t + i, sums);
    }
    return i;
}

#else

std::size_t MixBytesAvx512(std::uint8_t*, const std::uint8_t*, std::size_t, float, float) {
    return 0;
}

std::size_t MapBytesAvx512(std::uint8_t*, std::size_t, const std::uint8_t*, const std::uint8_t*,
                           const std::uint8_t*) {
    return 0;
}

std::size_t LargestExcessAvx512(const std::uint8_t*, std::size_t, int, std::uint8_t&) {
    return 0;
}

#endif
