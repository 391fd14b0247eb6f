// The fully automatic batch run taken one group at a time, so that the batch window can let the
// event loop turn between groups and stop a run between two results.
#pragma once

#include <vector>

#include "model/project.h"
#include "output/batch_plan.h"

class BatchAutoRun {
public:
    BatchAutoRun(CProject& project, BatchSettings settings, BatchProgress progress,
                 BatchContext context = {});

    // Runs the checks (the first failure is shown in a message box), reports the start and
    // collects the photos. False when a check failed: nothing runs.
    bool Start();
    // Composes and writes the next group and reports the progress; false when none was left.
    bool Step();
    // After the last group: empties the placeholders, beeps and reports the end of the run.
    void Finish();
    // Stops between two groups: the placeholders are emptied and the run reports that it
    // ended. Every result written so far is complete; nothing else is written.
    void Cancel();

private:
    CProject& project_;
    BatchSettings settings_;
    BatchProgress progress_;
    BatchContext context_;
    std::vector<std::string> photos_;
    std::vector<BatchGroup> groups_;
    std::size_t next_ = 0;
    BatchSummary summary_;
};
