// Result files: every file is written beside its final name and renamed into place.
#include "output/batch_result.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "output/atomic_file.h"
#include "output/batch_formats.h"

namespace {

// Writes the content of `final_path` into a fresh temporary file beside it: the temporary
// path, or empty with the reason.
template <typename Write>
std::string WriteTemporary(CProject& project, const std::string& final_path, std::string& reason,
                           Write write) {
    const std::string temporary = TemporaryPathBeside(final_path);
    const std::string project_file = project.project_file;
    const bool written = write(temporary);
    project.project_file = project_file;
    if (written)
        return temporary;
    DiscardFile(temporary);
    // The reason names the file the user asked for, not the temporary one.
    for (std::size_t at; (at = reason.find(temporary)) != std::string::npos;)
        reason.replace(at, temporary.size(), final_path);
    if (reason.empty())
        reason = "cannot write " + final_path;
    return {};
}

std::string ProjectFileTemporary(CProject& project, const BatchContext& context,
                                 const std::string& final_path, std::string& reason) {
    return WriteTemporary(project, final_path, reason, [&](const std::string& path) {
        return WriterOf(context).WriteProjectFile(project, path, reason);
    });
}

std::string ImageTemporary(CProject& project, const BatchContext& context,
                           const std::string& final_path, std::int32_t width, std::int32_t height,
                           std::string& reason) {
    return WriteTemporary(project, final_path, reason, [&](const std::string& path) {
        return WriterOf(context).WriteImage(project, path, width, height, context.export_context,
                                            reason);
    });
}

bool Commit(const std::string& temporary, const std::string& final_path, std::string& reason) {
    return !temporary.empty() && CommitFile(temporary, final_path, reason);
}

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

ResultFileWriter& WriterOf(const BatchContext& context) {
    return context.writer ? *context.writer : ProjectResultWriter();
}

bool WriteProjectFileBeside(CProject& project, const BatchContext& context,
                            const std::string& final_path, std::string& reason) {
    return Commit(ProjectFileTemporary(project, context, final_path, reason), final_path, reason);
}

bool WriteImageBeside(CProject& project, const BatchContext& context, const std::string& final_path,
                      std::int32_t width, std::int32_t height, std::string& reason) {
    return Commit(ImageTemporary(project, context, final_path, width, height, reason), final_path,
                  reason);
}

std::string WithSeparator(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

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
        files.emplace_back(ProjectFileTemporary(*this, context, base + ".crd", reason),
                           base + ".crd");
    if (chosen.image_ext && (files.empty() || !files.back().first.empty())) {
        const std::string image = base + chosen.image_ext;
        files.emplace_back(ImageTemporary(*this, context, image, 0, 0, reason), image);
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
