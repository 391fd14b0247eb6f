// Hue and saturation in AVX-512 registers, sixteen pixels at a time. Each does the leading whole
// blocks of a row and returns how many pixels it did; callers check the AVX-512 kernel tier.
#pragma once

#include <cstddef>
#include <cstdint>

// The pixels through HueSaturationPixels' conversion, with the same results.
std::size_t HueSaturationAvx512(std::uint8_t* p, std::size_t width, std::int32_t fh,
                                std::int32_t fs);
// The hue, saturation and lightness of each pixel as HueSaturationAvx512 computes them, so that
// they can be compared bit for bit with RGBToHSL.
std::size_t HslOfPixelsAvx512(const std::uint8_t* p, std::size_t width, double* hue,
                              double* saturation, double* lightness);
