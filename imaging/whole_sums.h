// The pixels of a stretch of a row whose grey sum is a whole multiple of 100, listed by the
// vector grey kernels as they go and corrected after the stretch (see grey_row.cpp): the loads
// then run ahead without waiting on these rare fix-ups.
#pragma once

#include <cstddef>
#include <cstdint>

// Pixels per stretch.
inline constexpr std::size_t kWholeSumStretch = 2048;

// Lists pixel offset + i of the stretch at at[count], at[count + 1], ... for each set bit i of
// `bits`, and returns the new count. About one pixel in a hundred has a whole sum: the first of
// a block is listed without a branch, and the loop for the rest is rarely entered, so that
// neither this nor FixWholeSums mispredicts often.
inline std::size_t ListWholeSums(std::uint64_t bits, std::size_t offset, std::uint16_t* at,
                                 std::size_t count) {
    // The top bit keeps the count of trailing zeros defined; nothing is listed then.
    at[count] = std::uint16_t(offset + std::size_t(__builtin_ctzll(bits | std::uint64_t(1) << 63)));
    count += bits != 0;
    for (bits &= bits - 1; bits != 0; bits &= bits - 1)
        at[count++] = std::uint16_t(offset + std::size_t(__builtin_ctzll(bits)));
    return count;
}

// Corrects the `count` listed greys of the stretch from pixel `start` of `row` (blue, green,
// red bytes): less 1 where bit blue / 100 of below[red * 256 + green] is set. The greys are
// stored XOR `flip` (255 for inverted levels).
inline void FixWholeSums(const std::uint8_t* row, std::size_t start, const std::uint16_t* at,
                         std::size_t count, std::uint8_t* grey, const std::uint8_t* below,
                         std::uint8_t flip) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t x = start + at[i];
        const std::uint8_t* px = row + 3 * x;
        const int less = below[px[2] * 256 + px[1]] >> (px[0] / 100) & 1;
        grey[x] = std::uint8_t(((grey[x] ^ flip) - less) ^ flip);
    }
}
