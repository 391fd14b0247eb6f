// Per-pixel compositing of a picture with what lies under it. Every function works in place
// on its first buffer; the other buffers must have the first one's size (FramePixels aside),
// and a call whose buffers are missing, not 24-bit or of another size changes nothing.
// Weights are single-precision floats and every result is truncated toward zero.
#pragma once

#include <cstdint>

#include "imaging/dib.h"
#include "imaging/types.h"

// Each channel becomes t (1 - alpha) + o alpha; with a mask, then b (1 - m) + o m on that
// result b, where m = (255 - grey) / 255: black mask areas show `other` entirely. Alpha is
// limited to 0 .. 1.
void BlendDIB(Dib& target, const Dib& other, float alpha, const Dib* mask = nullptr);

// Each channel becomes t (1 - k) + o k with k = grey / 255 when `keep_white` is set, and
// (255 - grey) / 255 when it is clear (black mask areas then take `other`).
void MaskBlendDIB(Dib& target, const Dib& other, const Dib& mask, bool keep_white);

// Every target pixel exactly equal to `colour` takes the pixel of `other` at the same place.
void ReplaceColourDIB(Dib& target, const Dib& other, COLORREF colour);

// Per channel target = min(255, target + other).
void AddDIB(Dib& target, const Dib& other);

// The card border by brightness: l = trunc(0.29 red + 0.6 green + 0.11 blue) of the border
// pixel, k = l / 255 (or (255 - l) / 255 when white is the background), and each canvas
// channel becomes s k + c (1 - k).
void BlendBorderDIB(Dib& canvas, const Dib& border, bool white_is_background);

// The per-pixel step of a framed picture: the pixel (x, y) of `picture` goes to (x + offset,
// y + offset) of `frame`; with a mask of the picture's size it is weighted by k = grey / 255
// of the mask: p k + f (1 - k). Pixels that would fall outside `frame` are skipped.
void FramePixels(Dib& frame, const Dib& picture, const Dib* mask, std::int32_t offset);
