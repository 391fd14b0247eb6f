/*
 * Turns an asked print size and resolution into pixel dimensions through ChooseExportSize, and
 * ApplyPrintTarget then writes those pixels into the project. DefaultExportDpi works the other
 * way, from an image's pixel width back to a resolution.
 */
#include "output/print_target.h"

#include <algorithm>
#include <cmath>

PrintTargetResult ChoosePrintTarget(const CProject& project, const std::optional<PrintSize>& size,
                                    std::int32_t dpi) {
    // An asked size replaces the template's print size entirely, so its unit alone decides whether
    // the physical path below is taken.
    const PrintSize physical = size ? *size : project.print_size;
    const bool is_physical = physical.Physical();
    if (dpi <= 0)
        dpi = project.print_dpi > 0 ? project.print_dpi
                                    : (is_physical ? kDefaultPrintDpi : kScreenDpi);
    ExportSizeResult chosen;
    // A physical size is converted to pixels and passed in the template's place with no asked
    // size, as the last branch does with the project's own size, so it is made exactly.
    if (is_physical)
        chosen = ChooseExportSize(0, 0, ToPixels(physical.width, physical.unit, dpi),
                                  ToPixels(physical.height, physical.unit, dpi));
    else if (size)
        chosen = ChooseExportSize(std::int32_t(size->width), std::int32_t(size->height),
                                  project.width, project.height);
    else
        chosen = ChooseExportSize(0, 0, project.width, project.height);
    if (!chosen.size)
        return {std::nullopt, chosen.error};
    PrintTarget target{*chosen.size, dpi, 0, 0};
    // For a pixel size the inches follow from pixels over dpi: 1500 pixels at 300 dpi print 5
    // inches wide.
    target.width_in = is_physical ? ToInches(physical.width, physical.unit, dpi)
                                  : double(target.pixels.width) / dpi;
    target.height_in = is_physical ? ToInches(physical.height, physical.unit, dpi)
                                   : double(target.pixels.height) / dpi;
    return {target, {}};
}

void ApplyPrintTarget(CProject& project, const PrintTarget& target) {
    project.width = target.pixels.width;
    project.height = target.pixels.height;
}

std::int32_t DefaultExportDpi(const CProject& project, const ExportSize& size) {
    const PrintSize& print = project.print_size;
    if (!print.Physical())
        return project.print_dpi > 0 ? project.print_dpi : kScreenDpi;
    const double inches = ToInches(print.width, print.unit, kDefaultPrintDpi);
    // The pixels per inch of the physical width, clamped to kMinDpi..kMaxDpi: a 6-inch-wide print
    // size exported 1800 pixels wide records 300.
    return std::clamp(std::int32_t(std::lround(size.width / inches)), kMinDpi, kMaxDpi);
}
