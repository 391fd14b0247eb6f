// Whether a batch run is complete: the manifests of all its shards in the destination folder,
// read together and checked against the files there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BatchCheckGroup {
    std::int32_t group = 0;  // index in the whole run, from 0
    std::int32_t shard = 0;  // the shard it belongs to, 1..shards
    std::string name;        // the result's name; empty when no record names it
    std::string why;         // for a failed or damaged group, what is wrong
};

struct BatchCheck {
    std::vector<std::string> manifests;  // file names, sorted
    std::string run;                     // the run's fingerprint
    std::int32_t groups = 0;             // groups of the whole run
    std::int32_t shards = 0;
    std::int32_t done = 0;  // groups recorded as written whose files all match their record
    std::vector<BatchCheckGroup> missing;  // groups no manifest records
    std::vector<BatchCheckGroup> failed;   // groups whose last record is a failure
    std::vector<BatchCheckGroup> damaged;  // groups whose files are missing or changed since
    std::vector<std::string> problems;     // anything else that keeps the check from passing

    bool Complete() const {
        return problems.empty() && missing.empty() && failed.empty() && damaged.empty();
    }
};

// Reads every dez-manifest-I-of-N.jsonl in `destination`. A group counts as done when a
// manifest's last record of it says it was written and every file it lists is there with its
// recorded size and SHA-256. No manifest at all, one that cannot be read, a complete line that
// is no record, and manifests of different runs are problems.
BatchCheck CheckBatchDestination(const std::string& destination);
