#include "open_template.h"

#include <filesystem>

#include "command.h"
#include "files/project_open.h"

namespace {

std::string ExecutableFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
}

}  // namespace

void OpenDecodedTemplate(OpenedTemplate& opened, const DecodedProjectFile& decoded,
                         const std::string& file, std::int32_t mode,
                         const std::optional<SizeArgument>& view) {
    opened.header = ReadProjectHeader(decoded.profile);
    opened.owner.view = view ? RECT{0, 0, view->width, view->height}
                             : RECT{0, 0, opened.header.width, opened.header.height};
    opened.owner.app_folder = ExecutableFolder();
    opened.project.mode = mode;
    OpenProjectProfile(opened.project, decoded.profile, file);
}

void OpenTemplate(OpenedTemplate& opened, const std::string& file, std::int32_t mode,
                  const std::optional<SizeArgument>& view) {
    std::string bytes, error;
    DecodedProjectFile decoded;
    if (!LoadProjectFile(file, bytes, decoded, &error))
        Fail(error);
    OpenDecodedTemplate(opened, decoded, file, mode, view);
}
