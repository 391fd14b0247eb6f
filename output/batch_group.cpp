/*
 * Writes one group of a batch run. It seeds the project's noise from the group index, so the noise
 * depends only on which group this is. It places the group's photos in the project and writes the
 * result under the group's name in the destination folder. Renamed and failed groups are added to
 * the summary and reported with a one-based group number, while a success only raises the count.
 */
#include "output/batch_group.h"

#include "files/scrambled_container.h"
#include "output/batch_result.h"
#include "output/batch_status.h"

std::string RenamedLine(const std::string& plain_name, const std::string& name) {
    return "result \"" + plain_name + "\" is already taken in this run; written as \"" + name +
           "\"";
}

bool ComposeBatchGroup(CProject& project, const std::vector<std::string>& photos,
                       const BatchGroup& group, const BatchSettings& settings,
                       BatchSummary& summary, const BatchProgress& progress) {
    project.noise_rand = Rand15(BatchNoiseSeed(group.index));
    project.PlaceBatchGroup(photos, group.first, settings.per_group);
    if (group.Renamed()) {
        summary.renamed.push_back(RenamedLine(group.plain_name, group.name));
        ReportResult(progress, BatchReport::Kind::kRenamed, summary.renamed.back(),
                     group.index + 1);
    }
    std::string reason;
    // Lives until the function returns, so it covers the write below.
    const ScopedContainerNumbers container_numbers(project.noise_rand);
    if (!project.WriteBatchResult(WithSeparator(settings.destination) + group.name, settings.format,
                                  reason)) {
        summary.failed.push_back(group.name + ": " + reason);
        ReportResult(progress, BatchReport::Kind::kFailed, summary.failed.back(),
                     group.index + 1);
        return false;
    }
    ++summary.results;
    return true;
}
