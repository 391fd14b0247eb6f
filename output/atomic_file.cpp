/*
 * Writes a file by first producing it under a hidden temporary name in the target's own folder and
 * then renaming it onto the target, so the final name shows either the old file or the complete
 * new one. TemporaryPathBeside makes the name, a writer fills it, and CommitFile renames it into
 * place or DiscardFile removes it. CopyFileBeside runs that sequence for a plain file copy.
 */
#include "output/atomic_file.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

namespace fs = std::filesystem;

std::string TemporaryPathBeside(const std::string& final_path) {
    // Shared by every call in the process and atomic, so concurrent workers never get the same
    // number; the process id keeps two processes apart.
    static std::atomic<unsigned> counter{0};
    const fs::path path(final_path);
    // Example: for /out/a.crd in process 4021 with the counter at 7, the result is
    // /out/.~4021-7-a.crd.
    const std::string unique =
        ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-";
    return (path.parent_path() / (unique + path.filename().string())).string();
}

bool CommitFile(const std::string& temporary, const std::string& final_path, std::string& reason) {
    std::error_code ec;
    // A missing temporary means the writer produced nothing, so there is nothing to rename.
    if (!fs::is_regular_file(temporary, ec)) {
        reason = "nothing was written for " + final_path;
        return false;
    }
    fs::rename(temporary, final_path, ec);
    if (ec) {
        reason = "cannot write " + final_path + ": " + ec.message();
        DiscardFile(temporary);
        return false;
    }
    return true;
}

void DiscardFile(const std::string& temporary) {
    std::error_code ec;
    fs::remove(temporary, ec);
}

bool CopyFileBeside(const std::string& source, const std::string& target, std::string& reason) {
    const std::string temporary = TemporaryPathBeside(target);
    std::error_code ec;
    fs::copy_file(source, temporary, ec);
    if (ec) {
        reason = "cannot copy " + source + " to " + target + ": " + ec.message();
        DiscardFile(temporary);
        return false;
    }
    // The copy is ours: keep it writable even when the source was read-only.
    fs::permissions(temporary, fs::perms::owner_write, fs::perm_options::add, ec);
    return CommitFile(temporary, target, reason);
}
