/*
 * Converts project-file values to text and back. Every reader is lenient: it takes what leads,
 * ignores the rest, saturates instead of failing and reports no error. Each writer produces text
 * its reader parses back. DecimalPrefix bounds what ParseFloat hands to std::from_chars, and
 * OutOfRange supplies the result when from_chars reports overflow or underflow.
 */
#include "files/profile_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/item.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only spaces and tabs are skipped, and only once before the sign, so "- 5" reads as 0.
std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

std::size_t DigitsAt(std::string_view text, std::size_t i) {
    std::size_t n = 0;
    while (i + n < text.size() && IsDigit(text[i + n]))
        ++n;
    return n;
}

// Length of the longest leading decimal number: sign, digits, '.', digits, exponent.
std::size_t DecimalPrefix(std::string_view text) {
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const std::size_t whole = DigitsAt(text, i);
    i += whole;
    std::size_t fraction = 0;
    // The '.' belongs to the number only with a digit on at least one side: "7." is 2 long, "-.25"
    // is 4 long, and "." alone is 0 long.
    if (i < text.size() && text[i] == '.') {
        fraction = DigitsAt(text, i + 1);
        if (whole + fraction > 0)
            i += 1 + fraction;
    }
    if (whole + fraction == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t exponent = DigitsAt(text, j);
        // The e is kept only when exponent digits follow, so "1e" and "2e+x" end before it, at
        // length 1.
        if (exponent > 0)
            i = j + exponent;
    }
    return i;
}

// A number beyond the range of double: zero when it is tiny, the largest double when huge.
double OutOfRange(std::string_view number) {
    // Example: "1e999" has whole part "1" and exponent 999, so it is huge and gives the largest
    // double, while "1e-999" gives 0. A whole part of only zeros and signs counts as tiny below an
    // exponent of 300.
    const auto e = number.find_first_of("eE");
    const std::int32_t exponent = e == std::string_view::npos ? 0 : ParseInt(number.substr(e + 1));
    const std::string_view whole = number.substr(0, number.find_first_of(".eE"));
    const bool at_least_one = whole.find_first_not_of("+-0") != std::string_view::npos;
    const bool tiny = at_least_one ? exponent < 0 : exponent < 300;
    const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::max();
    return number[0] == '-' ? -magnitude : magnitude;
}

}  // namespace

std::string FormatInt(std::int64_t value) {
    return std::to_string(value);
}

std::int32_t ParseInt(std::string_view text) {
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // The magnitude is capped at 2^31 after each digit, so the int64 never overflows and
    // "-2147483648" still reads exactly; the clamp then turns +2^31 into INT32_MAX.
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (std::size_t i = 0; i < text.size() && IsDigit(text[i]); ++i)
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    const std::int64_t value = negative ? -magnitude : magnitude;
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

bool ParseBool(std::string_view text) {
    return ParseInt(text) != 0;
}

std::string FormatFloat(double value) {
    if (!std::isfinite(value))
        value = 0.0;
    // The largest finite double written in fixed form with six decimals takes 317 characters, so
    // 400 always suffice.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

double ParseFloat(std::string_view text) {
    text = SkipBlanks(text);
    const std::size_t length = DecimalPrefix(text);
    if (length == 0)
        return 0.0;
    // std::from_chars rejects a leading '+' but accepts '-', so only a plus is stepped over; the
    // end stays at the prefix length.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    double value = 0.0;
    const auto result = std::from_chars(first, text.data() + length, value);
    // On overflow or underflow from_chars leaves value untouched, so the saturated value is worked
    // out from the text instead.
    if (result.ec == std::errc::result_out_of_range)
        value = OutOfRange(text.substr(0, length));
    return value;
}

std::string FormatFractionRect(const RECT& rect, FractionBase base) {
    return FormatFloat(rect.left / base.width) + "," + FormatFloat(rect.top / base.height) + "," +
           FormatFloat(rect.right / base.width) + "," + FormatFloat(rect.bottom / base.height);
}

std::int32_t ScaleFraction(double fraction, double scale) {
    // Truncates toward zero, so 0.333333 x 300 = 99.9999 gives 99 and -0.3 gives 0; anything at or
    // below INT32_MIN, NaN included, gives INT32_MIN.
    const double scaled = std::trunc(fraction * scale);
    if (!(scaled > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (scaled > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(scaled);
}

std::array<double, 4> ParseFractions(std::string_view text) {
    std::array<double, 4> fractions{};
    std::size_t n = 0;
    while (!text.empty() && n < fractions.size()) {
        const auto comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        // Empty pieces neither fill nor use up a slot, fields past the fourth are never read, and
        // unfilled slots stay 0.
        if (!piece.empty())
            fractions[n++] = ParseFloat(piece);
    }
    return fractions;
}

RECT ParseFractionRect(std::string_view text, FractionBase base) {
    const std::array<double, 4> f = ParseFractions(text);
    return {ScaleFraction(f[0], base.width), ScaleFraction(f[1], base.height),
            ScaleFraction(f[2], base.width), ScaleFraction(f[3], base.height)};
}

std::vector<std::int32_t> PointsOntoFractions(const std::vector<std::int32_t>& points,
                                              const std::array<double, 4>& fractions,
                                              FractionBase base) {
    const RECT box = PointsBoundingBox(points);
    // Fewer than two coordinates, or a rectangle written as all zeros, leave the points as they
    // are.
    if (points.size() < 2 || fractions == std::array<double, 4>{})
        return points;
    // One axis: from [low, high] of the stored points onto [to_low, to_high] in view pixels.
    const auto axis = [](std::int32_t low, std::int32_t high, double to_low, double to_high) {
        // A box with no extent on an axis gets scale 0, so every coordinate on it lands on to_low;
        // the difference is taken in double so it cannot overflow int32.
        const double scale = high > low ? (to_high - to_low) / (double(high) - low) : 0.0;
        return [=](std::int32_t v) {
            // Rounded rather than truncated, so in the saving view the low edge 100 maps from
            // 99.9999 back to 100.
            const double mapped = std::round(to_low + (double(v) - low) * scale);
            if (!(mapped > std::numeric_limits<std::int32_t>::min()))
                return std::numeric_limits<std::int32_t>::min();
            return mapped > std::numeric_limits<std::int32_t>::max()
                       ? std::numeric_limits<std::int32_t>::max()
                       : std::int32_t(mapped);
        };
    };
    const auto x = axis(box.left, box.right, fractions[0] * base.width, fractions[2] * base.width);
    const auto y =
        axis(box.top, box.bottom, fractions[1] * base.height, fractions[3] * base.height);
    std::vector<std::int32_t> mapped(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        mapped[i] = i % 2 == 0 ? x(points[i]) : y(points[i]);
    return mapped;
}

std::vector<std::int32_t> ParseIdList(std::string_view text) {
    std::vector<std::int32_t> values;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        // Empty pieces, such as the one after FormatIdList's trailing comma, are skipped; a piece
        // without digits still adds 0.
        if (!piece.empty())
            values.push_back(ParseInt(piece));
    }
    return values;
}

std::string EscapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else
            escaped += c;
    }
    return escaped;
}

std::string UnescapeText(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == '\\' || next == 'n' || next == 'r')) {
            plain += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
            // Skips the pair's second character, so in a doubled backslash followed by n the pair
            // is taken first and the n stays a letter.
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::string SingleLine(std::string_view text) {
    std::string line(text);
    // Each CR and LF is replaced on its own, so CRLF becomes two blanks.
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}
