// Grey values and weights shared by the compositing steps and the grey filter.
#pragma once

// 1/255 in single precision: mask and border weights are grey levels times this.
inline constexpr float kInv255 = 1.0f / 255.0f;

// trunc(0.59 red + 0.3 green + 0.11 blue) as computed in double precision. Where the exact sum
// (59 red + 30 green + 11 blue) / 100 is not a whole number it lies at least 0.01 from one,
// far beyond the rounding of the doubles, so integer division gives the same result; only at
// whole numbers does the rounding of the products decide, and there the doubles are used.
inline int MaskGrey(int red, int green, int blue) {
    const int q = 59 * red + 30 * green + 11 * blue;
    if (q % 100 != 0)
        return q / 100;
    return int(0.59 * red + 0.3 * green + 0.11 * blue);
}

// trunc(0.29 red + 0.6 green + 0.11 blue), the brightness of a card-border picture; exact in
// the same way as MaskGrey.
inline int BorderGrey(int red, int green, int blue) {
    const int q = 29 * red + 60 * green + 11 * blue;
    if (q % 100 != 0)
        return q / 100;
    return int(0.29 * red + 0.6 * green + 0.11 * blue);
}
