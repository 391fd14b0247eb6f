/*
 * Writes and reads a batch manifest, one JSON object per line and one line per recorded group.
 * FormatManifestLine builds the text by hand through the Member helpers in a fixed member order,
 * and ParseManifestLine reads it back through ParseJson and typed getters before checking the
 * ranges. ReadBatchManifest splits a file into complete lines, keeping the records, the numbers of
 * lines that are no record, and whether a last line lacks its newline. BatchManifestWriter::Open
 * uses that reading to keep only the current run's records, rewriting the file through a temporary
 * file when anything is dropped. Append then adds one line at a time under a mutex, each synced
 * before it returns.
 */
#include "output/batch_manifest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "output/atomic_file.h"
#include "output/json_line.h"

namespace {

constexpr std::string_view kPrefix = "dez-manifest-";
constexpr std::string_view kSuffix = ".jsonl";

// Starts a member as "key": inside the object being written, adding a comma unless the object has
// only just been opened. `out` must not be empty: every caller writes "{" first, and after an
// array's "]" the next member gets its comma here.
void Member(std::string& out, std::string_view key) {
    if (out.back() != '{')
        out += ',';
    AppendJsonString(out, key);
    out += ':';
}

void Member(std::string& out, std::string_view key, std::int64_t value) {
    Member(out, key);
    out += std::to_string(value);
}

void Member(std::string& out, std::string_view key, std::string_view value) {
    Member(out, key);
    AppendJsonString(out, value);
}

// An array of objects, each made by `write(out, element)` (starting with "{").
template <typename T, typename Write>
void ArrayMember(std::string& out, std::string_view key, const std::vector<T>& elements,
                 Write write) {
    Member(out, key);
    out += '[';
    // Elements are separated by commas here, and each write lambda opens its own "{", so the
    // element's first Member adds no leading comma.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            out += ',';
        write(out, elements[i]);
    }
    out += ']';
}

bool Number(const JsonValue& object, std::string_view key, std::int64_t& out) {
    const JsonValue* value = object.Find(key);
    if (!value || value->kind != JsonValue::Kind::kNumber)
        return false;
    out = value->number;
    return true;
}

// Accepts only integers in 0..INT32_MAX, so -1 or 3000000000 make the whole line fail. Number
// keeps the full signed 64-bit range used for sizes and times.
bool Number32(const JsonValue& object, std::string_view key, std::int32_t& out) {
    std::int64_t value = 0;
    if (!Number(object, key, value) || value < 0 || value > INT32_MAX)
        return false;
    out = std::int32_t(value);
    return true;
}

bool Text(const JsonValue& object, std::string_view key, std::string& out) {
    const JsonValue* value = object.Find(key);
    if (!value || value->kind != JsonValue::Kind::kString)
        return false;
    out = value->text;
    return true;
}

// The objects of the array member `key`, each read by `read(object, element)`.
template <typename T, typename Read>
bool ArrayOf(const JsonValue& object, std::string_view key, std::vector<T>& out, Read read) {
    const JsonValue* value = object.Find(key);
    if (!value || value->kind != JsonValue::Kind::kArray)
        return false;
    for (const JsonValue& item : value->items) {
        // The element is added before it is read, so on failure `out` keeps a partly read element,
        // and the callers then drop the whole record. `out` is appended to, not cleared.
        out.emplace_back();
        if (!read(item, out.back()))
            return false;
    }
    return true;
}

// Reads errno, so it must be called right after the failing call, before anything else (close, for
// one) can change errno.
std::string ErrorText(const std::string& path, const std::string& what) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure, so the loop cannot spin forever. Partial writes
        // advance the view and the loop continues.
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// Makes the folder's entries (a file created or renamed into it) last through a crash.
void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The folder keeps its trailing slash: "a/b.jsonl" gives "a/" and "/x" gives "/". A bare name
    // syncs the current folder, and failing to open or sync the folder is ignored.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Replaces the file at `path` with `lines` through a temporary file beside it.
