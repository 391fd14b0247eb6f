/*
 * Lists the manifests in a destination folder and reads each one, keeping only the last record of
 * each group per manifest. It also notes which manifests belong to which run fingerprint. It then
 * takes the run that most manifests belong to and sorts each of its groups into done, damaged,
 * failed or missing by checking the recorded outputs. Problems are collected as it goes; the check
 * stops early only when no manifest is listed or none records a result.
 */
#include "output/batch_check.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "output/batch_manifest.h"
#include "output/batch_outputs.h"
#include "output/batch_result.h"

namespace {

namespace fs = std::filesystem;

// An error while iterating ends the listing with the names seen so far; only a folder that cannot
// be opened, or one with no manifest, sets `problem`.
std::vector<std::string> ManifestNames(const std::string& destination, std::string& problem) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(destination, ec);
    if (ec) {
        problem = "cannot read the folder " + destination + ": " + ec.message();
        return names;
    }
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsBatchManifestName(name))
            names.push_back(std::move(name));
    }
    // Sorting makes the order independent of the directory listing, so the first manifest of a
    // run, named in the problems, is always the same one.
    std::sort(names.begin(), names.end());
    if (names.empty())
        problem = "no manifest (dez-manifest-I-of-N.jsonl) in " + destination;
    return names;
}

}  // namespace

BatchCheck CheckBatchDestination(const std::string& destination) {
    BatchCheck check;
    std::string problem;
    check.manifests = ManifestNames(destination, problem);
    if (!problem.empty()) {
        check.problems.push_back(problem);
        return check;
    }

    // The last record of each group in each manifest, and the manifests of each run.
    std::map<std::int32_t, std::vector<ManifestRecord>> latest;
    std::map<std::string, std::vector<std::string>> runs;
    for (const std::string& name : check.manifests) {
        std::string reason;
        auto contents = ReadBatchManifest(WithSeparator(destination) + name, reason);
        if (!contents) {
            check.problems.push_back(reason);
            continue;
        }
        for (const std::size_t line : contents->bad_lines)
            check.problems.push_back(name + " line " + std::to_string(line) +
                                     " is not a record of a result");
        // A later record of the same group in this manifest replaces the earlier one, so only its
        // last record counts.
        std::map<std::int32_t, ManifestRecord> own;
        for (ManifestRecord& record : contents->records) {
            auto& names = runs[record.run];
            // A manifest's records are read together, so comparing with the last name is enough to
            // list each manifest once per run.
            if (names.empty() || names.back() != name)
                names.push_back(name);
            own[record.group] = std::move(record);
        }
        for (auto& [group, record] : own)
            latest[group].push_back(std::move(record));
    }
    if (runs.empty()) {
        check.problems.push_back("the manifests record no result yet");
        return check;
    }
    // The run most manifests belong to is checked; the others are reported.
    const auto chosen = std::max_element(
        runs.begin(), runs.end(),
        [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    check.run = chosen->first;
    for (const auto& [run, names] : runs)
        if (run != check.run)
            for (const std::string& name : names)
                check.problems.push_back(name +
                                         " records another run (other template, options "
                                         "or photos) than " +
                                         chosen->second.front());

    for (const auto& [group, records] : latest)
        for (const ManifestRecord& record : records)
            if (record.run == check.run) {
                check.groups = std::max(check.groups, record.groups);
                check.shards = std::max(check.shards, record.shards);
            }
    for (std::int32_t g = 0; g < check.groups; ++g) {
        // Groups cycle through the shards: with 3 shards, groups 0, 1, 2, 3 fall in shards 1, 2,
        // 3, 1.
        BatchCheckGroup entry{g, g % check.shards + 1, {}, {}};
        const ManifestRecord* failed = nullptr;
        std::string damage;
        bool done = false;
        // Any record of the chosen run whose outputs pass ends the search; a failure record is
        // only kept as a fallback, and later damage replaces earlier damage.
        if (const auto found = latest.find(g); found != latest.end())
            for (const ManifestRecord& record : found->second) {
                if (record.run != check.run)
                    continue;
                entry.name = record.name;
                if (!record.failed.empty()) {
                    failed = &record;
                    continue;
                }
                damage = CheckOutputs(destination, record);
                done = damage.empty();
                if (done)
                    break;
            }
        // Damage outranks a recorded failure: a written record with changed files in one manifest
        // and a failure in another make the group damaged.
        if (done) {
            ++check.done;
        } else if (!damage.empty()) {
            entry.why = damage;
            check.damaged.push_back(entry);
        } else if (failed) {
            entry.why = failed->failed;
            check.failed.push_back(entry);
        } else {
            check.missing.push_back(entry);
        }
    }
    return check;
}
