/*
 * Replaces a random share of the pixels in a rectangle with random colours. It walks the rows
 * bottom first, and each pixel takes one draw to decide and three more for red, green and blue, so
 * the results depend on that draw order.
 */
#include "imaging/filters.h"
#include "imaging/pixel_area.h"

namespace {

std::uint8_t NoiseChannel(int r) {
    return std::uint8_t((r * 256 / Rand15::kMax + 128) % 256);
}

}  // namespace

void AddNoise(Dib& dib, const RECT& rect, std::int32_t amount, Rand15& random) {
    if (amount < 1 || amount > 100)
        return;
    const PixelArea area = ResolveArea(dib, rect);
    // The amount is a percentage of kMax: a pixel is noised when its draw falls below it.
    const int threshold = amount * Rand15::kMax / 100;
    for (std::int32_t y = area.y1 - 1; y >= area.y0; --y) {
        std::uint8_t* row = dib.Row(y);
        for (std::int32_t x = area.x0; x < area.x1; ++x) {
            if (random.Next() >= threshold)
                continue;
            std::uint8_t* p = row + 3 * x;
            p[2] = NoiseChannel(random.Next());
            p[1] = NoiseChannel(random.Next());
            p[0] = NoiseChannel(random.Next());
        }
    }
}
