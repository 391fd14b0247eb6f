// The fourteen save formats of a batch run: what each group writes.
#pragma once

#include <array>
#include <optional>
#include <string>

struct BatchFormat {
    const char* text;       // the entry of the window's format list
    bool project_file;      // writes base + ".crd"
    const char* image_ext;  // writes base + this image extension; nullptr for none
    bool save_all;          // a complete save-all folder for base + ".crd"
};

inline constexpr std::array<BatchFormat, 14> kBatchFormats{{
    {"Project File(*.CRD)", true, nullptr, false},
    {"JPG(*.JPG)", false, ".jpg", false},
    {"BMP(*.BMP)", false, ".bmp", false},
    {"GIF(*.GIF)", false, ".gif", false},
    {"PNG(*.PNG)", false, ".png", false},
    {"TIF(*.TIF)", false, ".tif", false},
    {"ICO(*.ICO)", false, ".ico", false},
    {"Project File(*.CRD)And JPG(*.JPG)", true, ".jpg", false},
    {"Project File(*.CRD)And BMP(*.BMP)", true, ".bmp", false},
    {"Project File(*.CRD)And GIF(*.GIF)", true, ".gif", false},
    {"Project File(*.CRD)And PNG(*.PNG)", true, ".png", false},
    {"Project File(*.CRD)And TIF(*.TIF)", true, ".tif", false},
    {"Project File(*.CRD)And ICO(*.ICO)", true, ".ico", false},
    {"Project File(*.CRD)All", false, nullptr, true},
}};

// The format index named on a command line: an index 0..13, an image extension ("jpg",
// "png", ...), "crd", "crd+EXT" or "all"; case is ignored. Nothing for anything else.
std::optional<int> ParseBatchFormat(const std::string& name);
