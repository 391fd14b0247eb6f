// How project-file values are written and read back.
//
//   int, colour, bool   "%d"; read: blanks, an optional sign, the digits that follow (no
//                       digits give 0, too many saturate); a bool is true when non-zero
//   float               "%f" (six decimals, always with '.'); read: the longest leading
//                       decimal number, else 0
//   fraction rectangle  "%f,%f,%f,%f" of left/W, top/H, right/W, bottom/H; read: the first four
//                       non-empty fields, each truncated toward zero after scaling
//   id list             "%d," per element; read: every non-empty piece between commas
//   text                line breaks and backslashes escaped (EscapeText)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/types.h"

std::string FormatInt(std::int64_t value);
std::int32_t ParseInt(std::string_view text);
bool ParseBool(std::string_view text);

// Never "inf" or "nan": a value that is not finite is written as 0.000000.
std::string FormatFloat(double value);
double ParseFloat(std::string_view text);

// The reference sizes W and H of a fraction rectangle; both are positive.
struct FractionBase {
    double width = 1.0;
    double height = 1.0;
};
std::string FormatFractionRect(const RECT& rect, FractionBase base);
RECT ParseFractionRect(std::string_view text, FractionBase base);
// The four numbers of a fraction rectangle as written, before scaling; missing fields are 0.
std::array<double, 4> ParseFractions(std::string_view text);
// Points are stored in view pixels of the view that saved them, beside their item's rectangle
// in fractions. Maps the points from their own bounding box onto that rectangle at `base`,
// each coordinate rounded, so that a point shape follows its rectangle to any view size and
// stays where it was at the view size it was saved at. Points stored without a rectangle (all
// four fractions 0) are kept as stored.
std::vector<std::int32_t> PointsOntoFractions(const std::vector<std::int32_t>& points,
                                              const std::array<double, 4>& fractions,
                                              FractionBase base);
// trunc(f x scale), kept inside the int32 range.
std::int32_t ScaleFraction(double fraction, double scale);

template <typename T>
std::string FormatIdList(const std::vector<T>& values) {
    std::string text;
    for (const T value : values) {
        text += FormatInt(std::int32_t(value));
        text += ',';
    }
    return text;
}
std::vector<std::int32_t> ParseIdList(std::string_view text);

// A text value keeps its line breaks: "\n" stands for LF, "\r" for CR and "\\" for one
// backslash. Reading turns exactly these three pairs back; any other backslash stays as it is,
// so older single-line texts such as "C:\temp" read unchanged.
std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);
// Other strings (file names, face names) are written verbatim on one line: a line break, which
// no stored name can hold, becomes a blank.
std::string SingleLine(std::string_view text);
