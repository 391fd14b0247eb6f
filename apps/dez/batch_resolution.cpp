#include "batch_resolution.h"

#include <algorithm>

#include "files/effective_resolution.h"

std::vector<PlaceholderDpi> MeasurePlacedPhotos(const CProject& project, const PrintTarget& target) {
    std::vector<PlaceholderDpi> measured;
    const CLayer* layer = project.CurrentLayer();
    if (!layer)
        return measured;
    for (const auto& item : layer->items) {
        if (item->type != kPhoto)
            continue;
        const std::optional<double> dpi =
            EffectiveDpi(project, *item, target.width_in, target.height_in);
        measured.push_back({int(measured.size()) + 1, item->image_file, dpi.value_or(0)});
    }
    return measured;
}

std::vector<PlaceholderDpi> MeasureBatchGroup(CProject& project,
                                              const std::vector<std::string>& photos,
                                              const BatchGroup& group, std::int32_t per_group,
                                              const PrintTarget& target) {
    project.PlaceBatchGroup(photos, group.first, per_group);
    std::vector<PlaceholderDpi> measured;
    const CLayer* layer = project.CurrentLayer();
    if (!layer)
        return measured;
    for (const auto& item : layer->items) {
        if (item->type != kPhoto)
            continue;
        const std::optional<double> dpi =
            PlacedPhotoDpi(project, *item, target.width_in, target.height_in);
        measured.push_back({int(measured.size()) + 1, item->image_file, dpi.value_or(0)});
    }
    return measured;
}

CardResolution SummariseResolution(const std::vector<PlaceholderDpi>& measured, double min_dpi) {
    CardResolution card;
    for (const PlaceholderDpi& p : measured) {
        if (p.photo.empty() || p.dpi <= 0)
            continue;
        card.lowest_dpi = card.lowest_dpi > 0 ? std::min(card.lowest_dpi, p.dpi) : p.dpi;
        if (p.dpi < min_dpi)
            card.low.push_back(p);
    }
    return card;
}
