// Where the eight sizing handles of a rectangle lie.
#pragma once

#include <array>

#include "imaging/types.h"

// Top-left, top-centre, top-right, right-middle, bottom-right, bottom-centre, bottom-left,
// left-middle: 6 x 6 squares centred on the corners and edge middles of r.
std::array<RECT, 8> HandleRects(const RECT& r);