bool Rewrite(const std::string& path, const std::string& lines, std::string& reason) {
    const std::string temporary = TemporaryPathBeside(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = ErrorText(temporary, "cannot create");
        return false;
    }
    // fsync runs before the commit so that the new content is on disk before it takes the place of
    // the old file.
    const bool written = WriteAll(fd, lines) && ::fsync(fd) == 0;
    // The reason is taken before close, while errno still belongs to the failed write or fsync.
    if (!written)
        reason = ErrorText(temporary, "cannot write");
    ::close(fd);
    if (!written) {
        // On failure only the temporary file has been touched, so the manifest at `path` stays as
        // it was.
        DiscardFile(temporary);
        return false;
    }
    return CommitFile(temporary, path, reason);
}

}  // namespace

std::string BatchManifestName(std::int32_t shard, std::int32_t shards) {
    return std::string(kPrefix) + std::to_string(shard) + "-of-" + std::to_string(shards) +
           std::string(kSuffix);
}

bool IsBatchManifestName(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // "dez-manifest-12-of-40.jsonl" passes, and "dez-manifest-1-of-.jsonl" fails on its empty
    // count. "dez-manifest-1-of-2-of-3.jsonl" also fails, because find takes the first "-of-" and
    // leaves "2-of-3" as the count.
    const std::size_t of = name.find("-of-");
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return of != std::string_view::npos && digits(name.substr(0, of)) &&
           digits(name.substr(of + 4));
}

std::string FormatManifestLine(const ManifestRecord& record) {
    std::string out = "{";
    Member(out, "run", record.run);
    Member(out, "groups", record.groups);
    Member(out, "shard", record.shard);
    Member(out, "shards", record.shards);
    Member(out, "group", record.group);
    Member(out, "name", record.name);
    ArrayMember(out, "photos", record.photos, [](std::string& text, const ManifestPhoto& photo) {
        text += '{';
        Member(text, "path", photo.path);
        Member(text, "size", photo.size);
        Member(text, "mtime", photo.mtime);
        text += '}';
    });
    ArrayMember(out, "outputs", record.outputs,
                [](std::string& text, const ManifestOutput& output) {
                    text += '{';
                    Member(text, "file", output.file);
                    Member(text, "size", output.size);
                    Member(text, "sha256", output.sha256);
                    text += '}';
                });
    // Warnings are plain strings rather than objects, so they are written here and not through
    // ArrayMember.
    Member(out, "warnings");
    out += '[';
    for (std::size_t i = 0; i < record.warnings.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendJsonString(out, record.warnings[i]);
    }
    out += ']';
    // Both optional members are left out at their defaults (0 dpi, no failure), and
    // ParseManifestLine reads an absent member back as that same default.
    if (record.effective_dpi > 0)
        Member(out, "effective_dpi", record.effective_dpi);
    if (!record.failed.empty())
        Member(out, "failed", record.failed);
    return out + "}\n";
}

std::optional<ManifestRecord> ParseManifestLine(std::string_view line) {
    const std::optional<JsonValue> json = ParseJson(line);
    if (!json || json->kind != JsonValue::Kind::kObject)
        return std::nullopt;
    ManifestRecord record;
    // Every required member must be present with its type, and the && chain stops at the first
    // miss.
    const bool read =
        Text(*json, "run", record.run) && Number32(*json, "groups", record.groups) &&
        Number32(*json, "shard", record.shard) && Number32(*json, "shards", record.shards) &&
        Number32(*json, "group", record.group) && Text(*json, "name", record.name) &&
        ArrayOf(*json, "photos", record.photos,
                [](const JsonValue& item, ManifestPhoto& photo) {
                    return Text(item, "path", photo.path) && Number(item, "size", photo.size) &&
                           Number(item, "mtime", photo.mtime);
                }) &&
        ArrayOf(*json, "outputs", record.outputs,
                [](const JsonValue& item, ManifestOutput& output) {
                    return Text(item, "file", output.file) && Number(item, "size", output.size) &&
                           Text(item, "sha256", output.sha256);
                }) &&
        ArrayOf(*json, "warnings", record.warnings, [](const JsonValue& item, std::string& text) {
            text = item.text;
            return item.kind == JsonValue::Kind::kString;
        });
    // Number32 keeps each count nonnegative. Beyond that, shard must lie in 1..shards and group
    // below groups, so shard 3 of 2 shards, or group 2 of 2 groups (indexes 0 and 1), is refused.
    if (!read || record.shard < 1 || record.shard > record.shards || record.group >= record.groups)
        return std::nullopt;
    // Optional members may be absent, but one present with the wrong type refuses the line.
    if (json->Find("failed") && !Text(*json, "failed", record.failed))
        return std::nullopt;
    if (json->Find("effective_dpi") &&
        (!Number32(*json, "effective_dpi", record.effective_dpi) || record.effective_dpi < 0))
        return std::nullopt;
    return record;
}

