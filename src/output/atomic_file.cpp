/*
 * Writes a file under a temporary name in the same folder and renames it into place, so the final
 * path is replaced in one step rather than written piece by piece. On failure the temporary file
 * is removed. FinalNameOfTemporary recognises both temporary-name patterns, including nested ones,
 * and maps them back to the name they stand for. CopyFileBeside puts the two steps together for a
 * plain copy.
 */
#include "output/atomic_file.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

// The process id together with an atomic counter makes each name unique within the process,
// threads included, and between processes. Example: "/d/a.jpg" for pid 42 and count 0 gives
// "/d/.~42-0-a.jpg".
std::string TemporaryPathBeside(const std::string& final_path) {
    static std::atomic<unsigned> counter{0};
    const fs::path path(final_path);
    const std::string unique =
        ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-";
    return (path.parent_path() / (unique + path.filename().string())).string();
}

namespace {

// Whether `text` is DIGITS "-" DIGITS.
bool IsPidAndCounter(std::string_view text) {
    // Splits at the first dash: "42-0" passes, while "42-" and "4a-0" fail.
    const std::size_t dash = text.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(text.substr(0, dash)) &&
           digits(text.substr(dash + 1));
}

// The name a temporary file of one of the two kinds stands for: ".~PID-N-NAME" (given by
// TemporaryPathBeside) or ".NAME.PID-N.tmp" (the project-file writer's own).
std::optional<std::string> OneLevelFinalName(const std::string& file_name) {
    // The part between ".~" and the second dash must be PID-N, so ".~42-0-a.jpg" gives "a.jpg".
    if (file_name.starts_with(".~")) {
        const std::size_t second_dash = file_name.find('-', file_name.find('-') + 1);
        if (second_dash != std::string::npos &&
            IsPidAndCounter(std::string_view(file_name).substr(2, second_dash - 2)))
            return file_name.substr(second_dash + 1);
    }
    // The length check leaves room for the leading dot, ".tmp" and a name. The last dot splits off
    // PID-N: ".a.jpg.42-0.tmp" gives "a.jpg". dot > 0 requires a name before it.
    if (file_name.size() > 5 && file_name.front() == '.' && file_name.ends_with(".tmp")) {
        const std::string_view inner = std::string_view(file_name).substr(1, file_name.size() - 5);
        const std::size_t dot = inner.rfind('.');
        if (dot != std::string_view::npos && dot > 0 && IsPidAndCounter(inner.substr(dot + 1)))
            return std::string(inner.substr(0, dot));
    }
    return std::nullopt;
}

}  // namespace

// Unwraps nested names until one no longer matches: ".~1-0-.a.42-3.tmp" gives ".a.42-3.tmp", then
// "a". A plain name gives nothing.
std::optional<std::string> FinalNameOfTemporary(const std::string& file_name) {
    std::optional<std::string> final_name = OneLevelFinalName(file_name);
    // A temporary file written through a temporary file of its own.
    while (final_name) {
        std::optional<std::string> outer = OneLevelFinalName(*final_name);
        if (!outer)
            break;
        final_name = std::move(outer);
    }
    return final_name;
}

// A temporary that does not exist is reported without renaming anything. rename replaces an
// existing final file; when it fails, the temporary file is removed so none is left behind.
bool CommitFile(const std::string& temporary, const std::string& final_path, std::string& reason) {
    std::error_code ec;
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

// The error_code overload keeps this from throwing, and any failure is ignored.
void DiscardFile(const std::string& temporary) {
    std::error_code ec;
    fs::remove(temporary, ec);
}

bool CopyFileBeside(const std::string& source, const std::string& target, std::string& reason) {
    const std::string temporary = TemporaryPathBeside(target);
    std::error_code ec;
    // copy_file with default options fails when the target exists; the fresh temporary name avoids
    // that.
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
