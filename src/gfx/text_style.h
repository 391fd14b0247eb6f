// How text is set: font and alignment.
#pragma once

#include <cstdint>
#include <string>

// A font by face name, sized in pixels. A face that is not installed is replaced through
// the substitution table of fonts.h.
struct FontSpec {
    std::string face;
    std::int32_t pixel_size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// Where text sits in its layout rectangle. Text always wraps at word boundaries inside the
// rectangle and is cut off at its edges.
enum class TextAlign {
    kCentre,   // centred both ways
    kLeft,     // left-aligned, vertically centred
    kRight,    // right-aligned in right-to-left reading order, vertically centred
    kTopLeft,  // from the top-left corner
};
// The item code: 0 centre, 1 left, 2 right, anything else top-left.
TextAlign TextAlignFromCode(std::int32_t code);
