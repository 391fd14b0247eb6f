/*
 * Turns --shard text, or a scheduler's environment variables when the text is "auto", into a shard
 * index counted from 1 and a shard count. ChooseBatchShard parses "I/N" itself or hands "auto" to
 * Automatic. Automatic tries Slurm's array variables first, then the index-only variables of other
 * schedulers, which need --shards for the count. Every failure comes back as a BatchShardChoice
 * whose error text names the variable or option at fault.
 */
#include "batch_shard.h"

#include <charconv>

namespace {

// Caps the task count, which also keeps every index and count within the int32 casts below.
constexpr std::int64_t kMaxShards = 1000000;

// Accepts only a non-negative decimal; empty text, a sign, spaces or trailing characters give
// nullopt.
std::optional<std::int64_t> ParseCount(std::string_view text) {
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// Reads the variable `name` as a number from 0; `present` tells whether it was set at all.
struct Variable {
    const char* name;
    bool present = false;
    std::int64_t value = 0;
};

// The shard keeps its defaults, and callers go by `error` being non-empty.
BatchShardChoice Error(std::string text) {
    return {{}, std::move(text)};
}

std::string ReadVariable(Variable& variable, const EnvironmentLookup& environment) {
    const char* text = environment(variable.name);
    // An empty value counts as unset, just as a null one does.
    if (!text || !*text)
        return {};
    const auto value = ParseCount(text);
    if (!value)
        return std::string(variable.name) + " must be a number from 0, not '" + text + "'";
    variable.present = true;
    variable.value = *value;
    return {};
}

BatchShardChoice FromSlurm(const EnvironmentLookup& environment,
                           std::optional<std::int32_t> shards) {
    Variable id{"SLURM_ARRAY_TASK_ID"}, count{"SLURM_ARRAY_TASK_COUNT"},
        min{"SLURM_ARRAY_TASK_MIN"}, max{"SLURM_ARRAY_TASK_MAX"}, step{"SLURM_ARRAY_TASK_STEP"};
    for (Variable* variable : {&id, &count, &min, &max, &step})
        if (std::string error = ReadVariable(*variable, environment); !error.empty())
            return Error(error);
    const std::int64_t first = min.present ? min.value : 0;
    const std::int64_t stride = step.present ? step.value : 1;
    if (stride < 1)
        return Error("SLURM_ARRAY_TASK_STEP must be at least 1");
    if (!count.present && !max.present)
        return Error("SLURM_ARRAY_TASK_ID needs SLURM_ARRAY_TASK_COUNT or SLURM_ARRAY_TASK_MAX");
    if (max.present && max.value < first)
        return Error("SLURM_ARRAY_TASK_MAX is below SLURM_ARRAY_TASK_MIN");
    // The number of tasks in the array. With MAX it is (MAX - MIN) / STEP + 1, so MIN 1, MAX 13
    // and STEP 4 give 4 tasks (ids 1, 5, 9 and 13); without MAX it is COUNT.
    const std::int64_t span = max.present ? (max.value - first) / stride + 1 : count.value;
    // A COUNT that disagrees means the ids are not one evenly spaced range: --array=1,3,7 gives
    // MIN 1 and MAX 7, so 7 computed tasks against COUNT 3.
    if (count.present && count.value != span)
        return Error(
            "the array's task ids are not one evenly spaced range (SLURM_ARRAY_TASK_COUNT " +
            std::to_string(count.value) + ", MIN " + std::to_string(first) + ", MAX " +
            std::to_string(max.value) + "): submit it with --array=A-B or A-B:S");
    if (span < 1 || span > kMaxShards)
        return Error("the array must have from 1 to " + std::to_string(kMaxShards) + " tasks");
    // The id must lie on the range's grid. In the example above, id 13 gives (13 - 1) / 4 = 3,
    // which is shard 4 of 4; id 6 is refused because 5 is not a multiple of 4.
    if (id.value < first || (id.value - first) % stride != 0 || (id.value - first) / stride >= span)
        return Error("SLURM_ARRAY_TASK_ID " + std::to_string(id.value) +
                     " is not one of the array's " + std::to_string(span) + " tasks from " +
                     std::to_string(first) +
                     (min.present ? "" : " (SLURM_ARRAY_TASK_MIN is not set)"));
    if (shards && *shards != span)
        return Error("--shards " + std::to_string(*shards) + " disagrees with the Slurm array's " +
                     std::to_string(span) + " tasks");
    return {{std::int32_t((id.value - first) / stride + 1), std::int32_t(span)}, {}};
}

// A scheduler that gives the task's index from 0 only; the count comes from --shards.
BatchShardChoice FromIndex(const Variable& index, std::optional<std::int32_t> shards) {
    // These schedulers count from 0, so index 2 with --shards 3 becomes shard 3 of 3.
    if (!shards)
        return Error(std::string(index.name) + " gives this task's index only: add --shards N " +
                     "(the number of tasks)");
    if (index.value >= *shards)
        return Error(std::string(index.name) + " " + std::to_string(index.value) +
                     " is not below --shards " + std::to_string(*shards));
    return {{std::int32_t(index.value + 1), *shards}, {}};
}

BatchShardChoice Automatic(std::optional<std::int32_t> shards,
                           const EnvironmentLookup& environment) {
    Variable slurm{"SLURM_ARRAY_TASK_ID"};
    if (std::string error = ReadVariable(slurm, environment); !error.empty())
        return Error(error);
    // Slurm wins whenever its id is set, whatever else is in the environment.
    if (slurm.present)
        return FromSlurm(environment, shards);
    for (const char* name : {"JOB_COMPLETION_INDEX", "AWS_BATCH_JOB_ARRAY_INDEX"}) {
        Variable index{name};
        if (std::string error = ReadVariable(index, environment); !error.empty())
            return Error(error);
        if (index.present)
            return FromIndex(index, shards);
    }
    return Error(
        "--shard auto needs SLURM_ARRAY_TASK_ID, JOB_COMPLETION_INDEX or "
        "AWS_BATCH_JOB_ARRAY_INDEX in the environment, and none is set");
}

}  // namespace

BatchShardChoice ChooseBatchShard(std::string_view text, std::optional<std::int32_t> shards,
                                  const EnvironmentLookup& environment) {
    if (text == "auto")
        return Automatic(shards, environment);
    // --shards only supplies the task count for schedulers that do not give one.
    if (shards)
        return Error("--shards is taken only with --shard auto");
    const auto slash = text.find('/');
    const auto count = ParseCount(text.substr(slash == std::string_view::npos ? 0 : slash + 1));
    const auto index = ParseCount(text.substr(0, slash));
    // "2/5" gives shard 2 of 5. Text without '/', an index of 0, an index above the count, or a
    // count of 0 or above kMaxShards is refused.
    if (slash == std::string_view::npos || !count || !index || *count < 1 || *count > kMaxShards ||
        *index < 1 || *index > *count)
        return Error("--shard must be I/N with 1 <= I <= N <= " + std::to_string(kMaxShards) +
                     ", or auto; not '" + std::string(text) + "'");
    return {{std::int32_t(*index), std::int32_t(*count)}, {}};
}
