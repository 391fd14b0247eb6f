#include "imaging/keying.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// The largest excess X - max(Y, Z) among pixels whose key channel is strictly greatest.
template <std::size_t kKey>
DEZ_ROW_KERNEL std::uint8_t LargestExcess(const std::uint8_t* row, std::size_t width) {
    constexpr std::size_t kOther1 = kKey == 0 ? 1 : 0;
    constexpr std::size_t kOther2 = kKey == 2 ? 1 : 2;
    int largest = 0;
    for (std::size_t x = 0; x < width; ++x) {
        const int k = row[3 * x + kKey];
        const int rest = std::max(row[3 * x + kOther1], row[3 * x + kOther2]);
        largest = std::max(largest, std::max(k, rest) - rest);
    }
    return std::uint8_t(largest);
}

// Per pixel: k = excess / dmax, 1 when above the threshold (or above 1), and 0 (no change)
// unless X exceeds both others by more than 10.
template <std::size_t kKey>
DEZ_ROW_KERNEL void KeyWeights(const std::uint8_t* row, std::size_t width, float dmax,
                               float threshold, float* w) {
    constexpr std::size_t kOther1 = kKey == 0 ? 1 : 0;
    constexpr std::size_t kOther2 = kKey == 2 ? 1 : 2;
    for (std::size_t x = 0; x < width; ++x) {
        const int k = row[3 * x + kKey];
        const int y = row[3 * x + kOther1];
        const int z = row[3 * x + kOther2];
        const float ratio = float(k - std::max(y, z)) / dmax;
        const float weight = ratio > threshold || ratio > 1.0f ? 1.0f : ratio;
        w[x] = ((k - y > 10) & (k - z > 10)) ? weight : 0.0f;
    }
}

template <std::size_t kKey>
void KeyOut(Dib& picture, const Dib& canvas, float threshold) {
    const std::size_t w = std::size_t(picture.Width());
    const std::int32_t h = picture.Height();
    std::uint8_t dmax = 0;
    for (std::int32_t y = 0; y < h; ++y)
        dmax = std::max(dmax, LargestExcess<kKey>(picture.Row(y), w));
    dmax = std::uint8_t(dmax - 30);

    // dmax 0 gives k = 1; a threshold below 0 gives 1 for every excess as well.
    const float divisor = dmax == 0 ? 1.0f : float(dmax);
    const float limit = dmax == 0 ? -1.0f : threshold;
    std::vector<float> row_weights(w);
    for (std::int32_t y = 0; y < h; ++y) {
        KeyWeights<kKey>(picture.Row(y), w, divisor, limit, row_weights.data());
        MixPixels(picture.Row(y), canvas.Row(y), row_weights.data(), w);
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
