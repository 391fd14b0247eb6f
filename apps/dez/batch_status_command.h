// dez batch status DST [--json]: whether a batch run, in one or many shards, is complete.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kBatchStatusUsage = "batch status DST [--json]";

// Runs the check on the words after "status"; exit status 0 only for a complete run.
int RunBatchStatus(const std::vector<std::string>& words);
