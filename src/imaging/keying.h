// Keying out a strongly red, green or blue background.
#pragma once

#include "imaging/dib.h"

// Key channels of KeyOutBackground.
enum KeyChannel : int { kKeyAutomatic = 0, kKeyRed = 1, kKeyGreen = 2, kKeyBlue = 3 };

// Pixels of `picture` whose key channel X exceeds both others by more than 10 are mixed with
// `canvas`: k = (X - max(others)) / dmax, where dmax is the largest such excess in the picture
// less 30 in 8-bit arithmetic (k = 1 when dmax is 0); k = 1 when k > threshold; each channel
// becomes p (1 - k) + c k, truncated. The automatic channel is the strictly greatest channel of
// the first pixel in memory; without one, red when the threshold is exactly 0, else nothing.
// A weight above 1 (a threshold above 1 after dmax wrapped) counts as 1.
void KeyOutBackground(Dib& picture, const Dib& canvas, float threshold, int channel);
