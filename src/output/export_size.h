// The pixel size of an exported image.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "imaging/types.h"

struct ExportSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const ExportSize&, const ExportSize&) = default;
};

// Largest output accepted: no side above kMaxExportSide and no more than kMaxExportPixels
// pixels (the bitmap alone then takes at most 256 MB).
constexpr std::int32_t kMaxExportSide = 16384;
constexpr std::int64_t kMaxExportPixels = std::int64_t(64) << 20;

// The output size for a requested W x H and a template of CW x CH:
// - W or H of 0: the template's own size;
// - otherwise the template's proportions, keeping W for a landscape template (CW > CH) and H
//   for a portrait or square one, truncated toward zero and never below one pixel;
// - a template with a side of 0 or less has no proportions: a requested W x H is used as
//   given, and without one there is no size.
// Returns the reason when no image can be made: a negative request, no size at all, or a
// size beyond the limits above.
struct ExportSizeResult {
    std::optional<ExportSize> size;
    std::string error;
};
ExportSizeResult ChooseExportSize(std::int32_t w, std::int32_t h, std::int32_t cw, std::int32_t ch);

// A coordinate of the view mapped onto an output: v / from x to, in floating point, truncated
// toward zero and kept within 32 bits. A rectangle maps its sides across the view's width and
// height onto out_w x out_h.
std::int32_t ScaleToOutput(std::int32_t v, std::int32_t from, std::int32_t to);
RECT ScaleToOutput(const RECT& r, const RECT& view, std::int32_t out_w, std::int32_t out_h);
