// How `dez batch` shows its progress on standard error: a bar redrawn in place on a terminal,
// otherwise one plain line per finished group. Lines about single results (renamed, failed)
// are printed on lines of their own in both cases.
#pragma once

#include <cstdio>

#include "model/batch_types.h"

class BatchProgressPrinter {
public:
    BatchProgressPrinter(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}
    void Report(const BatchReport& report);
    // Ends the bar's line.
    void Finish();

private:
    void DrawBar(std::int32_t done, std::int32_t total);
    void ClearBar();

    std::FILE* out_;
    bool terminal_;
    bool bar_shown_ = false;
    std::int32_t done_ = 0;
    std::int32_t total_ = 0;
};
