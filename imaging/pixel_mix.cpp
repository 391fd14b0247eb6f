/*
 * Blends a target row t into another row o, byte by byte, as t (1 - w) + o w truncated, with w
 * given directly, made from a level as level / 255, or looked up in a WeightTable by level. Each
 * row function first lets the active kernel tier's vector routine handle a prefix and return how
 * far it got. The plain loop then finishes from that point with the same Mix formula, so every
 * tier gives the same bytes.
 */
#include "imaging/pixel_mix.h"

#include <cstring>

#include "imaging/avx2_rows.h"
#include "imaging/avx512_rows.h"
#include "imaging/grey.h"
#include "imaging/kernel_tier.h"

namespace {

// The weighted sum of one byte, as every loop below computes it.
inline std::uint8_t Mix(std::uint8_t t, std::uint8_t o, float keep, float w) {
    // The int cast truncates toward zero: keep 0.75 and w 0.25 with t 200 and o 100 give 150 + 25
    // = 175.
    return std::uint8_t(int(float(t) * keep + float(o) * w));
}

}  // namespace

void MixBytes(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep, float w) {
    std::size_t i = 0;
    switch (ActiveKernelTier()) {
        case KernelTier::kAvx512:
            i = MixBytesAvx512(t, o, n, keep, w);
            break;
        case KernelTier::kAvx2:
            i = MixBytesAvx2(t, o, n, keep, w);
            break;
        case KernelTier::kPlain:
            break;
    }
    // On the plain tier i stays 0, so this loop mixes the whole row.
    for (; i < n; ++i)
        t[i] = Mix(t[i], o[i], keep, w);
}

void MixPixelsByLevel(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width) {
    std::size_t x = 0;
    switch (ActiveKernelTier()) {
        case KernelTier::kAvx512:
            x = MixPixelsByLevelAvx512(t, o, level, width);
            break;
        case KernelTier::kAvx2:
            x = MixPixelsByLevelAvx2(t, o, level, width);
            break;
        case KernelTier::kPlain:
            break;
    }
    for (; x < width; ++x) {
        const float w = float(level[x]) * kInv255;
        for (std::size_t c = 3 * x; c < 3 * x + 3; ++c)
            t[c] = Mix(t[c], o[c], 1.0f - w, w);
    }
}

WeightTable::WeightTable(const std::array<float, 256>& weight) : weight_(weight), plane_{} {
    // Counts the leading levels whose weight is exactly 0, so the vector kernels can keep those
    // pixels unchanged.
    while (zero_below_ < 256 && weight_[std::size_t(zero_below_)] == 0.0f)
        ++zero_below_;
    // Counts down over the trailing levels whose weight is exactly 1, whose pixels simply take o.
    while (one_from_ > 0 && weight_[std::size_t(one_from_ - 1)] == 1.0f)
        --one_from_;
    for (std::size_t level = 0; level < 256; ++level) {
        std::uint8_t bytes[4];
        // Splits each float into its four bytes, so the vector kernels can look up each byte in
        // its own 256-entry plane.
        std::memcpy(bytes, &weight_[level], sizeof bytes);
        for (std::size_t k = 0; k < 4; ++k)
            plane_[k][level] = bytes[k];
    }
}

void MixPixelsByTable(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width, const WeightTable& table) {
    std::size_t x = 0;
    switch (ActiveKernelTier()) {
        case KernelTier::kAvx512:
            x = MixPixelsByTableAvx512(t, o, level, width, table);
            break;
        case KernelTier::kAvx2:
            x = MixPixelsByTableAvx2(t, o, level, width, table);
            break;
        case KernelTier::kPlain:
            break;
    }
    for (; x < width; ++x) {
        // One weight per pixel, applied to all three of its channels.
        const float w = table[level[x]];
        for (std::size_t c = 3 * x; c < 3 * x + 3; ++c)
            t[c] = Mix(t[c], o[c], 1.0f - w, w);
    }
}
