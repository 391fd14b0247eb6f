// The 53 hatch style names, in the order of the `brush_type` values they stand for.
#pragma once

#include <array>

extern const std::array<const char*, 53> kHatchStyleNames;
