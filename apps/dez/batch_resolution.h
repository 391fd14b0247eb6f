// How sharp the photos of batch results print: the effective resolution of every filled
// placeholder of a result, for the dry run's listing and the run's summary.
#pragma once

#include <string>
#include <vector>

#include "batch/batch_plan.h"
#include "export/print_target.h"
#include "model/project.h"

struct PlaceholderDpi {
    int placeholder = 0;  // from 1, in stack order among the layer's photo placeholders
    std::string photo;    // empty when the placeholder stays empty
    double dpi = 0;       // 0 when no photo could be read
    std::string unreadable;  // why not, when told
};

// Places the group's photos as the run does and measures each placeholder at the target's
// printed size, from the sizes in the photos' headers: nothing is decoded, so a photo whose
// data is damaged after its header is measured all the same. The placeholders keep the
// photos' names; ClearBatchPlaceholders empties them.
std::vector<PlaceholderDpi> MeasureBatchGroup(CProject& project,
                                              const std::vector<std::string>& photos,
                                              const BatchGroup& group, std::int32_t per_group,
                                              const PrintTarget& target);

// The placeholders of the current layer as they are, photos already placed and loaded.
std::vector<PlaceholderDpi> MeasurePlacedPhotos(const CProject& project, const PrintTarget& target);

// How a result's photos print: the lowest effective resolution among its placed photos (0 when
// none could be measured) and the placeholders below `min_dpi`.
struct CardResolution {
    std::string name;  // the result's
    double lowest_dpi = 0;
    std::vector<PlaceholderDpi> low;
};
CardResolution SummariseResolution(const std::vector<PlaceholderDpi>& measured, double min_dpi);
