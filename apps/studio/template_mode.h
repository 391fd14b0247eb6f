// The mode a template file was saved in (0 design, 1 use), read from its header without
// opening it, so that the control can be put in that mode first: a template opened in the
// other mode is reported as a bad file.
#pragma once

#include <QString>
#include <optional>

// Nothing when the file cannot be read as a template.
std::optional<int> TemplateMode(const QString& path);
