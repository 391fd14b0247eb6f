#include "imaging/keying.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/pixel_mix.h"
#include "imaging/pixel_path.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imaging/keying.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef DEZ_KEYING_ONCE
#define DEZ_KEYING_ONCE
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
void ReferenceKeyExcesses(const std::uint8_t* row, std::size_t width, int key,
                          std::uint8_t* excess) {
    const int other1 = key == 0 ? 1 : 0, other2 = key == 2 ? 1 : 2;
    for (std::size_t x = 0; x < width; ++x) {
        const int k = row[3 * x + std::size_t(key)];
        const int rest =
            std::max(row[3 * x + std::size_t(other1)], row[3 * x + std::size_t(other2)]);
        excess[x] = std::uint8_t(std::max(k, rest) - rest);
    }
}

std::uint8_t Largest(const std::uint8_t* v, std::size_t n) {
    std::uint8_t largest = 0;
    for (std::size_t i = 0; i < n; ++i)
        largest = std::max(largest, v[i]);
    return largest;
}

}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace dez_keying::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void KeyExcesses(const std::uint8_t* HWY_RESTRICT row, std::size_t width, int key,
                 std::uint8_t* HWY_RESTRICT excess) {
    const hn::ScalableTag<std::uint8_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t x = 0;
    for (; x + lanes <= width; x += lanes) {
        // Vectors of some targets have no fixed size and make no arrays: named planes.
        hn::Vec<decltype(d)> b, g, r;
        hn::LoadInterleaved3(d, row + 3 * x, b, g, r);
        auto keyed = b, other = hn::Max(g, r);
        if (key == 1) {
            keyed = g;
            other = hn::Max(b, r);
        } else if (key == 2) {
            keyed = r;
            other = hn::Max(b, g);
        }
        hn::StoreU(hn::SaturatedSub(keyed, other), d, excess + x);
    }
    ReferenceKeyExcesses(row + 3 * x, width - x, key, excess + x);
}

}  // namespace dez_keying::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_keying {
HWY_EXPORT(KeyExcesses);
}  // namespace dez_keying

namespace {

void KeyExcesses(const std::uint8_t* row, std::size_t width, int key, std::uint8_t* excess) {
    if (UseReferencePath())
        ReferenceKeyExcesses(row, width, key, excess);
    else
        HWY_DYNAMIC_DISPATCH(dez_keying::KeyExcesses)(row, width, key, excess);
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

void KeyOut(Dib& picture, const Dib& canvas, float threshold, int key) {
    const std::size_t w = std::size_t(picture.Width());
    const std::int32_t h = picture.Height();
    std::vector<std::uint8_t> excess(w);
    std::uint8_t dmax = 0;
    // Bottom row first: the rows in memory order (see compositing.cpp).
    for (std::int32_t y = h - 1; y >= 0; --y) {
        KeyExcesses(picture.Row(y), w, key, excess.data());
        dmax = std::max(dmax, Largest(excess.data(), w));
    }
    dmax = std::uint8_t(dmax - 30);

    const WeightTable weights(WeightsByExcess(dmax, threshold));
    for (std::int32_t y = h - 1; y >= 0; --y) {
        std::uint8_t* row = picture.Row(y);
        KeyExcesses(row, w, key, excess.data());
        MixPixelsByTable(row, canvas.Row(y), excess.data(), w, weights);
    }
}

}  // namespace

void KeyOutBackground(Dib& picture, const Dib& canvas, float threshold, int channel) {
    if (!picture.IsPixelBuffer() || !canvas.IsPixelBuffer() || canvas.Width() != picture.Width() ||
        canvas.Height() != picture.Height())
        return;
    const int key = KeyByteOffset(picture, threshold, channel);
    if (key >= 0)
        KeyOut(picture, canvas, threshold, key);
}
#endif
