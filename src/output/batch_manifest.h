// The manifest of a batch run: one file per shard in the destination folder
// (dez-manifest-I-of-N.jsonl), one JSON line per finished group, so that a re-run can skip
// the results already written and `dez batch status` can tell whether the run is complete.
//
// A line is appended only after the group's files are in place under their final names, and
// is on disk before the next is written. A line cut short (the process killed while writing
// it) is left out when reading and cut off when appending again. For a group recorded more
// than once, the last line counts.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ManifestPhoto {
    std::string path;
    std::int64_t size = -1;  // -1: the photo could not be found
    std::int64_t mtime = 0;  // modification time, nanoseconds since 1970
    bool operator==(const ManifestPhoto&) const = default;
};

struct ManifestOutput {
    std::string file;  // relative to the destination folder
    std::int64_t size = 0;
    std::string sha256;  // in lowercase hexadecimal
    bool operator==(const ManifestOutput&) const = default;
};

struct ManifestRecord {
    std::string run;          // BatchRunFingerprint of the run
    std::int32_t groups = 0;  // groups of the whole run, all shards
    std::int32_t shard = 1;   // 1..shards
    std::int32_t shards = 1;
    std::int32_t group = 0;  // the group's index in the whole run
    std::string name;        // the result's name
    std::vector<ManifestPhoto> photos;
    std::vector<ManifestOutput> outputs;
    // What the result lacks: its photos that could not be placed, and those that print below
    // the run's lowest resolution.
    std::vector<std::string> warnings;
    // The lowest effective resolution of the result's placed photos, in whole dots per inch;
    // 0 when none could be measured (not written then).
    std::int32_t effective_dpi = 0;
    std::string failed;  // why no result was written; empty when it was
};

// "dez-manifest-I-of-N.jsonl".
std::string BatchManifestName(std::int32_t shard, std::int32_t shards);
// Whether `name` is a manifest's file name.
bool IsBatchManifestName(std::string_view name);

// The record as one line of JSON, newline included.
std::string FormatManifestLine(const ManifestRecord& record);
std::optional<ManifestRecord> ParseManifestLine(std::string_view line);

struct ManifestContents {
    std::vector<ManifestRecord> records;
    std::size_t whole_bytes = 0;         // bytes up to the end of the last complete line
    bool torn = false;                   // a last line without its newline was left out
    std::vector<std::size_t> bad_lines;  // complete lines (from 1) that are no record
};
// Reads the manifest at `path`: nothing, with the reason, when it cannot be read.
std::optional<ManifestContents> ReadBatchManifest(const std::string& path, std::string& reason);

// Appends records to one shard's manifest; safe to use from several threads.
class BatchManifestWriter {
public:
    BatchManifestWriter() = default;
    BatchManifestWriter(const BatchManifestWriter&) = delete;
    BatchManifestWriter& operator=(const BatchManifestWriter&) = delete;
    ~BatchManifestWriter();

    // Opens (or creates) the manifest at `path` for the run `run`. Records kept: those of this
    // run; a torn last line, unreadable lines and the records of another run are dropped, the
    // file then being rewritten through a temporary file. Gives the records kept.
    bool Open(const std::string& path, const std::string& run, std::vector<ManifestRecord>& kept,
              std::string& reason);
    // Appends the record and waits until it is on disk.
    bool Append(const ManifestRecord& record, std::string& reason);

private:
    std::mutex mutex_;
    std::string path_;
    int fd_ = -1;
};
