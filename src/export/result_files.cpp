// Result files: every file is written beside its final name and renamed into place.
#include "export/result_files.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "files/atomic_file.h"

namespace {

// Writes the content of `final_path` into a fresh temporary file beside it: the temporary
// path, or empty with the reason.
template <typename Write>
std::string WriteTemporary(CProject& project, const std::string& final_path, std::string& reason,
                           Write write) {
    // The project file name is saved before the writer runs and put back after it, whatever the
    // writer set.
    const std::string temporary = TemporaryPathBeside(final_path);
    const std::string project_file = project.project_file;
    const bool written = write(temporary);
    project.project_file = project_file;
    if (written)
        return temporary;
    // A failed write removes its temporary file, and the empty return makes Commit fail without
    // touching the final file.
    DiscardFile(temporary);
    // The reason names the file the user asked for, not the temporary one.
    for (std::size_t at; (at = reason.find(temporary)) != std::string::npos;)
        reason.replace(at, temporary.size(), final_path);
    // A writer that failed without giving a reason still gets one that names the final path.
    if (reason.empty())
        reason = "cannot write " + final_path;
    return {};
}

bool Commit(const std::string& temporary, const std::string& final_path, std::string& reason) {
    // An empty temporary path means the write already failed and reason is set; otherwise
    // CommitFile moves the temporary file onto the final name.
    return !temporary.empty() && CommitFile(temporary, final_path, reason);
}

}  // namespace

std::string WriteProjectFileTemporary(CProject& project, const BatchContext& context,
                                      const std::string& final_path, std::string& reason) {
    return WriteTemporary(project, final_path, reason, [&](const std::string& path) {
        return WriterOf(context).WriteProjectFile(project, path, reason);
    });
}

std::string WriteImageTemporary(CProject& project, const BatchContext& context,
                                const std::string& final_path, std::int32_t width,
                                std::int32_t height, std::string& reason) {
    return WriteTemporary(project, final_path, reason, [&](const std::string& path) {
        return WriterOf(context).WriteImage(project, path, width, height, context.export_context,
                                            reason);
    });
}

ResultFileWriter& WriterOf(const BatchContext& context) {
    // Without a writer in the context, the project's own result writer is used.
    return context.writer ? *context.writer : ProjectResultWriter();
}

bool WriteProjectFileBeside(CProject& project, const BatchContext& context,
                            const std::string& final_path, std::string& reason) {
    // Writes, then commits; if either step fails the result is false and reason describes why.
    return Commit(WriteProjectFileTemporary(project, context, final_path, reason), final_path, reason);
}

bool WriteImageBeside(CProject& project, const BatchContext& context, const std::string& final_path,
                      std::int32_t width, std::int32_t height, std::string& reason) {
    return Commit(WriteImageTemporary(project, context, final_path, width, height, reason), final_path,
                  reason);
}

std::string WithSeparator(const std::string& folder) {
    // A folder already ending in '/' is returned as it is, so the separator is never doubled.
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}
