// Turning pictures: lossless quarter turns and turning by any whole angle.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"

// Turns the picture clockwise by quarter_turns x 90 degrees, losslessly, in place
// (any integer; 4 is a full turn).
void RotateQuarterTurns(Bitmap& image, std::int32_t quarter_turns);

// Turns the picture clockwise by `angle` whole degrees: whole quarter turns first, then the
// rest a (|a| < 90) into a new transparent bitmap of trunc(h s + w c) x trunc(w s + h c) with
// s = sin |a|, c = cos |a| and pi taken as 3.1415; the corners outside the turned picture
// stay transparent. The turned picture replaces the old one. False (picture unchanged) when
// the turned size would be empty or too large.
bool RotatePicture(Bitmap& image, std::int32_t angle);

// Degrees to radians with pi taken as 3.1415, the value pictures are turned with.
inline constexpr double kPictureDegreesToRadians = 0.01745277777777778;
