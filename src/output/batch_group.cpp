/*
 * Composes and writes one batch group on a project. It seeds the noise generator from the group
 * index, places the group's photos, reports a rename and writes the result under the group's name.
 * It then reports the photos that could not be placed and records success or failure in the
 * summary; the photo report comes whether or not the write succeeded.
 */
#include "output/batch_group.h"

#include "files/scrambled_container.h"
#include "output/batch_result.h"
#include "output/batch_status.h"

std::string RenamedLine(const std::string& plain_name, const std::string& name) {
    return "result \"" + plain_name + "\" is already taken in this run; written as \"" + name +
           "\"";
}

std::int32_t ReportFailedPhotos(CProject& project, const std::string& result, std::int32_t group,
                                BatchSummary& summary, const BatchProgress& progress) {
    const auto count = std::int32_t(project.failed_photos.size());
    for (const FailedPhoto& photo : project.failed_photos) {
        summary.missing.push_back(result + ": photo not placed: " + photo.reason);
        if (progress) {
            BatchReport report;
            report.kind = BatchReport::Kind::kMissingPhoto;
            report.text = summary.missing.back();
            report.file = photo.file;
            report.group = group;
            progress(report);
        }
    }
    project.failed_photos.clear();
    return count;
}

bool ComposeBatchGroup(CProject& project, const BatchContext& context,
                       const std::vector<std::string>& photos, const BatchGroup& group,
                       const BatchSettings& settings, BatchSummary& summary,
                       const BatchProgress& progress) {
    // Seeding from the group index, instead of going on with the project's sequence, makes each
    // result independent of which groups this project composed before it.
    project.noise_rand = Rand15(BatchNoiseSeed(group.index));
    // Emptied before placing so that only this group's unplaced photos are reported against it.
    project.failed_photos.clear();
    project.PlaceBatchGroup(photos, group.first, settings.per_group);
    if (group.Renamed()) {
        summary.renamed.push_back(RenamedLine(group.plain_name, group.name));
        ReportResult(progress, BatchReport::Kind::kRenamed, summary.renamed.back(),
                     group.index + 1);
    }
    std::string reason;
    const ScopedContainerNumbers container_numbers(project.noise_rand);
    const bool written = project.WriteBatchResult(WithSeparator(settings.destination) + group.name,
                                                  settings.format, context, reason);
    // group.index + 1 turns the index counted from 0 into the group number counted from 1 used in
    // every report.
    const std::int32_t missing = ReportFailedPhotos(project, group.name, group.index + 1, summary, progress);
    if (!written) {
        summary.failed.push_back(group.name + ": " + reason);
        ReportResult(progress, BatchReport::Kind::kFailed, summary.failed.back(),
                     group.index + 1);
        return false;
    }
    ++summary.results;
    // A written result with any unplaced photo counts both as a result and as incomplete.
    if (missing > 0)
        ++summary.incomplete;
    return true;
}
