#include "imaging/grey_row.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/grey.h"
#include "imaging/vectorize.h"

namespace {

// trunc(q / 100) of the weighted sums q <= 25500 as a multiply and shift (exact there), and a
// flag where q is a whole multiple of 100: there the double products decide (see grey.h).
template <std::uint32_t kR, std::uint32_t kG, std::uint32_t kB>
DEZ_ROW_KERNEL void GreyByDivision(const std::uint8_t* row, std::size_t width, std::uint8_t* grey,
                                   std::uint8_t* whole) {
    // 16-bit lanes: q fits, and (q * 5243) >> 19 is the high half of the product shifted by 3.
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint16_t q =
            std::uint16_t(kR * row[3 * x + 2] + kG * row[3 * x + 1] + kB * row[3 * x]);
        const std::uint16_t g = std::uint16_t(std::uint16_t((std::uint32_t(q) * 5243u) >> 16) >> 3);
        grey[x] = std::uint8_t(g);
        whole[x] = q == std::uint16_t(g * 100u);
    }
}

template <std::uint32_t kR, std::uint32_t kG, std::uint32_t kB, int (*Exact)(int, int, int)>
void GreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey) {
    std::vector<std::uint8_t> whole(width);
    GreyByDivision<kR, kG, kB>(row, width, grey, whole.data());
    // Flags are rare; skip eight at a time.
    for (std::size_t x = 0; x < width; x += 8) {
        std::uint64_t any = 0;
        std::memcpy(&any, whole.data() + x, std::min<std::size_t>(8, width - x));
        if (!any)
            continue;
        for (std::size_t i = x; i < std::min(x + 8, width); ++i) {
            const std::uint8_t* p = row + 3 * i;
            if (whole[i])
                grey[i] = std::uint8_t(Exact(p[2], p[1], p[0]));
        }
    }
}

}  // namespace

void MaskGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey) {
    GreyRow<59, 30, 11, MaskGrey>(row, width, grey);
}

void BorderGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey) {
    GreyRow<29, 60, 11, BorderGrey>(row, width, grey);
}
