// Parsing of a command's words: positional arguments and "--option VALUE" (or
// "--option=VALUE") options; "--" ends the options.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/print_size.h"

class Arguments {
public:
    // Options not in `value_options` or `flag_options` are refused as usage errors.
    Arguments(const std::vector<std::string>& words,
              std::initializer_list<std::string_view> value_options,
              std::initializer_list<std::string_view> flag_options = {});

    const std::vector<std::string>& positional() const { return positional_; }
    // Refuses fewer than `min` or more than `max` positional arguments, naming `usage`.
    void ExpectPositional(std::size_t min, std::size_t max, std::string_view usage) const;

    std::optional<std::string> Value(std::string_view option) const;
    bool Flag(std::string_view option) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string, std::less<>> values_;
};

struct SizeArgument {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// "WxH" with both sides from 1 to 100000.
SizeArgument ParseSize(std::string_view text, std::string_view option);
// A decimal integer from `min` to `max`.
std::int32_t ParseIntArgument(std::string_view text, std::string_view option, std::int32_t min,
                              std::int32_t max);

// The options several commands share: "--view WxH" (none: the template's own size),
// "--mode 0|1" (none: `fallback`) and "--dpi D" (none: 0, no resolution written).
std::optional<SizeArgument> ViewOption(const Arguments& args);
std::int32_t ModeOption(const Arguments& args, std::int32_t fallback);
std::int32_t DpiOption(const Arguments& args);
// "--fit faces" (photos placed around the faces in them) or "--fit standard" (the usual fit);
// none keeps the template's own setting. A usage error when this build cannot find faces.
std::optional<bool> FitFacesOption(const Arguments& args);

// "--size": "WxH" in pixels, "WxH" with a unit (mm, cm, in, px) or a preset name ("A4",
// "Letter", ...); none: nullopt.
std::optional<PrintSize> SizeOption(const Arguments& args, std::string_view option = "--size");
// A length with a unit, such as "5mm" or "0.25in"; a bare number is pixels.
Length ParseLengthArgument(std::string_view text, std::string_view option);
