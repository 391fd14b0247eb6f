// Resuming one shard of a batch run: the groups whose recorded results still hold are skipped,
// and each group written from now on is recorded in the shard's manifest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/batch_types.h"
#include "output/batch_manifest.h"
#include "output/batch_plan.h"

// A fingerprint (SHA-256 in hexadecimal) of what decides the results of a run: the template
// file's bytes, `options` (every setting that changes a result, as text) and the photo list.
// A recorded group counts for a re-run only when its run's fingerprint is the same.
std::string BatchRunFingerprint(const std::string& template_bytes, const std::string& options,
                                const std::vector<std::string>& photos);

class BatchRecorder {
public:
    // `photos` is the run's photo list, `groups` the number of groups of the whole run.
    BatchRecorder(const BatchSettings& settings, const std::vector<std::string>& photos,
                  std::string run, std::int32_t groups, std::int32_t shard, std::int32_t shards);

    // Opens the shard's manifest and gives the groups of `shard_groups` to write: those with no
    // record of this run, a failed one, a photo that changed since (size or modification time),
    // or an output that is missing or differs from its record. Removes the temporary files a
    // killed run left behind for the results of this shard.
    bool Start(const std::vector<BatchGroup>& shard_groups, std::vector<BatchGroup>& pending,
               std::string& reason);
    // Records a finished group: its photos as they were when Start looked, and its files as
    // they are now, or the reason it failed; the photos it could not place join `warnings`.
    // Safe to call from several threads.
    bool Record(const BatchGroup& group, const BatchSummary& outcome, std::int32_t effective_dpi,
                std::vector<std::string> warnings, std::string& reason);

    const std::string& manifest_path() const { return path_; }

private:
    std::vector<ManifestPhoto> GroupPhotos(const BatchGroup& group) const;
    void RemoveLeftovers(const std::vector<BatchGroup>& pending) const;

    const BatchSettings& settings_;
    const std::vector<std::string>& photos_;
    std::string run_;
    std::int32_t groups_;
    std::int32_t shard_;
    std::int32_t shards_;
    std::string path_;
    // Size and modification time of the shard's photos, by list index, as Start found them.
    std::vector<std::pair<std::int64_t, std::int64_t>> stats_;
    BatchManifestWriter writer_;
};
