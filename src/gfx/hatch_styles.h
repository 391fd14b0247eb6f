// The 53 hatch styles: names in their fixed order (the codes 0..52 stored in items) and an
// 8 x 8 pattern for each, one byte per row from the top, the high bit leftmost; a set bit
// takes the foreground colour.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr std::int32_t kHatchStyleCount = 53;

using HatchPattern = std::array<std::uint8_t, 8>;

// Nullptr outside 0..52.
const HatchPattern* HatchPatternOf(std::int32_t style);
// "HatchStyleHorizontal", ...; the empty string outside 0..52.
std::string_view HatchStyleName(std::int32_t style);
