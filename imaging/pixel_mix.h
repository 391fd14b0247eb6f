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

// Per-row weights (one per pixel) from greys: grey / 255, or (255 - grey) / 255 when `inverse`
// is set, with 1/255 a single-precision float.
class RowWeights {
public:
    explicit RowWeights(std::size_t width) : grey_(width), weight_(width) {}
    // From the mask grey (0.59, 0.3, 0.11) of the pixels of `row`.
    const float* FromMask(const std::uint8_t* row, bool inverse);
    // From the card-border grey (0.29, 0.6, 0.11).
    const float* FromBorder(const std::uint8_t* row, bool inverse);

private:
    std::vector<std::uint8_t> grey_;
    std::vector<float> weight_;
};
