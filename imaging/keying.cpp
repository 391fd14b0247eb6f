#include "imaging/keying.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

}  // namespace

void KeyOutBackground(Dib& picture, const Dib& canvas, float threshold, int channel) {
    if (!picture.IsPixelBuffer() || !canvas.IsPixelBuffer() || canvas.Width() != picture.Width() ||
        canvas.Height() != picture.Height())
        return;
    const int key = KeyByteOffset(picture, threshold, channel);
    if (key < 0)
        return;
    const int other1 = key == 0 ? 1 : 0;
    const int other2 = key == 2 ? 1 : 2;
    const std::int32_t w = picture.Width();
    const std::int32_t h = picture.Height();

    std::uint8_t dmax = 0;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint8_t* row = picture.Row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint8_t* p = row + 3 * x;
            const int rest = std::max(p[other1], p[other2]);
            if (p[key] > rest)
                dmax = std::max(dmax, std::uint8_t(p[key] - rest));
        }
    }
    dmax = std::uint8_t(dmax - 30);

    // The weight depends only on the excess, so it is worked out once per excess value.
    std::array<float, 256> weight{};
    for (int excess = 0; excess < 256; ++excess) {
        float k = dmax == 0 ? 1.0f : float(excess) / float(dmax);
        if (k > threshold || k > 1.0f)
            k = 1.0f;
        weight[excess] = k;
    }
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint8_t* row = picture.Row(y);
        const std::uint8_t* back = canvas.Row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint8_t* p = row + 3 * x;
            const int xk = p[key];
            if (xk - p[other1] <= 10 || xk - p[other2] <= 10)
                continue;
            const float k = weight[xk - std::max(p[other1], p[other2])];
            const float keep = 1.0f - k;
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t(int(float(p[c]) * keep + float(back[3 * x + c]) * k));
        }
    }
}
