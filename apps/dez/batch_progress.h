// How `dez batch` shows its progress on standard error: a bar redrawn in place on a terminal,
// otherwise one plain line per finished group. Lines about single results (renamed, failed,
// written without a photo) are printed on lines of their own in both cases. In JSON mode every
// line is one JSON object and no bar is drawn:
//   {"progress": "3/10"}
//   {"note": "result renamed", "message": TEXT}
//   {"error": "result not written", "message": TEXT}
//   {"warning": "photo not placed", "file": PHOTO, "message": TEXT}
#pragma once

#include <cstdio>

#include "model/batch_types.h"

class BatchProgressPrinter {
public:
    BatchProgressPrinter(std::FILE* out, bool terminal, bool json = false)
        : out_(out), terminal_(terminal && !json), json_(json) {}
    void Report(const BatchReport& report);
    // Ends the bar's line.
    void Finish();

private:
    void DrawBar(std::int32_t done, std::int32_t total);
    void ClearBar();
    void PrintLine(const BatchReport& report);

    std::FILE* out_;
    bool terminal_;
    bool json_;
    bool bar_shown_ = false;
    std::int32_t done_ = 0;
    std::int32_t total_ = 0;
};
