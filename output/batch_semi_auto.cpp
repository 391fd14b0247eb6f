// Semi-automatic batch work: one group at a time from the project's photo list, with a pause
// between placing a group and writing it in which the template may be changed.
#include <algorithm>

#include "model/project.h"
#include "output/batch_group.h"
#include "output/batch_photos.h"
#include "output/batch_plan.h"
#include "output/batch_result.h"
#include "output/batch_status.h"

// Starts a run over: it re-reads the photos from the source, forgets the names claimed so far and
// zeroes the written and failed counts.
void CProject::StartSemiAutoBatch(const BatchSettings& settings) {
    CollectBatchPhotos(settings.source, photo_list);
    batch_names.clear();
    batch_written = batch_failed = 0;
}

// Places the group at the front of photo_list so it can be looked at and changed, without taking
// it off the list. Calling this twice places the same group again.
bool CProject::PrepareBatchStep(const BatchSettings& settings, const BatchProgress& progress) {
    if (!ValidateBatch(settings))
        return false;
    if (!photo_list.empty()) {
        failed_photos.clear();
        PlaceBatchGroup(photo_list, 0, settings.per_group);
        owner.Invalidate(false);
    }
    ReportStatus(progress, LoadResString(IDS_BATCH_READY));
    return true;
}

bool CProject::ProcessBatchStep(const BatchSettings& settings, const BatchProgress& progress) {
    if (!ValidateBatch(settings))
        return false;
    // An empty list means the run is over: only the final status is reported.
    if (photo_list.empty()) {
        owner.Beep();
        ReportStatus(progress, FinalBatchStatus(*strings, batch_written, batch_failed));
        return true;
    }

    const std::string plain_name = BatchResultName(settings.prefix, photo_list.front());
    const std::string name = ClaimBatchName(batch_names, plain_name);
    const auto group = std::int32_t(batch_names.size());
    if (name != plain_name)
        ReportResult(progress, BatchReport::Kind::kRenamed, RenamedLine(plain_name, name), group);
    std::string reason;
    const bool written =
        WriteBatchResult(WithSeparator(settings.destination) + name, settings.format, reason);
    BatchSummary summary;
    ReportFailedPhotos(*this, name, group, summary, progress);
    if (written) {
        ++batch_written;
    } else {
        ++batch_failed;
        ReportResult(progress, BatchReport::Kind::kFailed, name + ": " + reason, group);
    }

    // Drops the group just handled from the front, whether or not it was written. min covers a
    // last group shorter than per_group. Example: 7 photos left and per_group 3 leave 4, and the
    // status shows 4.
    const std::size_t used = std::min(photo_list.size(), std::size_t(settings.per_group));
    photo_list.erase(photo_list.begin(), photo_list.begin() + std::ptrdiff_t(used));
    owner.Beep();
    const auto left = std::int32_t(photo_list.size());
    ReportStatus(progress, left > 0 ? FormatCounts(LoadResString(IDS_BATCH_STEP_DONE), {left})
                                    : FinalBatchStatus(*strings, batch_written, batch_failed));
    return written;
}

// Ends by re-reading the photos and zeroing the counts, so the next step begins a fresh run.
bool CProject::EndBatch(const BatchSettings& settings, const BatchProgress& progress) {
    if (!ValidateBatch(settings))
        return false;
    StartSemiAutoBatch(settings);
    ReportStatus(progress, LoadResString(IDS_BATCH_ENDED));
    return true;
}
