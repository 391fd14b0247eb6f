// Row loops shared by the weighted blends and the keying.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Every byte: t (1 - w) + o w, truncated; `keep` is 1 - w.
void MixBytes(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep, float w);
// Every byte of pixel x, for `width` pixels: t (1 - w[x]) + o w[x], truncated. A weight of 0
// leaves the pixel as it was.
void MixPixels(std::uint8_t* t, const std::uint8_t* o, const float* w, std::size_t width);
// The same with w[x] = level[x] / 255, 1/255 a single-precision float: the weight is made from
// the level as the bytes are mixed, with no row of floats in between.
void MixPixelsByLevel(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width);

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
