// Colour adjustments: brightness, contrast, hue and saturation, red, green and blue strength.
// Each value is a percentage (100 leaves the picture unchanged) turned into the fixed-point
// factor (v * 128) / 100; channel arithmetic is integer, divisions truncate toward zero and
// results are clamped to 0 .. 255. The rectangle follows ResolveArea (all zeros: whole image).
#pragma once

#include <cstdint>

#include "imaging/dib.h"
#include "imaging/types.h"

// The seven adjustment values of an item.
struct Adjustments {
    std::int32_t brightness = 100;
    std::int32_t contrast = 100;
    std::int32_t hue = 100;
    std::int32_t saturation = 100;
    std::int32_t red = 100;
    std::int32_t green = 100;
    std::int32_t blue = 100;
};

// (v * 128) / 100, truncated toward zero (without overflow for any v).
std::int32_t AdjustmentFactor(std::int32_t value);

// c' = clamped(c f / 128).
void AdjustBrightness(Dib& dib, std::int32_t brightness, const RECT& area = {});
// c' = clamped((c - 128) f / 128 + 128).
void AdjustContrast(Dib& dib, std::int32_t contrast, const RECT& area = {});
// Each channel with its own factor: c' = clamped(c f / 128).
void AdjustRGB(Dib& dib, std::int32_t red, std::int32_t green, std::int32_t blue,
               const RECT& area = {});

// The guarded sequence on a whole picture: brightness unless 100, contrast unless 100, hue and
// saturation unless both are 100, red, green and blue unless all three are 100.
void ApplyAdjustments(Dib& dib, const Adjustments& values);
