// Row kernels in AVX-512 registers, for processors that have them; the same contract as
// avx2_rows.h: each does the leading whole blocks of a row, returns how much it did, and gives
// exactly the plain loops' results.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/pixel_mix.h"

// Bytes 0 .. (returned count) - 1: t (keep) + o w, truncated. Blocks of 64 bytes.
std::size_t MixBytesAvx512(std::uint8_t* t, const std::uint8_t* o, std::size_t n, float keep,
                           float w);
// Pixels 0 .. (returned count) - 1 of MixPixelsByLevel (pixel_mix.h). Blocks of 64 pixels.
std::size_t MixPixelsByLevelAvx512(std::uint8_t* t, const std::uint8_t* o,
                                   const std::uint8_t* level, std::size_t width);
// Pixels 0 .. (returned count) - 1 of MixPixelsByTable (pixel_mix.h). Blocks of 64 pixels.
std::size_t MixPixelsByTableAvx512(std::uint8_t* t, const std::uint8_t* o,
                                   const std::uint8_t* level, std::size_t width,
                                   const WeightTable& table);
// Pixels 0 .. (returned count) - 1 of MixPixelsByTable with level[x] the excess of pixel x of
// t (see LargestExcessAvx512), made from t as it is mixed. Blocks of 64 pixels.
std::size_t MixPixelsByExcessAvx512(std::uint8_t* t, const std::uint8_t* o, std::size_t width,
                                    int key, const WeightTable& table);

// Bytes 0 .. (returned count) - 1 through 256-entry tables by channel: byte i of the run uses
// blue, green or red for i % 3 = 0, 1, 2. Blocks of 192 bytes. Needs the byte permutations of
// AVX-512 VBMI, part of this tier.
std::size_t MapBytesAvx512(std::uint8_t* p, std::size_t n, const std::uint8_t* blue,
                           const std::uint8_t* green, const std::uint8_t* red);
// The largest excess max(K - max(A, B), 0) of pixels 0 .. (returned count) - 1 and `largest`,
// put in `largest`, where K is byte `key` (0, 1 or 2) of a pixel and A, B its other two bytes.
// Blocks of 64 pixels.
std::size_t LargestExcessAvx512(const std::uint8_t* row, std::size_t width, int key,
                                std::uint8_t& largest);
