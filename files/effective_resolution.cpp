/*
 * Rates each placed photo on the current layer by the dots per inch it will print at. That is its
 * turned original size divided by the inches its view rectangle covers on the printed card, taking
 * the smaller of the two axes. LowestEffectiveDpi keeps the minimum over all photos.
 */
#include "files/effective_resolution.h"

#include <algorithm>

#include "files/picture_loading.h"

std::optional<double> EffectiveDpi(const CProject& project, const CItem& item, double width_in,
                                   double height_in) {
    const RECT view = project.owner.ClientRect();
    // Non-photos, items without a picture, empty sizes and non-positive or NaN inches give no
    // value, so no division by zero happens.
    if (item.type != kPhoto || !item.picture || item.orig_width <= 0 || item.orig_height <= 0 ||
        item.rect2.Width() <= 0 || item.rect2.Height() <= 0 || view.Width() <= 0 ||
        view.Height() <= 0 || !(width_in > 0) || !(height_in > 0))
        return std::nullopt;
    const std::int32_t angle = project.mode == kUseMode ? item.angle2 : item.angle;
    const TurnedSize shown = TurnedPictureSize(item.orig_width, item.orig_height, angle);
    // Printed inches of the photo's rectangle: its share of the view times the card's inches.
    const double photo_w_in = double(item.rect2.Width()) / view.Width() * width_in;
    const double photo_h_in = double(item.rect2.Height()) / view.Height() * height_in;
    return std::min(shown.width / photo_w_in, shown.height / photo_h_in);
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
