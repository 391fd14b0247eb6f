// The blur's whole-row work in AVX-512 registers, for processors that have them (callers check
// the kernel tier).
#pragma once

#include <cstddef>
#include <cstdint>

// Whole-row passes the blur makes from its start guess before it checks and catches up.
constexpr int kBlurPasses = 4;

// Bytes 0 .. (returned count) - 1: out[i] = v[i] / 9. Blocks of 64 bytes.
std::size_t NinthsAvx512(const std::uint8_t* v, std::size_t n, std::uint8_t* out);

// For the n bytes of a row, with the ninths arrays as Blur keeps them (n + 6 bytes, index j for
// byte j - 3): c[i] the sum of the eight ninths around byte i; out[i] the last of the passes
// from the start guess (out[-3 .. -1] hold the left border) and out_ninths[i] its ninth; and bit
// i % 64 of unsettled[i / 64] set where one more pass would change out[i], clear elsewhere (up
// to the end of the last word). Where `ahead` is given, also the ninths of its n + 6 bytes (the
// next row's), whose reads then overlap the work on this row.
void BlurRowAvx512(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                   std::size_t n, std::uint8_t* c, std::uint8_t* out, std::uint8_t* out_ninths,
                   std::uint64_t* unsettled, const std::uint8_t* ahead, std::uint8_t* ahead_ninths);
