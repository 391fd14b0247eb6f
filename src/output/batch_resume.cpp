/*
 * Fingerprints a batch run and, for one shard, decides which groups must be written again and
 * records each finished group in the shard's manifest. BatchRecorder::Start must run before
 * Record. Start opens the manifest writer and reads back the kept records. It stats the shard's
 * photos into stats_ and compares each group's latest record with the group as it is now. It then
 * removes the temporary files left for the groups still pending. Record builds a ManifestRecord
 * from the group and the photo stats Start captured, adds either the output descriptions or the
 * failure reason, and appends it through the same writer.
 */
#include "output/batch_resume.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "output/atomic_file.h"
#include "output/batch_outputs.h"
#include "output/batch_result.h"
#include "output/sha256.h"

namespace {

namespace fs = std::filesystem;

// Prefixes each part with its length and a colon so the boundaries between parts count: "ab" then
// "c" hashes as "2:ab1:c", while "a" then "bc" hashes as "1:a2:bc", so the two lists give
// different fingerprints.
void AddPart(Sha256& hash, std::string_view part) {
    hash.Add(std::to_string(part.size()) + ":");
    hash.Add(part);
}

// Removes the temporary files in `folder` and its subfolders.
void RemoveTemporariesWithin(const std::string& folder) {
    // Any iteration error ends the walk quietly, so a missing folder removes nothing. Paths are
    // collected first and removed afterwards, so the folder is not changed while the iterator
    // walks it.
    std::error_code ec;
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (FinalNameOfTemporary(it->path().filename().string()))
            found.push_back(it->path());
    for (const fs::path& path : found)
        fs::remove(path, ec);
}

}  // namespace

// Parts are hashed in a fixed order, template then options then photos in list order, so
// reordering the photo list alone gives a different fingerprint.
std::string BatchRunFingerprint(const std::string& template_bytes, const std::string& options,
                                const std::vector<std::string>& photos) {
    Sha256 hash;
    AddPart(hash, template_bytes);
    AddPart(hash, options);
    for (const std::string& photo : photos)
        AddPart(hash, photo);
    return hash.HexDigest();
}

// The manifest path is the destination folder with a separator plus this shard's manifest name.
// Settings and photos are held by reference and must outlive the recorder.
BatchRecorder::BatchRecorder(const BatchSettings& settings, const std::vector<std::string>& photos,
                             std::string run, std::int32_t groups, std::int32_t shard,
                             std::int32_t shards)
    : settings_(settings),
      photos_(photos),
      run_(std::move(run)),
      groups_(groups),
      shard_(shard),
      shards_(shards),
      path_(WithSeparator(settings.destination) + BatchManifestName(shard, shards)) {}

// A group covers per_group photos from group.first, clipped at the list's end, with per_group
// below 1 counted as 1. For example, 10 photos, per_group 3 and first 9 give end = min(10, 12) =
// 10, so the group is photo 9 alone. Reads stats_, so it is meaningful only after Start filled it.
std::vector<ManifestPhoto> BatchRecorder::GroupPhotos(const BatchGroup& group) const {
    std::vector<ManifestPhoto> described;
    const std::size_t end =
        std::min(photos_.size(), group.first + std::size_t(std::max(settings_.per_group, 1)));
    for (std::size_t i = group.first; i < end; ++i)
        described.push_back({photos_[i], stats_[i].first, stats_[i].second});
    return described;
}

