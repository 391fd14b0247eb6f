// Making new buffers: a cut of another buffer and a solid colour.
#pragma once

#include <cstdint>

#include "imaging/dib.h"
#include "imaging/types.h"

// A (right - left) x (bottom - top) buffer, black, holding the part of `source` that lies
// inside the rectangle (source coordinates, y from the top): destination (x, y) is source
// (left + x, top + y). No buffer for an empty or too large rectangle or when memory runs out;
// a source that is not a 24-bit pixel buffer gives an all-black cut.
Dib CopyDIBRect(const Dib& source, std::int32_t left, std::int32_t top, std::int32_t right,
                std::int32_t bottom);

// A width x height buffer with every pixel set to `colour`; no buffer when it cannot be made.
Dib CreateSolidDIB(std::int32_t width, std::int32_t height, COLORREF colour);
