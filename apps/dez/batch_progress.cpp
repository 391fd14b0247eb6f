/*
 * Prints batch reports to one stream, keeping a single progress bar at the foot of a terminal.
 * Report redraws the bar for status reports. For any other report it clears the bar, prints the
 * line and redraws the bar from the last known done_ and total_. bar_shown_ records whether the
 * cursor sits on a bar line, and Finish is called after the last report to end that line.
 */
#include "batch_progress.h"

#include <string>

#include "json_writer.h"

namespace {

constexpr int kBarWidth = 30;

}  // namespace

void BatchProgressPrinter::PrintLine(const BatchReport& report) {
    if (!json_) {
        // In plain text, only missing-photo reports carry the "warning: " label.
        const char* label = report.kind == BatchReport::Kind::kMissingPhoto ? "warning: " : "";
        std::fprintf(out_, "dez batch: %s%s\n", label, report.text.c_str());
        return;
    }
    std::string line;
    switch (report.kind) {
        case BatchReport::Kind::kRenamed:
            line = JsonLine({{"note", "result renamed"}, {"message", report.text}});
            break;
        case BatchReport::Kind::kFailed:
            line = JsonLine({{"error", "result not written"}, {"message", report.text}});
            break;
        case BatchReport::Kind::kMissingPhoto:
            line = JsonLine({{"warning", "photo not placed"},
                             {"file", report.file},
                             {"message", report.text}});
            break;
        case BatchReport::Kind::kStatus:
            line = JsonLine({{"progress", std::to_string(report.done) + "/" +
                                              std::to_string(report.total)}});
            break;
    }
    std::fprintf(out_, "%s\n", line.c_str());
}

void BatchProgressPrinter::Report(const BatchReport& report) {
    if (report.kind != BatchReport::Kind::kStatus) {
        ClearBar();
        PrintLine(report);
        if (terminal_ && total_ > 0)
            DrawBar(done_, total_);
        std::fflush(out_);
        return;
    }
    // A status with no total is dropped, which also keeps DrawBar from dividing by zero.
    if (report.total <= 0)
        return;
    done_ = report.done;
    total_ = report.total;
    if (terminal_)
        DrawBar(done_, total_);
    else if (json_)
        PrintLine(report);
    else
        std::fprintf(out_, "dez batch: %d/%d photos\n", done_, total_);
    std::fflush(out_);
}

void BatchProgressPrinter::DrawBar(std::int32_t done, std::int32_t total) {
    // The 64-bit product avoids overflow; done 3 of 10 fills 3 * 30 / 10 = 9 of the 30 cells.
    const int filled = int(std::int64_t(done) * kBarWidth / total);
    // '\r' with no newline returns to the start of the line, so the next draw overwrites this one.
    std::fprintf(out_, "\r[%s%s] %d/%d photos", std::string(std::size_t(filled), '#').c_str(),
                 std::string(std::size_t(kBarWidth - filled), '.').c_str(), done, total);
    bar_shown_ = true;
}

void BatchProgressPrinter::ClearBar() {
    if (bar_shown_)
        std::fprintf(out_, "\r\033[K");
    bar_shown_ = false;
}

void BatchProgressPrinter::Finish() {
    if (bar_shown_)
        std::fprintf(out_, "\n");
    bar_shown_ = false;
    std::fflush(out_);
}
