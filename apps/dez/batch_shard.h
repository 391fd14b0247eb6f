// Which part of a batch run one task writes: `--shard I/N` given by hand, or `--shard auto`
// read from the environment a cluster scheduler gives each task of an array job.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct BatchShard {
    std::int32_t index = 1;  // 1..count
    std::int32_t count = 1;
};

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The shard of `--shard TEXT` (with `--shards N` as `shards`, when given), or the reason it
// cannot be one. TEXT is "I/N" or "auto". "auto" reads, in this order:
//   SLURM_ARRAY_TASK_ID, with SLURM_ARRAY_TASK_COUNT or SLURM_ARRAY_TASK_MAX, and
//   SLURM_ARRAY_TASK_MIN (0 when not set) and SLURM_ARRAY_TASK_STEP (1);
//   JOB_COMPLETION_INDEX (Kubernetes Indexed Jobs, from 0) with --shards N;
//   AWS_BATCH_JOB_ARRAY_INDEX (cloud batch array jobs, from 0) with --shards N.
// Empty variables count as not set. `--shards` is taken only with "auto"; with Slurm it must
// agree with the array's task count.
struct BatchShardChoice {
    BatchShard shard;
    std::string error;  // empty when `shard` holds the choice
};
BatchShardChoice ChooseBatchShard(std::string_view text, std::optional<std::int32_t> shards,
                                  const EnvironmentLookup& environment);
