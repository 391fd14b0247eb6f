// The grey levels of a row in AVX-512 registers, for processors that have them (callers check
// the kernel tier).
#pragma once

#include <cstddef>
#include <cstdint>

// What makes a grey row exact: trunc((kr red + kg green + kb blue) / 100) is the grey except
// where the sum is a whole multiple of 100 (see grey_row.cpp). There a pixel whose three bytes
// are equal, v, has the grey of_grey[v]; any other has one less where `below` says so.
struct GreyCorrections {
    int kr, kg, kb;
    const std::uint8_t* of_grey;
    const std::uint8_t* below;
};

// grey[x] XOR `flip` for pixels 0 .. (returned count) - 1 of `row`, in blocks of 64 pixels.
std::size_t GreyRowAvx512(const std::uint8_t* row, std::size_t width, std::uint8_t* grey,
                          const GreyCorrections& exact, std::uint8_t flip);
