// The project's own result writer: the project-file writer and the image export.
#include "output/batch_result.h"

namespace {

// Forwards each write straight to the project's own saving methods, handing on the reason string
// so that a failure's cause reaches the caller.
class ProjectWriter : public ResultFileWriter {
public:
    bool WriteProjectFile(CProject& project, const std::string& path,
                          std::string& reason) override {
        return project.SaveIniFile(path, &reason);
    }
    bool WriteImage(CProject& project, const std::string& path, std::int32_t width,
                    std::int32_t height, const ExportContext& context,
                    std::string& reason) override {
        return project.SaveImage(path, width, height, context, &reason);
    }
};

}  // namespace

ResultFileWriter& ProjectResultWriter() {
    // A function-local static: every caller shares one writer, built on first use, and it holds no
    // state of its own.
    static ProjectWriter writer;
    return writer;
}
