// The header of a template file (its mode and size), read without opening it, so that the
// control can be prepared first: put in the template's mode (a template opened in the other
// mode is reported as a bad file) and given the view size the template will ask for (item
// positions are read as fractions of the view, so they come out right at once).
#pragma once

#include <QString>
#include <optional>

#include "files/project_profile.h"

// Nothing when the file cannot be read as a template.
std::optional<ProjectHeader> ReadTemplateHeader(const QString& path);
