// Hue and saturation over a row of pixels, with the factors already worked out.
#pragma once

#include <cstddef>
#include <cstdint>

// Pixel by pixel through RGBToHSL and HSLToRGB.
void HueSaturationPixels(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs);
// The same results, sixteen pixels at a time in the AVX-512 tier, else eight at a time where the
// compiler supports it.
void HueSaturationRow(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs);
