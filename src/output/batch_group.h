// Composing one group of a batch run.
#pragma once

#include <string>
#include <vector>

#include "model/project.h"
#include "output/batch_plan.h"

// Places `group` into the project's placeholders, starting the noise sequence from the group's
// own seed, and writes its result into the destination folder as `context` says. Renamed and
// failed results, and photos that could not be placed, are reported and recorded in `summary`.
bool ComposeBatchGroup(CProject& project, const BatchContext& context,
                       const std::vector<std::string>& photos, const BatchGroup& group,
                       const BatchSettings& settings, BatchSummary& summary,
                       const BatchProgress& progress);

// Reports the photos the project could not show since its list was last emptied as missing
// from `result` (group number `group`, from 1), records them in `summary` and empties the
// list; gives how many there were.
std::int32_t ReportFailedPhotos(CProject& project, const std::string& result, std::int32_t group,
                                BatchSummary& summary, const BatchProgress& progress);

// The line reported for a result that was given a suffix.
std::string RenamedLine(const std::string& plain_name, const std::string& name);
