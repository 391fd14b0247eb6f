// Grey values of a whole row at once, for the loops that weight by a mask or a border.
#pragma once

#include <cstddef>
#include <cstdint>

// grey[x] = MaskGrey of pixel x of `row` (blue, green, red bytes), for `width` pixels; 255 less
// it where `inverse` is set.
void MaskGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey,
                 bool inverse = false);
// grey[x] = BorderGrey of pixel x; 255 less it where `inverse` is set.
void BorderGreyRow(const std::uint8_t* row, std::size_t width, std::uint8_t* grey,
                   bool inverse = false);
