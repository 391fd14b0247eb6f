/*
 * Splits a command's words into positional arguments and known options, then turns option texts
 * into checked integers, sizes, modes, fits and lengths. Construct Arguments first;
 * ExpectPositional, Value, Flag and the option helpers then read what it stored. Every unknown
 * option, missing value or malformed text is reported through UsageError, with a message that
 * names the option and repeats the bad text.
 */
#include "arguments.h"

#include <algorithm>
#include <charconv>

#include "command.h"
#include "faces/face_detection.h"

namespace {

// The comparison is exact, so abbreviated option names are not accepted.
bool Contains(std::initializer_list<std::string_view> list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& words,
                     std::initializer_list<std::string_view> value_options,
                     std::initializer_list<std::string_view> flag_options) {
    bool options_ended = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Words that do not start with '-', a lone "-", and every word after "--" are all
        // positional.
        if (options_ended || word.size() < 2 || word[0] != '-') {
            positional_.push_back(word);
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        // The name stops at the first '=', so "--view=640x480" gives the name "--view" and the
        // value "640x480".
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        // A flag written with '=' is not taken as a flag; unless it is also a value option, it is
        // refused as unknown. When an option is repeated, its last value is kept.
        if (Contains(flag_options, name) && equals == std::string::npos) {
            values_[name] = "";
        } else if (Contains(value_options, name)) {
            if (equals != std::string::npos)
                values_[name] = word.substr(equals + 1);
            else if (i + 1 < words.size())
                values_[name] = words[++i];
            else
                UsageError(name + " needs a value");
        } else {
            UsageError("unknown option " + word);
        }
    }
}

void Arguments::ExpectPositional(std::size_t min, std::size_t max, std::string_view usage) const {
    if (positional_.size() < min || positional_.size() > max)
        UsageError("usage: dez " + std::string(usage));
}

std::optional<std::string> Arguments::Value(std::string_view option) const {
    const auto found = values_.find(option);
    // values_ uses std::less<>, so a string_view can be looked up without building a string.
    return found == values_.end() ? std::nullopt : std::optional(found->second);
}

bool Arguments::Flag(std::string_view option) const {
    // Returns true for any option that was given, value options included.
    return values_.find(option) != values_.end();
}

std::int32_t ParseIntArgument(std::string_view text, std::string_view option, std::int32_t min,
                              std::int32_t max) {
    std::int32_t value = 0;
    // from_chars refuses a leading '+' or blank and any int32 overflow, and the end check refuses
    // trailing text such as "12px".
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < min ||
        value > max)
        UsageError(std::string(option) + " must be a number from " + std::to_string(min) + " to " +
                   std::to_string(max) + ", not '" + std::string(text) + "'");
    return value;
}

SizeArgument ParseSize(std::string_view text, std::string_view option) {
    // Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "x5" fails on its empty
    // width.
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        UsageError(std::string(option) + " must be WIDTHxHEIGHT, not '" + std::string(text) + "'");
    return SizeArgument{ParseIntArgument(text.substr(0, x), option, 1, 100000),
                        ParseIntArgument(text.substr(x + 1), option, 1, 100000)};
}

std::optional<SizeArgument> ViewOption(const Arguments& args) {
    if (const auto text = args.Value("--view"))
        return ParseSize(*text, "--view");
    return std::nullopt;
}

std::int32_t ModeOption(const Arguments& args, std::int32_t fallback) {
    const auto text = args.Value("--mode");
    return text ? ParseIntArgument(*text, "--mode", 0, 1) : fallback;
}

std::optional<bool> FitFacesOption(const Arguments& args) {
    const auto text = args.Value("--fit");
    if (!text)
        return std::nullopt;
    if (*text == "standard")
        return false;
    if (*text != "faces")
        UsageError("--fit must be faces or standard, not '" + *text + "'");
    // "faces" is refused outright when this build has no face detection, rather than being treated
    // as standard.
    if (!FaceDetectionBuiltIn())
        UsageError("--fit faces: faces cannot be found here (see dez --version)");
    return true;
}

std::int32_t DpiOption(const Arguments& args) {
    const auto text = args.Value("--dpi");
    return text ? ParseIntArgument(*text, "--dpi", 1, 100000) : 0;
}

std::optional<PrintSize> SizeOption(const Arguments& args, std::string_view option) {
    const auto text = args.Value(option);
    if (!text)
        return std::nullopt;
    const std::optional<PrintSize> size = ParsePrintSize(*text);
    if (!size)
        UsageError(std::string(option) +
                   " must be WxH in pixels, WxH with a unit (mm, cm, in) such as 6x4in, or a "
                   "size name such as A4 or Letter, not '" +
                   *text + "'");
    return size;
}

Length ParseLengthArgument(std::string_view text, std::string_view option) {
    const std::optional<Length> length = ParseLength(text);
    if (!length)
        UsageError(std::string(option) + " must be a length such as 5mm, 0.5cm or 0.25in, not '" +
                   std::string(text) + "'");
    return *length;
}
