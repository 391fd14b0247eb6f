// dez::RunBatch: the batch engine on one template, one group after another, so that the host
// can follow and stop it between results.
#include <algorithm>
#include <optional>

#include "core/gui_lease.h"
#include "core/opened_template.h"
#include "dez/core.h"
#include "output/batch_formats.h"
#include "output/batch_group.h"
#include "output/batch_photos.h"
#include "output/batch_plan.h"

namespace dez {

namespace {

// Why the run cannot start, for a failed check of the batch engine.
std::string CheckLine(std::int32_t id, const BatchJob& job) {
    // Maps the first failed check to a message naming the offending path or value; any other id is
    // reported as an unreadable template.
    switch (id) {
        case IDS_BAD_SOURCE_FOLDER:
            return job.source + ": the source folder does not exist";
        case IDS_BAD_DEST_FOLDER:
            return job.destination + ": the destination folder does not exist";
        case IDS_NO_PLACEHOLDERS:
            return job.template_file + ": the template has no photo placeholder";
        case IDS_NO_GROUP_SIZE:
            return "photos per group must be at least 1, not " + std::to_string(job.per_group);
        default:
            return job.template_file + ": the template cannot be read";
    }
}

// The settings of the engine, or the reason the job has none.
std::optional<BatchSettings> SettingsOf(const BatchJob& job, std::string& error) {
    // Each check returns at its first failure and leaves the reason in error. Only format, prefix
    // and dpi are checked here; the folders and group size are checked later by FailedBatchChecks.
    const std::optional<int> format = ParseBatchFormat(job.format);
    if (!format) {
        error = "unknown batch format '" + job.format + "'";
        return std::nullopt;
    }
    if (job.prefix.find('/') != std::string::npos) {
        error = "the prefix '" + job.prefix + "' may not contain '/'";
        return std::nullopt;
    }
    if (job.dpi < 0) {
        error = "the resolution may not be negative";
        return std::nullopt;
    }
    return BatchSettings{job.source, job.destination, job.per_group, *format, job.prefix};
}

}  // namespace

// Checks the job, opens the template once, then composes each group into the same project. After
// each group, progress may stop the run. A cancelled run still clears the placeholders and reports
// what it wrote.
BatchResult RunBatch(const BatchJob& job, const BatchCallback& progress) {
    BatchResult result;
    const std::optional<BatchSettings> settings = SettingsOf(job, result.status.error);
    if (!settings)
        return result;

    // The session is held by this local until the function returns, so it lasts for the whole run.
    const std::shared_ptr<GuiSession> session = LeaseGuiSession();
    OpenedTemplate opened;
    std::string error;
    if (!OpenTemplateFile(opened, job.template_file, 1, job.view.width, job.view.height, error)) {
        result.status.error = error;
        return result;
    }
    CProject& project = opened.project;
    // Only the first failed check is reported.
    if (const std::vector<std::int32_t> failed = project.FailedBatchChecks(*settings);
        !failed.empty()) {
        result.status.error = CheckLine(failed.front(), job);
        return result;
    }

    std::vector<std::string> photos;
    CollectBatchPhotos(settings->source, photos);
    const std::vector<BatchGroup> groups = PlanBatchGroups(photos, settings->per_group,
                                                           settings->prefix);
    result.groups = int(groups.size());
    BatchSummary summary;
    BatchContext context;
    context.export_context.dpi = job.dpi;
    // done starts at 0, and total counts the photos collected, not the groups.
    BatchProgress report{0, int(photos.size()), {}};
    for (const BatchGroup& group : groups) {
        ComposeBatchGroup(project, context, photos, group, *settings, summary, {});
        // done counts photos. For example, 3 photos with per_group 2 report 0 + 2 = 2, then min(3,
        // 2 + 2) = 3.
        report.done = std::min(report.total, int(group.first) + settings->per_group);
        report.last_result = group.name;
        // A false answer after the last group stops nothing, so cancelled is set only when groups
        // were left unwritten.
        if (progress && !progress(report) && &group != &groups.back()) {
            result.cancelled = true;
            break;
        }
    }
    // This runs after both a finished and a cancelled loop, so the project keeps no batch photos.
    project.ClearBatchPlaceholders();
    result.written = summary.results;
    result.failed = std::move(summary.failed);
    result.renamed = std::move(summary.renamed);
    // The counts stay filled in; the error gives how many results failed and the first of them.
    if (!result.failed.empty())
        result.status.error = std::to_string(result.failed.size()) + " results not written; " +
                              "the first: " + result.failed.front();
    return result;
}

}  // namespace dez
