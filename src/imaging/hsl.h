// Hue and saturation through the HSL colour space, in double precision.
#pragma once

#include <cstdint>

#include "imaging/dib.h"
#include "imaging/types.h"

// Hue, saturation and lightness of a colour, each in 0 .. 1.
void RGBToHSL(COLORREF colour, double& hue, double& saturation, double& lightness);
// The colour of an HSL triple; each channel is the value times 255, truncated and clamped.
COLORREF HSLToRGB(double hue, double lightness, double saturation);
// One channel of HSLToRGB.
double HueToRGB(double m1, double m2, double h);

// A hue or saturation factor is in 128ths: the value is scaled by factor * kFactorUnit.
inline constexpr double kFactorUnit = 1.0 / 128.0;

// Per pixel: to HSL, hue and saturation scaled by their factors over 128 (each only when its
// factor is not 128), and back. The rectangle follows ResolveArea.
void AdjustHueSaturation(Dib& dib, std::int32_t hue, std::int32_t saturation,
                         const RECT& area = {});
