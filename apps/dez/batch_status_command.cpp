/*
 * Reports whether a batch destination holds a finished run. RunBatchStatus takes exactly one
 * destination plus an optional --json flag, gets a BatchCheck from CheckBatchDestination, and
 * passes it to either the JSON or the text printer. Both printers read the same fields: the
 * missing, failed and damaged group lists go through one shared helper in each form, and the
 * problems, counts and Complete() fill the rest. The exit status requires both a successful flush
 * of standard output and a complete run.
 */
#include "batch_status_command.h"

#include <cstdio>

#include "arguments.h"
#include "batch/batch_check.h"
#include "json_writer.h"

namespace {

// Writes key followed by an array with one object per group. group, shard and name are always
// present, but why appears only when non-empty, so readers must treat it as optional. An empty
// list still writes the key with an empty array.
void WriteGroups(JsonWriter& json, std::string_view key, const std::vector<BatchCheckGroup>& list) {
    json.Key(key);
    json.BeginArray(false);
    for (const BatchCheckGroup& entry : list) {
        json.BeginObject();
        json.Key("group");
        json.Int(entry.group);
        json.Key("shard");
        json.Int(entry.shard);
        json.Key("name");
        json.String(entry.name);
        if (!entry.why.empty()) {
            json.Key("why");
            json.String(entry.why);
        }
        json.EndObject();
    }
    json.EndArray();
}

// Prints one JSON object and a newline on standard output. The six integer counts are written by
// the loop between run and the three group arrays.
void PrintJson(const std::string& destination, const BatchCheck& check) {
    JsonWriter json;
    json.BeginObject();
    json.Key("destination");
    json.String(destination);
    json.Key("complete");
    json.Bool(check.Complete());
    json.Key("manifests");
    json.BeginArray(true);
    for (const std::string& name : check.manifests)
        json.String(name);
    json.EndArray();
    json.Key("run");
    json.String(check.run);
    // The sizes are cast to std::int32_t so that every element of the braced list converts to the
    // pair type deduced from the first element.
    for (const auto& [key, value] : {std::pair{"groups", check.groups},
                                     {"shards", check.shards},
                                     {"done", check.done},
                                     {"missing_count", std::int32_t(check.missing.size())},
                                     {"failed_count", std::int32_t(check.failed.size())},
                                     {"damaged_count", std::int32_t(check.damaged.size())}}) {
        json.Key(key);
        json.Int(value);
    }
    WriteGroups(json, "missing", check.missing);
    WriteGroups(json, "failed", check.failed);
    WriteGroups(json, "damaged", check.damaged);
    json.Key("problems");
    json.BeginArray(false);
    for (const std::string& problem : check.problems)
        json.String(problem);
    json.EndArray();
    json.EndObject();
    std::printf("%s\n", json.text().c_str());
}

// Prints one line per group. For example, group 3 named a in shard 2 of 4 with why x gives
// "missing: group 3 a (shard 2 of 4): x". The space before the name and the ": " before why are
// dropped when those strings are empty.
void PrintGroups(const char* what, const std::vector<BatchCheckGroup>& list, std::int32_t shards) {
    for (const BatchCheckGroup& entry : list)
        std::printf("%s: group %d%s%s (shard %d of %d)%s%s\n", what, entry.group,
                    entry.name.empty() ? "" : " ", entry.name.c_str(), entry.shard, shards,
                    entry.why.empty() ? "" : ": ", entry.why.c_str());
}

// Problems come first, then the group lines, and the summary line is always last. "manifest" and
// "shard" lose their s only for a count of exactly 1; "groups" is always plural.
void PrintText(const std::string& destination, const BatchCheck& check) {
    for (const std::string& problem : check.problems)
        std::printf("problem: %s\n", problem.c_str());
    PrintGroups("missing", check.missing, check.shards);
    PrintGroups("failed", check.failed, check.shards);
    PrintGroups("damaged", check.damaged, check.shards);
    std::printf(
        "%s: %zu manifest%s, %d groups in %d shard%s: %d done, %zu missing, %zu failed, "
        "%zu damaged; %s\n",
        destination.c_str(), check.manifests.size(), check.manifests.size() == 1 ? "" : "s",
        check.groups, check.shards, check.shards == 1 ? "" : "s", check.done, check.missing.size(),
        check.failed.size(), check.damaged.size(), check.Complete() ? "complete" : "not complete");
}

}  // namespace

int RunBatchStatus(const std::vector<std::string>& words) {
    const Arguments args(words, {}, {"--json"});
    args.ExpectPositional(1, 1, kBatchStatusUsage);
    const std::string& destination = args.positional()[0];
    const BatchCheck check = CheckBatchDestination(destination);
    if (args.Flag("--json"))
        PrintJson(destination, check);
    else
        PrintText(destination, check);
    // Evaluates as (flush ok && complete) ? 0 : 1, so a failed write also exits 1 even when the
    // run is complete.
    return std::fflush(stdout) == 0 && check.Complete() ? 0 : 1;
}
