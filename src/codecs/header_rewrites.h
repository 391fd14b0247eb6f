// Headers that Qt's image readers misread, rewritten into equivalent ones that they read right.
// Private to the drawing layer's decoder.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// For an OS/2 bitmap (a 12-byte BITMAPCOREHEADER with 3-byte palette entries, whose palette may
// be shorter than its bit depth allows), the same bitmap with a Windows header whose palette
// states its own length; Qt would read a full palette and take the first pixels for colours.
// For an icon, a one-picture icon holding its largest picture (by the size in the picture's own
// header, then by colour depth), whose directory entry states that picture's real size; Qt
// would read a bitmap picture at the size its directory entry states, whatever the picture's
// own header says. Empty for every other file, which Qt reads as it is.
std::vector<std::uint8_t> RewriteHeaderForQt(std::span<const std::uint8_t> bytes);
