#include "imaging/keying.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/avx512_rows.h"
#include "imaging/kernel_tier.h"
#include "imaging/pixel_lanes.h"
#include "imaging/pixel_mix.h"
#include "imaging/vectorize.h"

namespace {

// Byte offset of the key channel within a pixel (blue, green, red), or -1 for none.
int KeyByteOffset(const Dib& picture, float threshold, int channel) {
    switch (channel) {
        case kKeyRed:
            return 2;
        case kKeyGreen:
            return 1;
        case kKeyBlue:
            return 0;
        case kKeyAutomatic:
            break;
        default:
            return -1;
    }
    const std::uint8_t* p = picture.Bits();
    const int b = p[0], g = p[1], r = p[2];
    if (r > g && r > b)
        return 2;
    if (g > b && g > r)
        return 1;
    if (b > g && b > r)
        return 0;
    return threshold == 0.0f ? 2 : -1;
}

// Per pixel the excess of the key channel X over the larger other one, max(X - max(Y, Z), 0).
template <int kKey>
DEZ_ROW_KERNEL void PlainKeyExcesses(const std::uint8_t* row, std::size_t width,
                                     std::uint8_t* excess) {
    constexpr int kOther1 = kKey == 0 ? 1 : 0;
    constexpr int kOther2 = kKey == 2 ? 1 : 2;
    std::size_t x = 0;
#ifdef DEZ_PIXEL_LANES
    for (; x + kLanePixels <= width; x += kLanePixels) {
        const PixelPlanes px = LoadPlanes(row + 3 * x);
        const Lanes16 planes[3] = {px.b, px.g, px.r};
        const Lanes16 k = planes[kKey];
        const Lanes16 rest = planes[kOther1] > planes[kOther2] ? planes[kOther1] : planes[kOther2];
        StoreLanes(excess + x, k > rest ? k - rest : Lanes16{});
    }
#endif
    for (; x < width; ++x) {
        const int k = row[3 * x + kKey];
        const int rest = std::max(row[3 * x + kOther1], row[3 * x + kOther2]);
        excess[x] = std::uint8_t(std::max(k, rest) - rest);
    }
}

DEZ_ROW_KERNEL std::uint8_t Largest(const std::uint8_t* v, std::size_t n) {
    std::uint8_t largest = 0;
    for (std::size_t i = 0; i < n; ++i)
        largest = std::max(largest, v[i]);
    return largest;
}

// The weight of each excess: k = excess / dmax, 1 when above the threshold (or above 1), and
// 0 (no change) unless X exceeds both others by more than 10. dmax 0 gives k = 1 for every
// excess above 10.
std::array<float, 256> WeightsByExcess(std::uint8_t dmax, float threshold) {
    const float divisor = dmax == 0 ? 1.0f : float(dmax);
    const float limit = dmax == 0 ? -1.0f : threshold;
    std::array<float, 256> weight{};
    for (int excess = 11; excess < 256; ++excess) {
        const float ratio = float(excess) / divisor;
        weight[std::size_t(excess)] = (ratio > limit) | (ratio > 1.0f) ? 1.0f : ratio;
    }
    return weight;
}

template <int kKey>
void KeyOut(Dib& picture, const Dib& canvas, float threshold) {
    const std::size_t w = std::size_t(picture.Width());
    const std::int32_t h = picture.Height();
    std::vector<std::uint8_t> excess(w);
    std::uint8_t dmax = 0;
    // Bottom row first: the rows in memory order (see compositing.cpp).
    for (std::int32_t y = h - 1; y >= 0; --y) {
        const std::uint8_t* row = picture.Row(y);
        const std::size_t x =
            ActiveKernelTier() == KernelTier::kAvx512 ? LargestExcessAvx512(row, w, kKey, dmax) : 0;
        PlainKeyExcesses<kKey>(row + 3 * x, w - x, excess.data());
        dmax = std::max(dmax, Largest(excess.data(), w - x));
    }
    dmax = std::uint8_t(dmax - 30);

    const WeightTable weights(WeightsByExcess(dmax, threshold));
    for (std::int32_t y = h - 1; y >= 0; --y) {
        std::uint8_t* row = picture.Row(y);
        const std::uint8_t* other = canvas.Row(y);
        // The widest kernel makes the excesses as it mixes; the rest of the row goes in two steps.
        const std::size_t x = ActiveKernelTier() == KernelTier::kAvx512
                                  ? MixPixelsByExcessAvx512(row, other, w, kKey, weights)
                                  : 0;
        PlainKeyExcesses<kKey>(row + 3 * x, w - x, excess.data());
        MixPixelsByTable(row + 3 * x, other + 3 * x, excess.data(), w - x, weights);
    }
}

}  // namespace

void KeyOutBackground(Dib& picture, const Dib& canvas, float threshold, int channel) {
    if (!picture.IsPixelBuffer() || !canvas.IsPixelBuffer() || canvas.Width() != picture.Width() ||
        canvas.Height() != picture.Height())
        return;
    switch (KeyByteOffset(picture, threshold, channel)) {
        case 0:
            KeyOut<0>(picture, canvas, threshold);
            break;
        case 1:
            KeyOut<1>(picture, canvas, threshold);
            break;
        case 2:
            KeyOut<2>(picture, canvas, threshold);
            break;
        default:
            break;
    }
}
