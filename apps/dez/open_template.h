// Opening a template for a command without touching its file, as the headless API opens it.
#pragma once

#include <optional>
#include <string>

#include "arguments.h"
#include "core/opened_template.h"

// A template opened the way OpenProject opens it, on a headless owner whose view is `view`,
// or the template's own width x height when no view is given. Fails the command with the
// reason when the file cannot be read as a template.
void OpenTemplate(OpenedTemplate& opened, const std::string& file, std::int32_t mode,
                  const std::optional<SizeArgument>& view);

// Opens the entries of a template file already read by LoadTemplate; never fails.
void OpenDecodedTemplate(OpenedTemplate& opened, const DecodedProjectFile& decoded,
                         const std::string& file, std::int32_t mode,
                         const std::optional<SizeArgument>& view);
