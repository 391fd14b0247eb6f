#include "imaging/pixel_mix.h"

#include "imaging/grey.h"
#include "imaging/grey_row.h"
#include "imaging/vectorize.h"

DEZ_ROW_KERNEL void MixBytes(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep,
                             float w) {
    for (std::size_t i = 0; i < n; ++i)
        t[i] = std::uint8_t(int(float(t[i]) * keep + float(o[i]) * w));
}

DEZ_ROW_KERNEL void MixPixels(std::uint8_t* t, const std::uint8_t* o, const float* w,
                              std::size_t width) {
    // One weight per byte keeps the loop free of shuffles.
    for (std::size_t i = 0; i < 3 * width; ++i)
        t[i] = std::uint8_t(int(float(t[i]) * (1.0f - w[i]) + float(o[i]) * w[i]));
}

namespace {

DEZ_ROW_KERNEL void GreyWeights(const std::uint8_t* grey, std::size_t width, bool inverse,
                                float* w) {
    for (std::size_t x = 0; x < width; ++x)
        w[3 * x] = w[3 * x + 1] = w[3 * x + 2] = float(inverse ? 255 - grey[x] : grey[x]) * kInv255;
}

}  // namespace

const float* RowWeights::FromMask(const std::uint8_t* row, bool inverse) {
    MaskGreyRow(row, grey_.size(), grey_.data());
    GreyWeights(grey_.data(), grey_.size(), inverse, weight_.data());
    return weight_.data();
}

const float* RowWeights::FromBorder(const std::uint8_t* row, bool inverse) {
    BorderGreyRow(row, grey_.size(), grey_.data());
    GreyWeights(grey_.data(), grey_.size(), inverse, weight_.data());
    return weight_.data();
}
