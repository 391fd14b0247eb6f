// Result files: every file is written beside its final name and renamed into place.
#include "output/batch_result.h"

#include "output/atomic_file.h"
#include "output/batch_formats.h"

namespace {

// Runs `write` on a temporary path beside final_path, then commits it or discards it. project_file
// is saved and put back around the call, so the project keeps its own file name whatever the
// writer does. A reason set by the writer is kept; the generic one is used only when the writer
// left none.
template <typename Write>
bool WriteBeside(CProject& project, const std::string& final_path, std::string& reason,
                 Write write) {
    const std::string temporary = TemporaryPathBeside(final_path);
    const std::string project_file = project.project_file;
    const bool written = write(temporary);
    project.project_file = project_file;
    if (!written) {
        DiscardFile(temporary);
        if (reason.empty())
            reason = "cannot write " + final_path;
        return false;
    }
    return CommitFile(temporary, final_path, reason);
}

}  // namespace

// Uses the project's own writer when it has one, else the shared default.
ResultFileWriter& WriterOf(CProject& project) {
    return project.result_writer ? *project.result_writer : ProjectResultWriter();
}

bool WriteProjectFileBeside(CProject& project, const std::string& final_path, std::string& reason) {
    return WriteBeside(project, final_path, reason, [&](const std::string& path) {
        return WriterOf(project).WriteProjectFile(project, path, reason);
    });
}

bool WriteImageBeside(CProject& project, const std::string& final_path, std::int32_t width,
                      std::int32_t height, std::string& reason) {
    return WriteBeside(project, final_path, reason, [&](const std::string& path) {
        return WriterOf(project).WriteImage(project, path, width, height, reason);
    });
}

std::string WithSeparator(const std::string& folder) {
    // An empty folder becomes "/", the root.
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// `format` indexes kBatchFormats. A save_all format hands the whole save to SaveAll; otherwise the
// project file and then the image are written only if the format asks for them, and a failed
// project file stops before the image. Example: base "out/card" with image_ext ".png" writes
// out/card.png.
bool CProject::WriteBatchResult(const std::string& base, std::int32_t format, std::string& reason) {
    if (format < 0 || format >= std::int32_t(kBatchFormats.size())) {
        reason = "unknown save format " + std::to_string(format);
        return false;
    }
    const BatchFormat& chosen = kBatchFormats[std::size_t(format)];
    if (chosen.save_all)
        return SaveAll(base + ".crd", &reason);
    if (chosen.project_file && !WriteProjectFileBeside(*this, base + ".crd", reason))
        return false;
    return !chosen.image_ext || WriteImageBeside(*this, base + chosen.image_ext, 0, 0, reason);
}
