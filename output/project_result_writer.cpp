// The project's own result writer: the project-file writer and the image export.
#include "output/batch_result.h"

namespace {

class ProjectWriter : public ResultFileWriter {
public:
    bool WriteProjectFile(CProject& project, const std::string& path,
                          std::string& reason) override {
        return project.SaveIniFile(path, &reason);
    }
    // Wired to CProject::SaveImage when the image export lands.
    bool WriteImage(CProject&, const std::string&, std::int32_t, std::int32_t,
                    std::string& reason) override {
        reason = "this build cannot export images yet";
        return false;
    }
};

}  // namespace

ResultFileWriter& ProjectResultWriter() {
    static ProjectWriter writer;
    return writer;
}
