#include "batch_progress.h"

#include <string>

namespace {

constexpr int kBarWidth = 30;

}  // namespace

void BatchProgressPrinter::Report(const BatchReport& report) {
    if (report.kind != BatchReport::Kind::kStatus) {
        ClearBar();
        std::fprintf(out_, "dez batch: %s\n", report.text.c_str());
        if (terminal_ && total_ > 0)
            DrawBar(done_, total_);
        std::fflush(out_);
        return;
    }
    if (report.total <= 0)
        return;
    done_ = report.done;
    total_ = report.total;
    if (terminal_)
        DrawBar(done_, total_);
    else
        std::fprintf(out_, "dez batch: %d/%d photos\n", done_, total_);
    std::fflush(out_);
}

void BatchProgressPrinter::DrawBar(std::int32_t done, std::int32_t total) {
    const int filled = int(std::int64_t(done) * kBarWidth / total);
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
