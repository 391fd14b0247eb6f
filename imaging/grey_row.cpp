#include "imaging/grey_row.h"

#include <array>

#include "imaging/avx2_rows.h"
#include "imaging/grey.h"
#include "imaging/grey_avx512.h"
#include "imaging/kernel_tier.h"

namespace {

// Where the weighted sum q = kR red + kG green + 11 blue is a whole multiple of 100, the double
// products may fall just below q / 100 and the grey is one less (see grey.h). For such a pixel,
// red and green fix blue modulo 100, so blue / 100 tells its at most three candidates apart:
// bit blue / 100 of entry red * 256 + green is set where the grey is q / 100 - 1.
template <int kR, int kG, int (*Exact)(int, int, int)>
const std::uint8_t* WholeSumsBelow() {
    static const std::array<std::uint8_t, 65536> table = [] {
        std::array<std::uint8_t, 65536> below{};
        for (int r = 0; r < 256; ++r)
            for (int g = 0; g < 256; ++g) {
                // 11 * 91 = 1001: 91 is the inverse of 11 modulo 100.
                const int first_blue = (100 - (kR * r + kG * g) % 100) % 100 * 91 % 100;
                for (int b = first_blue; b < 256; b += 100)
                    if (Exact(r, g, b) != (kR * r + kG * g + 11 * b) / 100)
                        below[std::size_t(r * 256 + g)] |= std::uint8_t(1 << (b / 100));
            }
        return below;
    }();
    return table.data();
}

// The exact grey of each pixel whose three bytes are equal (their sums are all whole).
template <int (*Exact)(int, int, int)>
const std::uint8_t* GreysOfGreys() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> grey{};
        for (int v = 0; v < 256; ++v)
            grey[std::size_t(v)] = std::uint8_t(Exact(v, v, v));
        return grey;
    }();
    return table.data();
}

template <int kR, int kG, int (*Exact)(int, int, int)>
void GreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey, bool inverse) {
    const std::uint8_t flip = inverse ? 255 : 0;
    std::size_t x = 0;
    switch (ActiveKernelTier()) {
        case KernelTier::kAvx512:
            x = GreyRowAvx512(row, width, grey,
                              {kR, kG, 11, GreysOfGreys<Exact>(), WholeSumsBelow<kR, kG, Exact>()},
                              flip);
            break;
        case KernelTier::kAvx2:
            x = GreyRowAvx2(row, width, grey, kR, kG, 11, WholeSumsBelow<kR, kG, Exact>(), flip);
            break;
        case KernelTier::kPlain:
            break;
    }
    for (; x < width; ++x)
        grey[x] = std::uint8_t(Exact(row[3 * x + 2], row[3 * x + 1], row[3 * x]) ^ flip);
}

}  // namespace

void MaskGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey, bool inverse) {
    GreyRow<59, 30, MaskGrey>(row, width, grey, inverse);
}

void BorderGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey, bool inverse) {
    GreyRow<29, 60, BorderGrey>(row, width, grey, inverse);
}
