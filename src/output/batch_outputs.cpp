/*
 * Maps a batch result to its files and checks them against a manifest record. BatchResultEntries
 * turns a name and format into entry names, and BatchResultFiles expands a save-all folder into
 * its files. DescribeOutputs gives each file's size and SHA-256, which CheckOutputs compares with
 * what a record holds.
 */
#include "output/batch_outputs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "output/atomic_file.h"
#include "output/batch_formats.h"
#include "output/batch_result.h"
#include "output/sha256.h"

namespace fs = std::filesystem;

std::vector<std::string> BatchResultEntries(const std::string& name, std::int32_t format) {
    // An unknown format gives no entries, so such a result has no files.
    if (format < 0 || format >= std::int32_t(kBatchFormats.size()))
        return {};
    const BatchFormat& chosen = kBatchFormats[std::size_t(format)];
    // A save-all result is one folder named by the result's name repeated: "new_1" gives
    // "new_1_new_1/".
    if (chosen.save_all)
        return {name + "_" + name + "/"};
    std::vector<std::string> entries;
    if (chosen.project_file)
        entries.push_back(name + ".crd");
    if (chosen.image_ext)
        entries.push_back(name + chosen.image_ext);
    return entries;
}

std::vector<std::string> BatchResultFiles(const std::string& destination, const std::string& name,
                                          std::int32_t format) {
    std::vector<std::string> files;
    const std::string base = WithSeparator(destination);
    for (const std::string& entry : BatchResultEntries(name, format)) {
        // Plain entries are listed whether or not the file exists, and only folders are looked
        // into.
        if (!entry.ends_with('/')) {
            files.push_back(entry);
            continue;
        }
        std::error_code ec;
        // A folder that cannot be opened or walked ends the walk quietly, keeping what was found
        // so far.
        for (fs::recursive_directory_iterator it(base + entry, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code type_ec;
            const std::string file_name = it->path().filename().string();
            if (it->is_regular_file(type_ec) && !FinalNameOfTemporary(file_name))
                files.push_back(it->path().string().substr(base.size()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool DescribeOutputs(const std::string& destination, const std::vector<std::string>& files,
                     std::vector<ManifestOutput>& outputs, std::string& reason) {
    const std::string base = WithSeparator(destination);
    for (const std::string& file : files) {
        // Opened by its bytes: result names need not be UTF-8.
        std::ifstream in(base + file, std::ios::binary);
        Sha256 hash;
        std::vector<char> chunk(1 << 16);
        std::int64_t size = 0;
        // Reads 64 KiB at a time. The last, short read still counts through gcount before the
        // stream turns false.
        while (in) {
            in.read(chunk.data(), std::streamsize(chunk.size()));
            hash.Add(std::string_view(chunk.data(), std::size_t(in.gcount())));
            size += in.gcount();
        }
        // Only end of file counts as success. A file that cannot be opened leaves the stream
        // failed without eof and is reported here.
        if (!in.eof()) {
            reason = "cannot read " + base + file + ": " + std::strerror(errno);
            return false;
        }
        outputs.push_back({file, size, hash.HexDigest()});
    }
    return true;
}

std::string CheckOutputs(const std::string& destination, const ManifestRecord& record) {
    for (const ManifestOutput& recorded : record.outputs) {
        std::error_code ec;
        const std::string path = WithSeparator(destination) + recorded.file;
        // Existence and size are checked before the costlier hash.
        if (!fs::is_regular_file(path, ec))
            return recorded.file + " is missing";
        const auto size = fs::file_size(path, ec);
        if (ec || std::int64_t(size) != recorded.size)
            return recorded.file + " has " + std::to_string(size) + " bytes, not the " +
                   std::to_string(recorded.size) + " recorded";
        std::vector<ManifestOutput> now;
        std::string reason;
        if (!DescribeOutputs(destination, {recorded.file}, now, reason))
            return reason;
        // now[0] exists because DescribeOutputs added one entry for the single file it was given.
        if (now[0].sha256 != recorded.sha256)
            return recorded.file + " differs from what was recorded (SHA-256)";
    }
    return {};
}
