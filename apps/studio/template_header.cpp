/*
 * Reads a template's header by loading the file with the Chinese string table and parsing its
 * decoded profile, or gives nothing when loading fails.
 */
#include "template_header.h"

#include "files/project_open.h"
#include "model/string_table.h"

std::optional<ProjectHeader> ReadTemplateHeader(const QString& path) {
    LoadedTemplate loaded;
    if (!LoadTemplate(StringTable::Chinese(), path.toStdString(), loaded, nullptr))
        return std::nullopt;
    return ReadProjectHeader(loaded.decoded.profile);
}
