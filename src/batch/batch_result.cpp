// A batch result written whole or not at all, in the format the run asks for.
#include <filesystem>
#include <utility>
#include <vector>

#include "batch/batch_formats.h"
#include "export/result_files.h"
#include "files/atomic_file.h"

namespace {

// Save-all into a folder of the result's own; a failure removes the folder if it is new.
bool SaveAllWhole(CProject& project, const BatchContext& context, const std::string& base,
                  std::string& reason) {
    const std::string name = std::filesystem::path(base).filename().string();
    const std::string folder = base + "_" + name;
    std::error_code ec;
    const bool existed = std::filesystem::exists(folder, ec);
    if (project.SaveAll(base + ".crd", &reason, context))
        return true;
    if (!existed)
        std::filesystem::remove_all(folder, ec);
    return false;
}

}  // namespace

bool CProject::WriteBatchResult(const std::string& base, std::int32_t format,
                                const BatchContext& context, std::string& reason) {
    if (format < 0 || format >= std::int32_t(kBatchFormats.size())) {
        reason = "unknown save format " + std::to_string(format);
        return false;
    }
    const BatchFormat& chosen = kBatchFormats[std::size_t(format)];
    if (chosen.save_all)
        return SaveAllWhole(*this, context, base, reason);
    // A result is written whole or not at all: every file goes to a temporary beside its final
    // name, and the files are renamed into place only when all of them are complete.
    std::vector<std::pair<std::string, std::string>> files;  // temporary, final
    if (chosen.project_file)
        files.emplace_back(WriteProjectFileTemporary(*this, context, base + ".crd", reason),
                           base + ".crd");
    if (chosen.image_ext && (files.empty() || !files.back().first.empty())) {
        const std::string image = base + chosen.image_ext;
        files.emplace_back(WriteImageTemporary(*this, context, image, 0, 0, reason), image);
    }
    std::size_t committed = 0;
    while (committed < files.size() && !files[committed].first.empty() &&
           CommitFile(files[committed].first, files[committed].second, reason))
        ++committed;
    if (committed == files.size())
        return true;
    for (std::size_t i = 0; i < files.size(); ++i)
        DiscardFile(i < committed ? files[i].second : files[i].first);
    return false;
}
