// Semi-automatic batch work: one group at a time from the run's photo list, with a pause
// between placing a group and writing it in which the template may be changed.
#include <algorithm>

#include "model/project.h"
#include "output/batch_group.h"
#include "output/batch_photos.h"
#include "output/batch_plan.h"
#include "output/batch_result.h"
#include "output/batch_status.h"

// Collects the photo list afresh and clears the claimed names, so name suffixes restart. The
// written and failed counts restart at zero as well.
void CProject::StartSemiAutoBatch(SemiAutoRun& run, const BatchSettings& settings) {
    CollectBatchPhotos(settings.source, run.photos);
    run.names.clear();
    run.written = run.failed = 0;
}

// Always places from index 0, because ProcessBatchStep erases the used photos from the front of
// the list. An empty list places nothing but still reports ready.
bool CProject::PrepareBatchStep(const SemiAutoRun& run, const BatchSettings& settings,
                                const BatchProgress& progress) {
    if (!ValidateBatch(settings))
        return false;
    if (!run.photos.empty()) {
        failed_photos.clear();
        PlaceBatchGroup(run.photos, 0, settings.per_group);
        owner.Invalidate(false);
    }
    ReportStatus(progress, LoadResString(IDS_BATCH_READY));
    return true;
}

bool CProject::ProcessBatchStep(SemiAutoRun& run, const BatchSettings& settings,
                                const BatchProgress& progress, const BatchContext& context) {
    if (!ValidateBatch(settings))
        return false;
    // When the list is used up, a further step only beeps and repeats the final status; it returns
    // true and writes nothing.
    if (run.photos.empty()) {
        owner.Beep();
        ReportStatus(progress, FinalBatchStatus(*strings, run.written, run.failed));
        return true;
    }

    // The name comes from the first remaining photo. ClaimBatchName checks it against the names
    // already claimed in this run, and a changed name is reported as a rename.
    const std::string plain_name = BatchResultName(settings.prefix, run.photos.front());
    const std::string name = ClaimBatchName(run.names, plain_name);
    // The group number is the size of run.names at this point.
    const auto group = std::int32_t(run.names.size());
    if (name != plain_name)
        ReportResult(progress, BatchReport::Kind::kRenamed, RenamedLine(plain_name, name), group);
    std::string reason;
    // Writes whatever the placeholders hold now, including changes made to the template during the
    // pause.
    const bool written = WriteBatchResult(WithSeparator(settings.destination) + name,
                                          settings.format, context, reason);
    BatchSummary summary;
    ReportFailedPhotos(*this, name, group, summary, progress);
    if (written) {
        ++run.written;
    } else {
        ++run.failed;
        ReportResult(progress, BatchReport::Kind::kFailed, name + ": " + reason, group);
    }

    // Drops up to per_group photos from the front: 3 photos with per_group 2 leave 1, and the
    // step-done text reports that count.
    const std::size_t used = std::min(run.photos.size(), std::size_t(settings.per_group));
    run.photos.erase(run.photos.begin(), run.photos.begin() + std::ptrdiff_t(used));
    owner.Beep();
    const auto left = std::int32_t(run.photos.size());
    ReportStatus(progress, left > 0 ? FormatCounts(LoadResString(IDS_BATCH_STEP_DONE), {left})
                                    : FinalBatchStatus(*strings, run.written, run.failed));
    return written;
}

bool CProject::EndBatch(SemiAutoRun& run, const BatchSettings& settings,
                        const BatchProgress& progress) {
    // Checks first, then restarts the run from the first photo of the source by collecting the
    // list again.
    if (!ValidateBatch(settings))
        return false;
    StartSemiAutoBatch(run, settings);
    ReportStatus(progress, LoadResString(IDS_BATCH_ENDED));
    return true;
}
