/*
 * Decodes a template file and returns the mode in its header's profile, or nothing when the file
 * cannot be loaded.
 */
#include "apps/studio/template_mode.h"

#include "files/project_codec.h"
#include "files/project_profile.h"

std::optional<int> TemplateMode(const QString& path) {
    std::string bytes;
    DecodedProjectFile decoded;
    if (!LoadProjectFile(path.toStdString(), bytes, decoded, nullptr))
        return std::nullopt;
    return ReadProjectHeader(decoded.profile).mode;
}
