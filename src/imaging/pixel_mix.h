// Row loops shared by the weighted blends and the keying.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Every byte: t (1 - w) + o w, truncated; `keep` is 1 - w.
void MixBytes(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep, float w);
// Every byte of pixel x, for `width` pixels: t (1 - w) + o w, truncated, with the weight w
// made from level[x] as the bytes are mixed (no row of floats in between): w = level / 255,
// 1/255 a single-precision float. A weight of 0 leaves the pixel as it was.
void MixPixelsByLevel(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width);

// A weight for each level 0 .. 255.
class WeightTable {
public:
    explicit WeightTable(const std::array<float, 256>& weight);
    float operator[](std::uint8_t level) const { return weight_[level]; }
    // Levels below this weigh exactly 0; levels from OneFrom() on weigh exactly 1 (256: none).
    int ZeroBelow() const { return zero_below_; }
    int OneFrom() const { return one_from_; }
    const float* Weights() const { return weight_.data(); }

private:
    std::array<float, 256> weight_;
    int zero_below_ = 0, one_from_ = 256;
};

// The same as MixPixelsByLevel with w = table[level[x]].
void MixPixelsByTable(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                      std::size_t width, const WeightTable& table);
