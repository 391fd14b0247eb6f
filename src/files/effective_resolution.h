// How sharp a placed photo prints: the photo's pixels shown in its placeholder divided by the
// inches the placeholder takes on paper.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/project.h"

// Below this many dots per inch a photo is reported as too small for its placeholder.
constexpr double kDefaultMinEffectiveDpi = 150;

// The effective resolution of a photo placeholder whose picture is loaded, when the view
// (the owner's client rectangle) prints as width_in x height_in inches: the picture's pixels
// (as turned) per printed inch of the photo's rectangle, the lower of the two directions.
// Nothing for another kind of item, a placeholder without a loaded picture, or empty sizes.
std::optional<double> EffectiveDpi(const CProject& project, const CItem& item, double width_in,
                                   double height_in);

// The effective resolution the photo placeholder would have with the file it names placed in
// it as a batch run places it, measured from the size in the file's header: nothing is
// decoded. Nothing for empty sizes, or when the file cannot be read, with the reason in
// `error` ("cannot read PATH: ..." or "cannot decode PATH: ...").
std::optional<double> PlacedPhotoDpi(const CProject& project, const CItem& item, double width_in,
                                     double height_in, std::string* error = nullptr);

struct PlaceholderResolution {
    const CItem* item = nullptr;
    double dpi = 0;
};
// Every filled photo placeholder of the current layer, in stack order, with its resolution.
std::vector<PlaceholderResolution> LayerResolutions(const CProject& project, double width_in,
                                                    double height_in);
// The lowest of them; nothing when no placeholder of the current layer is filled.
std::optional<double> LowestEffectiveDpi(const CProject& project, double width_in,
                                         double height_in);
