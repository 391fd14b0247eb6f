/*
 * Parses, formats and converts print sizes. ParsePrintSize accepts a preset name or "width x
 * height" text, where each side is a positive number up to kMaxLengthValue with an optional mm,
 * cm, in or px unit, and no unit means pixels. FormatPrintSize writes the same form back. ToInches
 * and ToPixels convert lengths using the dpi, raised to at least kMinDpi.
 */
#include "model/print_size.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// ParseLength rejects anything larger.
constexpr double kMaxLengthValue = 100000;
constexpr double kMillimetresPerInch = 25.4;

// Matched by name, ignoring case, before any attempt to split the text at an x.
constexpr std::array kPresets{
    SizePreset{"4x6in", {4, 6, LengthUnit::kInch}},
    SizePreset{"5x7in", {5, 7, LengthUnit::kInch}},
    SizePreset{"6x8in", {6, 8, LengthUnit::kInch}},
    SizePreset{"A6", {105, 148, LengthUnit::kMillimetre}},
    SizePreset{"A5", {148, 210, LengthUnit::kMillimetre}},
    SizePreset{"A4", {210, 297, LengthUnit::kMillimetre}},
    SizePreset{"Letter", {8.5, 11, LengthUnit::kInch}},
    SizePreset{"ID 35x45mm", {35, 45, LengthUnit::kMillimetre}},
    SizePreset{"ID 33x48mm", {33, 48, LengthUnit::kMillimetre}},
    SizePreset{"ID 2x2in", {2, 2, LengthUnit::kInch}},
};

// The unsigned char cast keeps isspace defined for negative chars.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// No unit text means pixels, so "600x400" is a pixel size.
std::optional<LengthUnit> UnitOf(std::string_view name) {
    if (name.empty() || EqualsIgnoringCase(name, "px"))
        return LengthUnit::kPixel;
    if (EqualsIgnoringCase(name, "mm"))
        return LengthUnit::kMillimetre;
    if (EqualsIgnoringCase(name, "cm"))
        return LengthUnit::kCentimetre;
    if (EqualsIgnoringCase(name, "in"))
        return LengthUnit::kInch;
    return std::nullopt;
}

// The number at the start of `text` (digits and at most one point, no sign or exponent), and
// what follows it.
std::optional<double> LeadingNumber(std::string_view& text) {
    std::size_t end = 0;
    bool point = false;
    bool digits = false;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '.' && !point)
            point = true;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    // strtod needs a terminated string, which a string_view slice is not.
    const std::string number(text.substr(0, end));
    text.remove_prefix(end);
    return std::strtod(number.c_str(), nullptr);
}

bool Whole(double v) {
    return v == std::floor(v);
}

}  // namespace

std::span<const SizePreset> SizePresets() {
    return kPresets;
}

// The value must be above zero, so "0mm" fails. Whitespace between number and unit is allowed, as
// in "5 cm".
std::optional<Length> ParseLength(std::string_view text) {
    text = Trim(text);
    const std::optional<double> value = LeadingNumber(text);
    if (!value || !(*value > 0) || *value > kMaxLengthValue)
        return std::nullopt;
    const std::optional<LengthUnit> unit = UnitOf(Trim(text));
    if (!unit)
        return std::nullopt;
    return Length{*value, *unit};
}

std::optional<PrintSize> ParsePrintSize(std::string_view text) {
    text = Trim(text);
    for (const SizePreset& preset : kPresets)
        if (EqualsIgnoringCase(text, preset.name))
            return preset.size;
    // Splits at the first x or X.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    std::optional<Length> w = ParseLength(text.substr(0, x));
    const std::optional<Length> h = ParseLength(text.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    // "6x4in": the unit after the height stands for both sides.
    const bool width_has_unit =
        Trim(text.substr(0, x)).find_first_not_of("0123456789.") != std::string_view::npos;
    if (!width_has_unit)
        w->unit = h->unit;
    if (w->unit != h->unit)
        return std::nullopt;
    // Pixel sizes must be whole numbers, so "600.5x400" fails.
    if (h->unit == LengthUnit::kPixel && (!Whole(w->value) || !Whole(h->value)))
        return std::nullopt;
    return PrintSize{w->value, h->value, h->unit};
}

// Pixels have no suffix, so formatted pixel sizes parse back as pixels.
std::string_view UnitName(LengthUnit unit) {
    switch (unit) {
        case LengthUnit::kMillimetre:
            return "mm";
        case LengthUnit::kCentimetre:
            return "cm";
        case LengthUnit::kInch:
            return "in";
        case LengthUnit::kPixel:
            break;
    }
    return "";
}

std::string FormatPrintSize(const PrintSize& size) {
    // Six decimals, then trailing zeros and a bare point are dropped: 8.5 gives "8.5" and 4 gives
    // "4".
    const auto number = [](double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", v);
        std::string s = text;
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    };
    return number(size.width) + "x" + number(size.height) + std::string(UnitName(size.unit));
}

// 152.4 mm gives 6 inches. Pixels are divided by the dpi, raised to at least kMinDpi.
double ToInches(double value, LengthUnit unit, std::int32_t dpi) {
    switch (unit) {
        case LengthUnit::kMillimetre:
            return value / kMillimetresPerInch;
        case LengthUnit::kCentimetre:
            return value * 10 / kMillimetresPerInch;
        case LengthUnit::kInch:
            return value;
        case LengthUnit::kPixel:
            break;
    }
    return value / std::max(dpi, kMinDpi);
}

double ToInches(const Length& length, std::int32_t dpi) {
    return ToInches(length.value, length.unit, dpi);
}

// Pixel values pass through unchanged; other units go via inches times the same raised dpi. For
// example, 105 mm at 300 dpi is 1240.16, which becomes 1240. The result is clamped to at least 1
// and at most the int32 maximum.
std::int32_t ToPixels(double value, LengthUnit unit, std::int32_t dpi) {
    const double pixels =
        unit == LengthUnit::kPixel ? value : ToInches(value, unit, dpi) * std::max(dpi, kMinDpi);
    // std::round takes halves away from zero.
    return std::int32_t(std::clamp(std::round(pixels), 1.0, 2147483647.0));
}

std::int32_t ToPixels(const Length& length, std::int32_t dpi) {
    return ToPixels(length.value, length.unit, dpi);
}
