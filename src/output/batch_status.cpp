/*
 * Builds the status texts of a batch run and hands reports to the progress callback. FormatCounts
 * fills "%d" markers in order. ReportStatus and ReportResult do nothing when no callback is set,
 * and FinalBatchStatus picks its text by whether any result failed.
 */
#include "output/batch_status.h"

std::string FormatCounts(const std::string& text, std::initializer_list<std::int64_t> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Once the values run out, a further "%d" is copied as it stands: "%d of %d" with {3}
        // gives "3 of %d".
        if (text.compare(i, 2, "%d") == 0 && next != values.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ReportStatus(const BatchProgress& progress, std::string text, std::int32_t total,
                  std::int32_t done) {
    if (!progress)
        return;
    BatchReport report;
    report.text = std::move(text);
    report.total = total;
    report.done = done;
    progress(report);
}

void ReportResult(const BatchProgress& progress, BatchReport::Kind kind, std::string text,
                  std::int32_t group) {
    if (!progress)
        return;
    BatchReport report;
    report.kind = kind;
    report.text = std::move(text);
    report.group = group;
    progress(report);
}

std::string FinalBatchStatus(const StringTable& strings, std::int32_t written,
                             std::int32_t failed) {
    // Chooses the failure text when failed is above 0. Both texts get written first and failed
    // second.
    return FormatCounts(strings.Get(failed > 0 ? IDS_BATCH_FAILED_COUNTS : IDS_BATCH_DONE_COUNTS),
                        {written, failed});
}
