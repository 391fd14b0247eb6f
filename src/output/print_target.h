// The pixel size and resolution a card is made at, from a size asked for (in pixels or a
// physical unit) and a resolution asked for, with the template's own as fallbacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/print_size.h"
#include "model/project.h"
#include "output/export_size.h"

struct PrintTarget {
    ExportSize pixels;     // the size of the image
    std::int32_t dpi = 0;  // the resolution its file records
    double width_in = 0;   // its printed size in inches
    double height_in = 0;
};

struct PrintTargetResult {
    std::optional<PrintTarget> target;
    std::string error;
};

// The resolution is `dpi` when positive, else the template's, else kDefaultPrintDpi for a
// physical size and kScreenDpi for a pixel one. The size:
// - a physical `size` is made exactly, at that resolution, whatever the template's proportions
//   (the card is stretched to it);
// - a pixel `size` follows the export's rule: the template's proportions are kept;
// - without `size`, the template's print size when it has a physical one, else its pixel size.
// Fails with the export's reason when the image would exceed its limits.
PrintTargetResult ChoosePrintTarget(const CProject& project, const std::optional<PrintSize>& size,
                                    std::int32_t dpi);

// Makes the project export exactly at the target (with width and height 0); the target's
// resolution goes into the export's context.
void ApplyPrintTarget(CProject& project, const PrintTarget& target);

// The resolution an image of `size` records when the export's context does not say: a
// template with a physical print size prints at that size, so its pixels per inch; otherwise
// its own resolution, else kScreenDpi.
std::int32_t DefaultExportDpi(const CProject& project, const ExportSize& size);
