// Row loops shared by the weighted blends and the keying.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Every byte: t (1 - w) + o w, truncated; `keep` is 1 - w.
void MixBytes(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep, float w);
// Every byte of pixel x, for `width` pixels: t (1 - w) + o w, truncated, with the weight w
// made from level[x] as the bytes are mixed (no row of floats in between): w = level / 255,
// 1/255 a single-precision float. A weight of 0 leaves the pixel as it was.
void MixPixelsByLevel(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width);

// Weights by ratio: w = level / divisor, but 1 where that is above `limit` or above 1, and 0
// where the level is `least` or less.
struct RatioRule {
    float divisor;
    float limit;
    std::uint8_t least;
};

inline float RatioWeight(std::uint8_t level, const RatioRule& rule) {
    const float ratio = float(level) / rule.divisor;
    const float k = (ratio > rule.limit) | (ratio > 1.0f) ? 1.0f : ratio;
    return level > rule.least ? k : 0.0f;
}

// The same as MixPixelsByLevel with w = RatioWeight(level[x], rule).
void MixPixelsByRatio(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width, const RatioRule& rule);

// Per-row levels (one per pixel) from greys: the grey, or 255 - grey when `inverse` is set.
class RowLevels {
public:
    explicit RowLevels(std::size_t width) : level_(width) {}
    // From the mask grey (0.59, 0.3, 0.11) of the pixels of `row`.
    const std::uint8_t* FromMask(const std::uint8_t* row, bool inverse);
    // From the card-border grey (0.29, 0.6, 0.11).
    const std::uint8_t* FromBorder(const std::uint8_t* row, bool inverse);

private:
    std::vector<std::uint8_t> level_;
};
