// Grey values and weights shared by the compositing steps and the grey filter.
#pragma once

// 1/255 in single precision: mask and border weights are grey levels times this.
inline constexpr float kInv255 = 1.0f / 255.0f;

// The weights of the two greys, in hundredths and as the doubles they are computed with. Both
// weigh blue the same.
inline constexpr int kBlueHundredths = 11;
inline constexpr double kBlueWeight = 0.11;
inline constexpr int kMaskRedHundredths = 59, kMaskGreenHundredths = 30;
inline constexpr double kMaskRedWeight = 0.59, kMaskGreenWeight = 0.3;
inline constexpr int kBorderRedHundredths = 29, kBorderGreenHundredths = 60;
inline constexpr double kBorderRedWeight = 0.29, kBorderGreenWeight = 0.6;

// trunc(0.59 red + 0.3 green + 0.11 blue) as computed in double precision. Where the exact sum
// (59 red + 30 green + 11 blue) / 100 is not a whole number it lies at least 0.01 from one,
// far beyond the rounding of the doubles, so integer division gives the same result; only at
// whole numbers does the rounding of the products decide, and there the doubles are used.
inline int MaskGrey(int red, int green, int blue) {
    const int q = kMaskRedHundredths * red + kMaskGreenHundredths * green + kBlueHundredths * blue;
    if (q % 100 != 0)
        return q / 100;
    return int(kMaskRedWeight * red + kMaskGreenWeight * green + kBlueWeight * blue);
}

// trunc(0.29 red + 0.6 green + 0.11 blue), the brightness of a card-border picture; exact in
// the same way as MaskGrey.
inline int BorderGrey(int red, int green, int blue) {
    const int q =
        kBorderRedHundredths * red + kBorderGreenHundredths * green + kBlueHundredths * blue;
    if (q % 100 != 0)
        return q / 100;
    return int(kBorderRedWeight * red + kBorderGreenWeight * green + kBlueWeight * blue);
}
