#include "batch_resolution.h"

#include <algorithm>

#include "files/effective_resolution.h"

std::vector<PlaceholderDpi> MeasureBatchGroup(CProject& project,
                                              const std::vector<std::string>& photos,
                                              const BatchGroup& group, std::int32_t per_group,
                                              const PrintTarget& target) {
    project.PlaceBatchGroup(photos, group.first, per_group);
    std::vector<PlaceholderDpi> measured;
    for (const auto& item : project.CurrentLayer()->items) {
        if (item->type != kPhoto)
            continue;
        project.LoadItemPictures(*item);
        const std::optional<double> dpi =
            EffectiveDpi(project, *item, target.width_in, target.height_in);
        measured.push_back({int(measured.size()) + 1, item->image_file, dpi.value_or(0)});
    }
    return measured;
}

CardResolution MeasureCardResolution(CProject& project, const std::vector<std::string>& photos,
                                     const BatchGroup& group, std::int32_t per_group,
                                     const PrintTarget& target, double min_dpi) {
    CardResolution card{group.name, 0, {}};
    for (const PlaceholderDpi& p : MeasureBatchGroup(project, photos, group, per_group, target)) {
        if (p.photo.empty() || p.dpi <= 0)
            continue;
        card.lowest_dpi = card.lowest_dpi > 0 ? std::min(card.lowest_dpi, p.dpi) : p.dpi;
        if (p.dpi < min_dpi)
            card.low.push_back(p);
    }
    project.ClearBatchPlaceholders();
    return card;
}