bool BatchRecorder::Start(const std::vector<BatchGroup>& shard_groups,
                          std::vector<BatchGroup>& pending, std::string& reason) {
    std::vector<ManifestRecord> kept;
    // When the manifest cannot be opened, Start returns false with `reason` set and leaves
    // `pending` untouched.
    if (!writer_.Open(path_, run_, kept, reason))
        return false;
    // Later records for the same group index overwrite earlier ones, so the latest record appended
    // for each group is the one compared.
    std::unordered_map<std::int32_t, ManifestRecord> latest;
    for (ManifestRecord& record : kept)
        latest[record.group] = std::move(record);

    // {-1, 0} stays for any photo that stat could not read or that lies in no group of this shard.
    stats_.assign(photos_.size(), {-1, 0});
    for (const BatchGroup& group : shard_groups) {
        const std::size_t end =
            std::min(photos_.size(), group.first + std::size_t(std::max(settings_.per_group, 1)));
        for (std::size_t i = group.first; i < end; ++i) {
            // The modification time is folded into nanoseconds (POSIX st_mtim): tv_sec 2 and
            // tv_nsec 5 give 2000000005.
            struct stat info {};
            if (::stat(photos_[i].c_str(), &info) == 0)
                stats_[i] = {std::int64_t(info.st_size),
                             std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
        }
    }
    for (const BatchGroup& group : shard_groups) {
        const auto found = latest.find(group.index);
        // A group is skipped only when its latest record has no failure, the same name, the same
        // photos with the same size and time, and CheckOutputs finds nothing wrong with its
        // outputs. Anything else, including no record at all, makes it pending.
        const bool holds = found != latest.end() && found->second.failed.empty() &&
                           found->second.name == group.name &&
                           found->second.photos == GroupPhotos(group) &&
                           CheckOutputs(settings_.destination, found->second).empty();
        if (!holds)
            pending.push_back(group);
    }
    RemoveLeftovers(pending);
    return true;
}

// Entries ending in '/' are folders, whose temporaries are removed at every depth. Other entries,
// plus the manifest name, form `finals`. In the destination's top level, a temporary is removed
// only when the final name it belongs to is in `finals`, so temporaries of groups that still hold
// are kept.
void BatchRecorder::RemoveLeftovers(const std::vector<BatchGroup>& pending) const {
    const std::string base = WithSeparator(settings_.destination);
    std::unordered_set<std::string> finals{BatchManifestName(shard_, shards_)};
    for (const BatchGroup& group : pending)
        for (const std::string& entry : BatchResultEntries(group.name, settings_.format)) {
            if (entry.ends_with('/'))
                RemoveTemporariesWithin(base + entry);
            else
                finals.insert(entry);
        }
    std::error_code ec;
    std::vector<fs::path> found;
    // Walks only the top level of the destination; temporaries deeper down are reached only
    // through folder entries above.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const auto final_name = FinalNameOfTemporary(it->path().filename().string());
        if (final_name && finals.contains(*final_name))
            found.push_back(it->path());
    }
    for (const fs::path& path : found)
        fs::remove(path, ec);
}

bool BatchRecorder::Record(const BatchGroup& group, const BatchSummary& outcome,
                           std::int32_t effective_dpi, std::vector<std::string> warnings,
                           std::string& reason) {
    ManifestRecord record;
    record.run = run_;
    record.groups = groups_;
    record.shard = shard_;
    record.shards = shards_;
    record.group = group.index;
    record.name = group.name;
    record.photos = GroupPhotos(group);
    // The outcome's missing photos come first, followed by the caller's warnings, which are moved
    // in.
    record.warnings = outcome.missing;
    record.warnings.insert(record.warnings.end(), std::make_move_iterator(warnings.begin()),
                           std::make_move_iterator(warnings.end()));
    record.effective_dpi = effective_dpi;
    // Outputs are described only when at least one result was written. Otherwise `failed` gets the
    // first failure text, or "not written" when there is none, and that non-empty `failed` makes
    // the next Start treat the group as pending.
    if (outcome.results > 0) {
        const auto files = BatchResultFiles(settings_.destination, group.name, settings_.format);
        // If the outputs cannot be described, Record returns false before anything is appended.
        if (!DescribeOutputs(settings_.destination, files, record.outputs, reason))
            return false;
    } else {
        record.failed = outcome.failed.empty() ? "not written" : outcome.failed.front();
    }
    return writer_.Append(record, reason);
}
