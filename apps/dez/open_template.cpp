#include "open_template.h"

#include "command.h"
#include "files/project_codec.h"
#include "files/project_open.h"

void OpenTemplate(OpenedTemplate& opened, const std::string& file, std::int32_t mode,
                  const std::optional<SizeArgument>& view) {
    std::string bytes, error;
    DecodedProjectFile decoded;
    if (!LoadProjectFile(file, bytes, decoded, &error))
        Fail(error);
    opened.header = ReadProjectHeader(decoded.profile);
    opened.owner.view = view ? RECT{0, 0, view->width, view->height}
                             : RECT{0, 0, opened.header.width, opened.header.height};
    opened.project.mode = mode;
    OpenProjectProfile(opened.project, decoded.profile, file);
}