std::optional<ManifestContents> ReadBatchManifest(const std::string& path, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = ErrorText(path, "cannot open");
        return std::nullopt;
    }
    std::ostringstream bytes_stream;
    bytes_stream << in.rdbuf();
    if (in.bad()) {
        reason = ErrorText(path, "cannot read");
        return std::nullopt;
    }
    const std::string bytes = std::move(bytes_stream).str();
    ManifestContents contents;
    std::size_t at = 0, number = 0;
    // Lines are counted from 1, bad ones included, so bad_lines gives positions in the file. For
    // the bytes "A\nB" with A a record, the result is one record, whole_bytes 2 and torn true. An
    // empty file gives no records, whole_bytes 0 and not torn, while an empty line counts as a bad
    // line.
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) {
            contents.torn = true;
            break;
        }
        ++number;
        if (auto record = ParseManifestLine(std::string_view(bytes).substr(at, end - at)))
            contents.records.push_back(std::move(*record));
        else
            contents.bad_lines.push_back(number);
        at = end + 1;
        // Advanced after every complete line, parsed or not, so whole_bytes never covers a torn
        // tail.
        contents.whole_bytes = at;
    }
    return contents;
}

BatchManifestWriter::~BatchManifestWriter() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool BatchManifestWriter::Open(const std::string& path, const std::string& run,
                               std::vector<ManifestRecord>& kept, std::string& reason) {
    // A missing file is no error: reading is skipped and the file is created below.
    const int existing = ::access(path.c_str(), F_OK);
    if (existing == 0) {
        std::optional<ManifestContents> contents = ReadBatchManifest(path, reason);
        if (!contents)
            return false;
        std::string lines;
        // Records of this run are kept in file order, with repeated groups included, and `kept` is
        // appended to, not cleared.
        for (ManifestRecord& record : contents->records)
            if (record.run == run) {
                lines += FormatManifestLine(record);
                kept.push_back(std::move(record));
            }
        // The file is rewritten only when something would be dropped. When every line is a whole
        // record of this run, the file is left untouched.
        if ((contents->torn || !contents->bad_lines.empty() ||
             kept.size() != contents->records.size()) &&
            !Rewrite(path, lines, reason))
            return false;
    }
    // O_APPEND makes every write land at the current end of the file.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        reason = ErrorText(path, "cannot open");
        return false;
    }
    path_ = path;
    // Syncs the folder so that the entry of a newly created manifest survives a crash.
    SyncFolderOf(path);
    return true;
}

bool BatchManifestWriter::Append(const ManifestRecord& record, std::string& reason) {
    // The line is formatted before the lock is taken, so threads wait on each other only for the
    // write and the sync.
    const std::string line = FormatManifestLine(record);
    std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        reason = "the manifest " + path_ + " is not open";
        return false;
    }
    // The end of the file before writing, kept so that a partly written line can be cut back to
    // it.
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    // fdatasync waits until the line is on disk, so a record reported as appended is not lost in a
    // crash.
    if (end >= 0 && WriteAll(fd_, line) && ::fdatasync(fd_) == 0)
        return true;
    // The reason is set before ftruncate, which could change errno.
    reason = ErrorText(path_, "cannot record " + record.name + " in");
    // A line written in part would join the next one: cut it off.
    if (end >= 0 && ::ftruncate(fd_, end) != 0) {
        ::close(fd_);
        // When the partial line cannot be cut off, the descriptor is closed, so later Appends fail
        // as not open instead of writing after the broken line. If lseek itself failed, nothing is
        // cut and the file stays open.
        fd_ = -1;
    }
    return false;
}
