#include "template_header.h"

#include "files/project_codec.h"

std::optional<ProjectHeader> ReadTemplateHeader(const QString& path) {
    std::string bytes;
    DecodedProjectFile decoded;
    if (!LoadProjectFile(path.toStdString(), bytes, decoded, nullptr))
        return std::nullopt;
    return ReadProjectHeader(decoded.profile);
}
