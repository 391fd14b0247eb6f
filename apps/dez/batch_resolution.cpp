/*
 * Measures the effective print resolution of every photo placeholder on the project's current
 * layer, then summarises it. MeasurePlacedPhotos and MeasureBatchGroup share one walk over the
 * layer and differ only in the measuring call. MeasureBatchGroup first places the group's photos
 * into the project, which changes it. SummariseResolution then reduces a list to its lowest
 * resolution and the placeholders below a threshold.
 */
#include "batch_resolution.h"

#include <algorithm>
#include <string>
#include <utility>

#include "export/effective_resolution.h"

namespace {

// Every photo placeholder of the current layer, in stack order, measured by
// `dpi_of(item, unreadable)`.
template <typename DpiOf>
std::vector<PlaceholderDpi> MeasurePlaceholders(const CProject& project, DpiOf dpi_of) {
    std::vector<PlaceholderDpi> measured;
    const CLayer* layer = project.CurrentLayer();
    // With no current layer, the list is empty.
    if (!layer)
        return measured;
    for (const auto& item : layer->items) {
        if (item->type != kPhoto)
            continue;
        PlaceholderDpi placeholder{int(measured.size()) + 1, item->image_file, 0, {}};
        // A photo that cannot be measured gets 0; only PlacedPhotoDpi is given `unreadable` to
        // fill in.
        placeholder.dpi = dpi_of(*item, placeholder.unreadable).value_or(0);
        measured.push_back(std::move(placeholder));
    }
    return measured;
}

}  // namespace

std::vector<PlaceholderDpi> MeasurePlacedPhotos(const CProject& project, const PrintTarget& target) {
    return MeasurePlaceholders(project, [&](const CItem& item, std::string&) {
        return EffectiveDpi(project, item, target.width_in, target.height_in);
    });
}

std::vector<PlaceholderDpi> MeasureBatchGroup(CProject& project,
                                              const std::vector<std::string>& photos,
                                              const BatchGroup& group, std::int32_t per_group,
                                              const PrintTarget& target) {
    project.PlaceBatchGroup(photos, group.first, per_group);
    return MeasurePlaceholders(project, [&](const CItem& item, std::string& unreadable) {
        return PlacedPhotoDpi(project, item, target.width_in, target.height_in, &unreadable);
    });
}

CardResolution SummariseResolution(const std::vector<PlaceholderDpi>& measured, double min_dpi) {
    CardResolution card;
    for (const PlaceholderDpi& p : measured) {
        // Empty placeholders and unmeasured photos take no part in either result.
        if (p.photo.empty() || p.dpi <= 0)
            continue;
        // A lowest_dpi of 0 means none seen yet, so 300, 0 and 150 give 150.
        card.lowest_dpi = card.lowest_dpi > 0 ? std::min(card.lowest_dpi, p.dpi) : p.dpi;
        if (p.dpi < min_dpi)
            card.low.push_back(p);
    }
    return card;
}
