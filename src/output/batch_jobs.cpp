/*
 * Spreads a batch run over workers that pull work units from one shared atomic counter: an
 * optional border decode, the photo decodes of each group, and the drawing of each group. All
 * workers are made up front. With more than one, a shared prefetch object is planned from the
 * first worker's project and placed in the context the groups are composed with. Each group writes
 * into its own summary slot, and reports go through a mutex. The slots are merged in group order
 * after every thread has joined.
 */
#include "output/batch_jobs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "output/batch_group.h"
#include "output/batch_heap.h"
#include "output/batch_prefetch.h"
#include "output/batch_status.h"

namespace {

// The photos in a group: per_group, or fewer for the last one; with 10 photos and 4 per group, the
// group starting at 8 holds 2.
std::int32_t GroupSize(const BatchGroup& group, std::size_t photo_count, std::int32_t per_group) {
    return std::int32_t(std::min(std::size_t(per_group), photo_count - group.first));
}

}  // namespace

BatchSummary RunBatchJobs(const std::vector<std::string>& photos,
                          const std::vector<BatchGroup>& groups, const BatchSettings& settings,
                          const BatchContext& context, int jobs,
                          const BatchWorkerFactory& make_worker, const BatchProgress& progress,
                          const BatchGroupDone& group_done) {
    BatchSummary summary;
    summary.validated = true;
    summary.photos = std::int32_t(photos.size());
    std::int32_t total = 0;
    for (const BatchGroup& group : groups)
        total += GroupSize(group, photos.size(), settings.per_group);

    std::vector<std::unique_ptr<BatchWorker>> workers;
    // jobs, at least 1 and at most the number of groups (itself at least 1): jobs 8 with 3 groups
    // gives 3 workers.
    const std::size_t wanted = std::clamp<std::size_t>(std::size_t(std::max(jobs, 1)), 1,
                                                       std::max<std::size_t>(groups.size(), 1));
    std::string reason;
    // A worker that cannot be made stops the making; the run goes on with those made so far and
    // fails only when there is none.
    while (workers.size() < wanted) {
        auto worker = make_worker(reason);
        if (!worker)
            break;
        workers.push_back(std::move(worker));
    }
    if (workers.empty()) {
        summary.failed.push_back("cannot open the template: " + reason);
        ReportResult(progress, BatchReport::Kind::kFailed, summary.failed.back(), 0);
        return summary;
    }

    // With several workers, the border picture is decoded once for all of them, and the photos
    // of each group as units of their own ahead of the group's drawing, so that idle workers
    // share the decoding of the last groups.
    std::unique_ptr<BatchPhotoPrefetch> prefetch;
    BatchContext run_context = context;
    if (workers.size() > 1) {
        const CProject& first = workers[0]->Project();
        std::vector<std::vector<PhotoDecode>> plan;
        for (const BatchGroup& group : groups)
            plan.push_back(PlanPhotoDecodes(first, photos, group, settings));
        prefetch = std::make_unique<BatchPhotoPrefetch>(std::move(plan),
                                                        PlanBorderDecode(first, settings));
        run_context.export_context.pictures = prefetch.get();
    }
    struct Unit {
        enum class Kind { kBorder, kPhoto, kDraw };
        Kind kind;
        std::size_t group = 0;
        std::size_t decode = 0;
    };
    // A group is drawn after the photos of the next group are handed out: a worker taking a
    // drawing then rarely waits for its photos, and the last two groups are drawn side by side.
    std::vector<Unit> units;
    if (prefetch && prefetch->HasBorder())
        units.push_back({Unit::Kind::kBorder});
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t d = 0; prefetch && d < prefetch->DecodeCount(g); ++d)
            units.push_back({Unit::Kind::kPhoto, g, d});
        // Drawing g - 1 after the photos of g gives, for groups 0, 1, 2: photos 0, photos 1, draw
        // 0, photos 2, draw 1, draw 2.
        if (g > 0)
            units.push_back({Unit::Kind::kDraw, g - 1});
    }
    if (!groups.empty())
        units.push_back({Unit::Kind::kDraw, groups.size() - 1});

    std::vector<BatchSummary> per_group(groups.size());
    std::atomic<std::size_t> next{0};
    std::mutex report_mutex;
    std::int32_t done = 0;
    const BatchProgress locked = [&](const BatchReport& report) {
        std::lock_guard lock(report_mutex);
        if (progress)
            progress(report);
    };
    const auto work = [&](CProject& project) {
        // Each unit index comes from one increment of `next`, so exactly one worker takes each
        // unit; a worker stops once the counter passes the end.
        for (std::size_t u = next++; u < units.size(); u = next++) {
            const std::size_t g = units[u].group;
            if (units[u].kind == Unit::Kind::kBorder) {
                prefetch->DecodeBorder();
                continue;
            }
            if (units[u].kind == Unit::Kind::kPhoto) {
                prefetch->Decode(g, units[u].decode);
                continue;
            }
            // Each group has its own per_group slot, so workers compose at once without sharing a
            // summary; only reports go through the locked callback.
            ComposeBatchGroup(project, run_context, photos, groups[g], settings, per_group[g],
                              locked);
            if (prefetch)
                prefetch->Forget(g);
            if (group_done)
                group_done(groups[g], per_group[g], project);
            TrimBatchHeap();
            // The lock guards `done` and keeps this status report from interleaving with the other
            // reports.
            std::lock_guard lock(report_mutex);
            done += GroupSize(groups[g], photos.size(), settings.per_group);
            ReportStatus(progress,
                         FormatCounts(project.LoadResString(IDS_BATCH_PROGRESS), {total, done}),
                         total, done);
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers.size(); ++w)
        threads.emplace_back(work, std::ref(workers[w]->Project()));
    work(workers[0]->Project());
    for (std::thread& thread : threads)
        thread.join();

    // Merging after the join, in per_group order, keeps the lists in group order whichever worker
    // finished first.
    for (const BatchSummary& part : per_group) {
        summary.results += part.results;
        summary.renamed.insert(summary.renamed.end(), part.renamed.begin(), part.renamed.end());
        summary.failed.insert(summary.failed.end(), part.failed.begin(), part.failed.end());
        summary.missing.insert(summary.missing.end(), part.missing.begin(), part.missing.end());
        summary.incomplete += part.incomplete;
    }
    return summary;
}
