// The coloured border of picture and photo items.
#pragma once

#include <cstdint>

#include "imaging/dib.h"
#include "imaging/types.h"

// The picture p (w x h) shrunk inside a band of `width` pixels of `colour`. With a mask the
// band shows only where the mask is light and the shrunken picture is masked against the
// canvas `b` (the canvas under the item, w x h). A width below 1 returns p unchanged.
Dib FrameDIB(Dib p, const Dib& b, std::int32_t width, COLORREF colour, const Dib* mask);
