/*
 * Estimates the print resolution of photo items. A picture's pixel size, taken as turned by the
 * angle the mode uses, is divided by the inches its rectangle covers when the view maps onto a
 * card of given inches. EffectiveDpi uses the loaded picture's original size and the placed
 * rectangle. PlacedPhotoDpi reads the size from the file and first fits the rectangle to the
 * picture. LayerResolutions collects the current layer's values and LowestEffectiveDpi takes their
 * minimum.
 */
#include "files/effective_resolution.h"

#include <algorithm>

#include "files/file_io.h"
#include "files/picture_loading.h"
#include "files/picture_paths.h"

namespace {

// Use mode reads the second angle; other modes read the first.
std::int32_t PhotoAngle(const CProject& project, const CItem& item) {
    return project.mode == kUseMode ? item.angle2 : item.angle;
}

// A picture of `picture` pixels (as turned) shown in a rectangle of `shown` view pixels.
std::optional<double> DpiOf(const CProject& project, TurnedSize picture, TurnedSize shown,
                            double width_in, double height_in) {
    // Any zero or negative size, or inches that are not positive, gives no value; the negated
    // comparisons also reject NaN.
    const RECT view = project.owner.ClientRect();
    if (picture.width <= 0 || picture.height <= 0 || shown.width <= 0 || shown.height <= 0 ||
        view.Width() <= 0 || view.Height() <= 0 || !(width_in > 0) || !(height_in > 0))
        return std::nullopt;
    // Printed inches of the photo's rectangle: its share of the view times the card's inches.
    const double photo_w_in = double(shown.width) / view.Width() * width_in;
    const double photo_h_in = double(shown.height) / view.Height() * height_in;
    // The lower axis wins. A 3000 x 2000 picture shown at 320 x 240 in a 640 x 480 view, on a 6 x
    // 4 inch card, covers 3 x 2 inches: min(1000, 1000) = 1000.
    return std::min(picture.width / photo_w_in, picture.height / photo_h_in);
}

}  // namespace

std::optional<double> EffectiveDpi(const CProject& project, const CItem& item, double width_in,
                                   double height_in) {
    if (item.type != kPhoto || !item.picture)
        return std::nullopt;
    return DpiOf(project,
                 TurnedPictureSize(item.orig_width, item.orig_height, PhotoAngle(project, item)),
                 {item.rect2.Width(), item.rect2.Height()}, width_in, height_in);
}

std::optional<double> PlacedPhotoDpi(const CProject& project, const CItem& item, double width_in,
                                     double height_in, std::string* error) {
    if (item.type != kPhoto || item.image_file.empty())
        return std::nullopt;
    const std::string path =
        ResolvePicturePath(item.image_file, project.owner.AppFolder(), project.project_file);
    // When a path cannot be resolved, error, if given, receives the reason the stored name is not
    // a regular file.
    if (path.empty()) {
        if (error)
            *error = "cannot read " + item.image_file + ": " + WhyNotARegularFile(item.image_file);
        return std::nullopt;
    }
    const std::optional<ImageSize> size = ReadPictureSize(path, error);
    if (!size)
        return std::nullopt;
    const TurnedSize picture =
        TurnedPictureSize(size->width, size->height, PhotoAngle(project, item));
    return DpiOf(project, picture, FitToPicture(item.rect2.Width(), item.rect2.Height(), picture),
                 width_in, height_in);
}

std::vector<PlaceholderResolution> LayerResolutions(const CProject& project, double width_in,
                                                    double height_in) {
    std::vector<PlaceholderResolution> found;
    const CLayer* layer = project.CurrentLayer();
    if (!layer)
        return found;
    for (const auto& item : layer->items)
        if (const std::optional<double> dpi = EffectiveDpi(project, *item, width_in, height_in))
            found.push_back({item.get(), *dpi});
    return found;
}

std::optional<double> LowestEffectiveDpi(const CProject& project, double width_in,
                                         double height_in) {
    std::optional<double> lowest;
    for (const PlaceholderResolution& r : LayerResolutions(project, width_in, height_in))
        lowest = std::min(lowest.value_or(r.dpi), r.dpi);
    return lowest;
}
