// Row loops that move whole pixels (blue, green, red bytes) rather than bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// The pixels of a row in reverse order, in place.
void ReversePixels(std::uint8_t* row, std::size_t width);
// Every channel of pixel x becomes grey[x].
void SetGreyPixels(std::uint8_t* p, const std::uint8_t* grey, std::size_t width);
// Every channel of each pixel takes the value of its channel `source` (0 blue, 1 green, 2 red).
void SpreadChannelRow(std::uint8_t* p, std::size_t width, int source);
// Pixels of t whose blue, green and red are b, g and r take the pixel of o.
void ReplaceMatching(std::uint8_t* t, const std::uint8_t* o, std::size_t width, std::uint8_t b,
                     std::uint8_t g, std::uint8_t r);
