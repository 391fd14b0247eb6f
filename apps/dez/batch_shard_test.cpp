/*
 * Checks ChooseBatchShard against a table of cases. Each case gives the --shard text, an optional
 * --shards, a pretend environment, and either the expected shard or a part of the expected error.
 * The lookup passed in reads only the case's map, so the real environment never affects the
 * result.
 */
#include "batch_shard.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Case {
    std::string text;
    std::optional<std::int32_t> shards;
    std::map<std::string, std::string> environment;
    BatchShard expected;  // when `error` is empty
    std::string error;    // a part of the expected error
};

TEST(BatchShard, FromTheArgumentOrTheScheduler) {
    // The stepped Slurm case traces as (13 - 1) / 4 + 1 = 4 tasks, with id 13 at (13 - 1) / 4 + 1
    // = 4, and --shards 4 agrees. The case with an empty JOB_COMPLETION_INDEX falls through to
    // AWS_BATCH_JOB_ARRAY_INDEX 0, giving shard 1 of 3. The first case shows that explicit I/N
    // text ignores scheduler variables.
    const Case cases[] = {
        {"2/5", {}, {{"SLURM_ARRAY_TASK_ID", "0"}}, {2, 5}, ""},
        {"auto", {}, {{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_COUNT", "4"}}, {1, 4}, ""},
        {"auto",
         {},
         {{"SLURM_ARRAY_TASK_ID", "4"},
          {"SLURM_ARRAY_TASK_MIN", "1"},
          {"SLURM_ARRAY_TASK_MAX", "4"}},
         {4, 4},
         ""},
        {"auto",
         4,
         {{"SLURM_ARRAY_TASK_ID", "13"},
          {"SLURM_ARRAY_TASK_MIN", "1"},
          {"SLURM_ARRAY_TASK_MAX", "13"},
          {"SLURM_ARRAY_TASK_STEP", "4"},
          {"SLURM_ARRAY_TASK_COUNT", "4"}},
         {4, 4},
         ""},
        // Slurm comes first; the other schedulers give the index and --shards the count.
        {"auto",
         {},
         {{"SLURM_ARRAY_TASK_ID", "1"},
          {"SLURM_ARRAY_TASK_COUNT", "2"},
          {"JOB_COMPLETION_INDEX", "0"}},
         {2, 2},
         ""},
        {"auto", 3, {{"JOB_COMPLETION_INDEX", "2"}}, {3, 3}, ""},
        {"auto", 3, {{"JOB_COMPLETION_INDEX", ""}, {"AWS_BATCH_JOB_ARRAY_INDEX", "0"}}, {1, 3}, ""},

        {"auto", {}, {}, {}, "none is set"},
        {"auto", 3, {{"SLURM_ARRAY_TASK_ID", ""}}, {}, "none is set"},
        {"auto", {}, {{"JOB_COMPLETION_INDEX", "0"}}, {}, "add --shards N"},
        {"auto", 3, {{"AWS_BATCH_JOB_ARRAY_INDEX", "3"}}, {}, "not below --shards 3"},
        {"auto", 3, {{"AWS_BATCH_JOB_ARRAY_INDEX", "-1"}}, {}, "must be a number from 0"},
        {"auto", {}, {{"SLURM_ARRAY_TASK_ID", "x"}}, {}, "SLURM_ARRAY_TASK_ID must be a number"},
        {"auto", {}, {{"SLURM_ARRAY_TASK_ID", "0"}}, {}, "needs SLURM_ARRAY_TASK_COUNT"},
        // Ids 1..4 without the array's first id: task 4 is not in an array counted from 0.
        {"auto",
         {},
         {{"SLURM_ARRAY_TASK_ID", "4"}, {"SLURM_ARRAY_TASK_COUNT", "4"}},
         {},
         "MIN is not set"},
        // --array=1,3,7 cannot be numbered without gaps.
        {"auto",
         {},
         {{"SLURM_ARRAY_TASK_ID", "3"},
          {"SLURM_ARRAY_TASK_MIN", "1"},
          {"SLURM_ARRAY_TASK_MAX", "7"},
          {"SLURM_ARRAY_TASK_COUNT", "3"}},
         {},
         "not one evenly spaced range"},
        {"auto",
         5,
         {{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_COUNT", "4"}},
         {},
         "disagrees with the Slurm array's 4 tasks"},
        {"1/2", 2, {}, {}, "only with --shard auto"},
        {"3/2", {}, {}, {}, "--shard must be I/N"},
        {"0/2", {}, {}, {}, "--shard must be I/N"},
        {"2", {}, {}, {}, "--shard must be I/N"},
        {"1/0", {}, {}, {}, "--shard must be I/N"},
    };
    for (const Case& c : cases) {
        // The trace names the case's text and variables, so a failure shows which row it came
        // from.
        std::string trace = c.text;
        for (const auto& [name, value] : c.environment)
            trace += " " + name + "=" + value;
        SCOPED_TRACE(trace);
        const BatchShardChoice choice =
            ChooseBatchShard(c.text, c.shards, [&](const char* name) -> const char* {
                const auto found = c.environment.find(name);
                // The returned pointer stays valid during the call because the case's map outlives
                // it; a name not in the map reads as unset.
                return found == c.environment.end() ? nullptr : found->second.c_str();
            });
        // An empty error fragment means the case expects a shard.
        if (c.error.empty()) {
            EXPECT_EQ(choice.error, "");
            EXPECT_EQ(choice.shard.index, c.expected.index);
            EXPECT_EQ(choice.shard.count, c.expected.count);
        } else {
            // Errors are matched by substring only, and the shard is not checked.
            EXPECT_NE(choice.error.find(c.error), std::string::npos) << choice.error;
        }
    }
}

}  // namespace
