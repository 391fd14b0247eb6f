// Colours as the drawing layer takes them: 0xAARRGGBB, alpha 255 opaque.
#pragma once

#include <cstdint>

#include "imaging/types.h"

using Argb = std::uint32_t;

constexpr Argb MakeArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Argb(a) << 24) | (Argb(r) << 16) | (Argb(g) << 8) | Argb(b);
}
constexpr std::uint8_t ArgbAlpha(Argb c) {
    return std::uint8_t(c >> 24);
}
constexpr std::uint8_t ArgbRed(Argb c) {
    return std::uint8_t(c >> 16);
}
constexpr std::uint8_t ArgbGreen(Argb c) {
    return std::uint8_t(c >> 8);
}
constexpr std::uint8_t ArgbBlue(Argb c) {
    return std::uint8_t(c);
}

// An opaque colour from a COLORREF (0x00BBGGRR).
constexpr Argb OpaqueArgb(COLORREF c) {
    return MakeArgb(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

// A COLORREF with an item's translucency (0.0 opaque to 1.0 transparent): the alpha byte is
// trunc((1 - alpha) * 255), kept within 0..255 for values outside the usual range.
constexpr Argb ArgbFromColorRef(COLORREF c, float alpha) {
    const float a = (1.0f - alpha) * 255.0f;
    const std::uint8_t byte = a <= 0.0f ? 0 : a >= 255.0f ? 255 : std::uint8_t(a);
    return MakeArgb(byte, GetRValue(c), GetGValue(c), GetBValue(c));
}
