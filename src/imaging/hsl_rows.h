// Hue and saturation over a row of pixels, with the factors already worked out.
#pragma once

#include <cstddef>
#include <cstdint>

// Pixel by pixel through RGBToHSL and HSLToRGB.
void HueSaturationPixels(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs);
// The same results, a vector of pixels at a time on the fastest path (pixel_path.h).
void HueSaturationRow(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs);
