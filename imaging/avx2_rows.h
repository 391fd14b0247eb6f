// Row kernels in AVX2 registers, for processors that have them. Each function does the leading
// part of a row that fills whole blocks and returns how much it did; the caller finishes the
// rest with its plain loop. The results are identical to the plain loops': the same integer
// arithmetic, or the same IEEE single-precision operations per byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/pixel_mix.h"

// Bytes 0 .. (returned count) - 1: t (keep) + o w, truncated. Blocks of 32 bytes.
std::size_t MixBytesAvx2(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep,
                         float w);
// Pixels 0 .. (returned count) - 1 of MixPixelsByLevel (pixel_mix.h). Blocks of 32 pixels.
std::size_t MixPixelsByLevelAvx2(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                                 std::size_t width);
// Pixels 0 .. (returned count) - 1 of MixPixelsByTable (pixel_mix.h). Blocks of 32 pixels.
std::size_t MixPixelsByTableAvx2(std::uint8_t* t, const std::uint8_t* o, const std::uint8_t* level,
                                 std::size_t width, const WeightTable& table);

// Pixels 0 .. (returned count) - 1: grey[x] = trunc((kR red + kG green + kB blue) / 100), with
// kR + kG + kB = 100, less 1 where the sum is a whole multiple of 100 and the bit blue / 100 of
// below[red * 256 + green] is set; stored XOR `flip`. Blocks of 16 pixels.
std::size_t GreyRowAvx2(const std::uint8_t* row, std::size_t width, std::uint8_t* grey, int kr,
                        int kg, int kb, const std::uint8_t* below, std::uint8_t flip);
