// A batch run spread over several workers, each composing whole groups on a project of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/project.h"
#include "output/batch_plan.h"

// One worker's project, with whatever it needs to live (its owner above all).
class BatchWorker {
public:
    virtual ~BatchWorker() = default;
    virtual CProject& Project() = 0;
};
// Opens the template for one more worker; null with the reason when it cannot.
using BatchWorkerFactory = std::function<std::unique_ptr<BatchWorker>(std::string& reason)>;

// Told of each group as soon as its result is written or has failed, with that group's own
// summary and the worker's project, which still holds the group's photos as they were drawn;
// called from the worker that composed it.
using BatchGroupDone =
    std::function<void(const BatchGroup& group, const BatchSummary& outcome, CProject& project)>;

// Composes and writes `groups` of the run over `photos` on up to `jobs` workers. Workers are
// made one after another before any starts, then take the next group as they finish one.
// Every group starts the noise sequence from its own seed (BatchNoiseSeed), so each result is
// the same byte for byte whatever the number of workers. Results are written as `context`
// says; with several workers, their pictures are decoded ahead. Reports the progress status
// after each group (photos of finished groups against photos of all `groups`); the summary
// lists renamed and failed results in group order. No worker at all fails the whole run.
BatchSummary RunBatchJobs(const std::vector<std::string>& photos,
                          const std::vector<BatchGroup>& groups, const BatchSettings& settings,
                          const BatchContext& context, int jobs,
                          const BatchWorkerFactory& make_worker, const BatchProgress& progress,
                          const BatchGroupDone& group_done = {});
