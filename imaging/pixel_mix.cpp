#include "imaging/pixel_mix.h"

#include "imaging/avx2_rows.h"
#include "imaging/avx512_rows.h"
#include "imaging/grey.h"
#include "imaging/grey_row.h"
#include "imaging/kernel_tier.h"
#include "imaging/vectorize.h"

namespace {

// The weighted sum of one byte, as every loop below computes it.
inline std::uint8_t Mix(std::uint8_t t, std::uint8_t o, float keep, float w) {
    return std::uint8_t(int(float(t) * keep + float(o) * w));
}

}  // namespace

void MixBytes(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep, float w) {
    std::size_t i = 0;
    switch (ActiveKernelTier()) {
        case KernelTier::kAvx512:
            i = MixBytesAvx512(t, o, n, keep, w);
            break;
        case KernelTier::kAvx2:
            i = MixBytesAvx2(t, o, n, keep, w);
            break;
        case KernelTier::kPlain:
            break;
    }
    for (; i < n; ++i)
        t[i] = Mix(t[i], o[i], keep, w);
}

void MixPixels(std::uint8_t* t, const std::uint8_t* o, const float* w, std::size_t width) {
    std::size_t x = 0;
    switch (ActiveKernelTier()) {
        case KernelTier::kAvx512:
            x = MixPixelsAvx512(t, o, w, width);
            break;
        case KernelTier::kAvx2:
            x = MixPixelsAvx2(t, o, w, width);
            break;
        case KernelTier::kPlain:
            break;
    }
    for (; x < width; ++x)
        for (std::size_t c = 3 * x; c < 3 * x + 3; ++c)
            t[c] = Mix(t[c], o[c], 1.0f - w[x], w[x]);
}

namespace {

DEZ_ROW_KERNEL void GreyWeights(const std::uint8_t* grey, std::size_t width, bool inverse,
                                float* w) {
    for (std::size_t x = 0; x < width; ++x)
        w[x] = float(inverse ? 255 - grey[x] : grey[x]) * kInv255;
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
