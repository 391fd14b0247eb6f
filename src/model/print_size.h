// Physical sizes: lengths in millimetres, centimetres, inches or pixels, and the one place
// where they become pixels at a resolution.
//
// Rounding: a length becomes round(inches x dpi) pixels, halves away from zero, and never
// less than one pixel. 152 mm at 300 dpi is 1795.28 pixels, so 1795; 6 in at 300 dpi is 1800.
// Pixels stay pixels whatever the resolution.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class LengthUnit { kPixel, kMillimetre, kCentimetre, kInch };

// A template with a pixel size only is taken at the screen resolution, the one its files have
// always recorded; a physical size given without any resolution is made at the print
// resolution.
constexpr std::int32_t kScreenDpi = 96;
constexpr std::int32_t kDefaultPrintDpi = 300;
// Resolutions accepted anywhere.
constexpr std::int32_t kMinDpi = 1;
constexpr std::int32_t kMaxDpi = 100000;

struct Length {
    double value = 0;
    LengthUnit unit = LengthUnit::kPixel;
};

// A width and a height in one unit. A zero width means "no print size".
struct PrintSize {
    double width = 0;
    double height = 0;
    LengthUnit unit = LengthUnit::kPixel;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Physical() const { return !Empty() && unit != LengthUnit::kPixel; }
    PrintSize Turned() const { return {height, width, unit}; }
};

// A named size offered by the dialogs and accepted wherever a size is parsed.
struct SizePreset {
    const char* name;
    PrintSize size;
};
std::span<const SizePreset> SizePresets();

// "12.5mm", "3cm", "0.25in", "40px" or a bare number (pixels); blanks around the unit are
// allowed. Only positive, finite values up to 100000 (of any unit) are lengths.
std::optional<Length> ParseLength(std::string_view text);
// "WxH" with one unit after H (applies to both) or after each side ("6inx4in"), or a preset
// name, compared without regard to case ("A4", "letter"). Pixel sizes must be whole numbers.
std::optional<PrintSize> ParsePrintSize(std::string_view text);
// The inverse of ParsePrintSize: "6x4in", "152x102mm", "1024x768"; numbers as short as they
// read back exactly to six decimals.
std::string FormatPrintSize(const PrintSize& size);
std::string_view UnitName(LengthUnit unit);

// The length in inches; pixels are taken at `dpi`.
double ToInches(double value, LengthUnit unit, std::int32_t dpi);
double ToInches(const Length& length, std::int32_t dpi);
// The length in pixels at `dpi`, rounded as described above, held within 32 bits.
std::int32_t ToPixels(double value, LengthUnit unit, std::int32_t dpi);
std::int32_t ToPixels(const Length& length, std::int32_t dpi);
