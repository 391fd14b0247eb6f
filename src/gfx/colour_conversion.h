// Bringing decoded pictures into sRGB, the colour space every bitmap is drawn in. Private to
// the drawing layer's decoder.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

// Converts a decoded picture from its embedded ICC profile to sRGB. Profiles that Qt's colour
// space reads (matrix and curve RGB profiles) go through it; the rest (table-based RGB
// profiles, grey profiles) through Little CMS. Without a profile, or with one that does not
// match the picture's colour model or cannot be read, the picture is returned as it is
// (taken as sRGB). 16-bit pictures are converted before they are reduced to 8 bits.
QImage ConvertToSrgb(QImage image, std::span<const std::uint8_t> icc_profile);

// Converts width x height CMYK pixels (4 bytes each, rows of `stride` bytes; inverted when
// the file stores inks inverted) to an opaque sRGB picture, through the embedded profile or,
// without one, a standard press profile when one is installed and a plain ink formula when
// not. A null image when the picture cannot be allocated.
QImage CmykToSrgb(const std::uint8_t* pixels, int width, int height, std::size_t stride,
                  bool inverted, std::span<const std::uint8_t> icc_profile);
