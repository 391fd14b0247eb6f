// The status texts of a batch run and how they are reported.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/batch_types.h"
#include "model/string_table.h"

// `text` with each "%d" in turn replaced by the next of `values`. Only "%d" is expanded, so a
// loaded language pack cannot make a status text read beyond its arguments.
std::string FormatCounts(const std::string& text, std::initializer_list<std::int64_t> values);

// Reports a status text, with the progress counts where it has them, if anyone listens.
void ReportStatus(const BatchProgress& progress, std::string text, std::int32_t total = 0,
                  std::int32_t done = 0);

// Reports a line about the result of group number `group` (from 1), if anyone listens.
void ReportResult(const BatchProgress& progress, BatchReport::Kind kind, std::string text,
                  std::int32_t group);

// The last status of a run that wrote `written` results and failed to write `failed`: it
// says that the run ended with failures when there were any.
std::string FinalBatchStatus(const StringTable& strings, std::int32_t written,
                             std::int32_t failed);
