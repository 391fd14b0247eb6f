/*
 * Runs a batch step by step. Start validates the settings, collects the photos and plans the
 * groups. Each Step then composes one group and reports the photos done so far. Finish or Cancel
 * empties the placeholders and reports the end. Start must succeed before Step does anything, and
 * summary_ gathers the outcome of every step for Finish's final status.
 */
#include "output/batch_auto_run.h"

#include <algorithm>

#include "output/batch_group.h"
#include "output/batch_photos.h"
#include "output/batch_status.h"

BatchAutoRun::BatchAutoRun(CProject& project, BatchSettings settings, BatchProgress progress,
                           BatchContext context)
    : project_(project),
      settings_(std::move(settings)),
      progress_(std::move(progress)),
      context_(context) {}

bool BatchAutoRun::Start() {
    if (!project_.ValidateBatch(settings_))
        return false;
    summary_.validated = true;
    ReportStatus(progress_, project_.LoadResString(IDS_BATCH_START));
    CollectBatchPhotos(settings_.source, photos_);
    summary_.photos = std::int32_t(photos_.size());
    groups_ = PlanBatchGroups(photos_, settings_.per_group, settings_.prefix);
    return true;
}

bool BatchAutoRun::Step() {
    // next_ is advanced before the group is composed, so a group is never composed twice, and Step
    // gives false for good once the list is used up.
    if (next_ >= groups_.size())
        return false;
    const BatchGroup& group = groups_[next_++];
    ComposeBatchGroup(project_, context_, photos_, group, settings_, summary_, progress_);
    project_.owner.Invalidate(false);
    // The photos done are counted up to the end of this group, capped at the photo count: with 10
    // photos and 4 per group, the third group (first 8) gives min(12, 10) = 10.
    const auto done =
        std::int32_t(std::min(group.first + std::size_t(settings_.per_group), photos_.size()));
    ReportStatus(progress_,
                 FormatCounts(project_.LoadResString(IDS_BATCH_PROGRESS), {summary_.photos, done}),
                 summary_.photos, done);
    return true;
}

void BatchAutoRun::Finish() {
    project_.ClearBatchPlaceholders();
    project_.owner.Invalidate(false);
    project_.owner.Beep();
    ReportStatus(
        progress_,
        FinalBatchStatus(*project_.strings, summary_.results, std::int32_t(summary_.failed.size())),
        summary_.photos, summary_.photos);
}

void BatchAutoRun::Cancel() {
    project_.ClearBatchPlaceholders();
    project_.owner.Invalidate(false);
    ReportStatus(progress_, project_.LoadResString(IDS_BATCH_ENDED));
}
