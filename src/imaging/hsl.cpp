/*
 * Converts colours between RGB and HSL in double precision and applies hue and saturation factors
 * to a rectangle of a picture. AdjustHueSaturation turns each amount into a factor, resolves the
 * rectangle and hands each row to HueSaturationRow, which works pixel by pixel through RGBToHSL
 * and HSLToRGB. HSLToRGB builds each channel with HueToRGB from two levels m1 and m2, reading red
 * and blue a third of a turn either side of the hue.
 */
#include "imaging/hsl.h"

#include <algorithm>

#include "imaging/adjustments.h"
#include "imaging/hsl_rows.h"
#include "imaging/pixel_area.h"

namespace {

std::uint8_t ToChannel(double v) {
    const double scaled = v * 255.0;
    if (!(scaled > 0.0))
        return 0;  // also NaN
    // Truncates toward zero, so 127.5 gives 127; anything from 255 up clamps to 255.
    return scaled >= 255.0 ? 255 : std::uint8_t(int(scaled));
}

}  // namespace

void RGBToHSL(COLORREF colour, double& hue, double& saturation, double& lightness) {
    constexpr double kScale = 1.0 / 255.0;
    const double r = GetRValue(colour) * kScale;
    const double g = GetGValue(colour) * kScale;
    const double b = GetBValue(colour) * kScale;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    lightness = (max + min) / 2;
    // Greys have no hue, and returning here keeps d = 0 out of the divisions below.
    if (max == min) {
        saturation = 0;
        hue = 0;
        return;
    }
    const double d = max - min;
    // For red 255, 0, 0: l = 0.5 is not below 0.5, so s = 1 / (2 - 1 - 0) = 1.
    saturation = lightness < 0.5 ? d / (max + min) : d / (2 - max - min);
    if (r == max)
        hue = (g - b) / d;
    else if (g != max)
        hue = 4 + (r - g) / d;
    else
        hue = 2 + (b - r) / d;
    hue = hue / 6;
    // Magenta 255, 0, 255 takes the red branch with (0 - 1) / 1 = -1, so -1/6 here, wrapped to
    // 5/6.
    if (hue < 0)
        hue = hue + 1;
}

double HueToRGB(double m1, double m2, double h) {
    if (h < 0)
        h = h + 1;
    if (h > 1)
        h = h - 1;
    if (6 * h < 1)
        return m1 + (m2 - m1) * h * 6;
    if (2 * h < 1)
        return m2;
    if (3 * h < 2)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    return m1;
}

COLORREF HSLToRGB(double hue, double lightness, double saturation) {
    // With s = 0 both m1 and m2 would equal the lightness anyway, so this goes straight to that
    // grey.
    if (saturation == 0) {
        const std::uint8_t v = ToChannel(lightness);
        return RGB(v, v, v);
    }
    const double m2 = lightness <= 0.5 ? lightness * (1 + saturation)
                                       : lightness + saturation - lightness * saturation;
    const double m1 = 2 * lightness - m2;
    return RGB(ToChannel(HueToRGB(m1, m2, hue + 1.0 / 3.0)), ToChannel(HueToRGB(m1, m2, hue)),
               ToChannel(HueToRGB(m1, m2, hue - 1.0 / 3.0)));
}

void AdjustHueSaturation(Dib& dib, std::int32_t hue, std::int32_t saturation, const RECT& rect) {
    // Factors are in 128ths, and a factor of exactly 128 leaves its component untouched in the row
    // kernels.
    const std::int32_t fh = AdjustmentFactor(hue);
    const std::int32_t fs = AdjustmentFactor(saturation);
    const PixelArea area = ResolveArea(dib, rect);
    ForEachRow(dib, area,
               [&](std::uint8_t* p) { HueSaturationRow(p, std::size_t(area.Width()), fh, fs); });
}
