// The JSON that `dez info` prints for an opened project.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "files/project_profile.h"
#include "model/project.h"

// {"header", "view", "layers" (each with its items bottom to top), "groups", "active_layer",
// "messages"}: every field under its project-file key, booleans as JSON booleans, rectangles
// as [left, top, right, bottom] in view pixels. The header adds "print_size" and "print_dpi"
// when the template has them; an item found in `effective_dpi` adds "effective_dpi". Written
// to `out` as it is made; false when writing failed.
using ItemDpi = std::map<const CItem*, double>;
bool WriteProjectInfoJson(std::FILE* out, const CProject& project, const ProjectHeader& header,
                          const std::vector<std::string>& messages,
                          const ItemDpi& effective_dpi = {});
