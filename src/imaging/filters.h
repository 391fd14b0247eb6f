// Effect filters, in place on a 24-bit buffer. All but the mirrors work on a rectangle that
// follows ResolveArea (all zeros: the whole image); buffers that are not 24-bit pixel buffers
// are left alone.
#pragma once

#include <cstdint>

#include "imaging/dib.h"
#include "imaging/rand15.h"
#include "imaging/types.h"

// Image row y becomes row H - 1 - y.
void MirrorTopBottom(Dib& dib);
// Within each row, column x becomes column W - 1 - x.
void MirrorLeftRight(Dib& dib);

// Each channel c becomes 255 - c.
void InvertColours(Dib& dib, const RECT& area = {});
// Each pixel becomes grey trunc(0.59 red + 0.3 green + 0.11 blue).
void ToGrey(Dib& dib, const RECT& area = {});
// A grey picture of one channel: the other two channels take its value.
void RedChannel(Dib& dib, const RECT& area = {});
void GreenChannel(Dib& dib, const RECT& area = {});
void BlueChannel(Dib& dib, const RECT& area = {});

// Blocks of block x block pixels anchored at the area's bottom-left pixel, running right and
// up, each filled with the colour of its own lower-left pixel. Blocks that run past the
// area's right or top edge are cut at the image's edge. A block size below 1 does nothing.
void Mosaic(Dib& dib, std::int32_t block, const RECT& area = {});
// A grey relief of horizontal differences: with S the sum of a pixel's channels, each pixel
// but the area's rightmost column and top row becomes clamped(trunc((S(x) - S(x-1)) / 3) +
// 128), read from the picture before the filter. Left of the image's first column the pixel
// itself stands in, so that column reads as no difference (128).
void Emboss(Dib& dib, const RECT& area = {});
// A 3 x 3 box average in place: inner pixels of the area, visited from its bottom row upward
// and left to right, become the sum of trunc(channel / 9) over their neighbourhood as it is at
// that moment. The area's border keeps its colours; areas under 3 x 3 are left unchanged.
void Blur(Dib& dib, const RECT& area = {});
// For amounts 1 .. 100 only: each pixel of the area, from the bottom row up and left to right,
// draws r; if r < trunc(amount * 32767 / 100) three more draws r1, r2, r3 give red, green and
// blue (trunc(r * 256 / 32767) + 128) mod 256.
void AddNoise(Dib& dib, const RECT& area, std::int32_t amount, Rand15& random = SharedRand15());
