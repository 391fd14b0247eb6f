// The creation tools: a press with a tool chosen adds an item, a point or a group; a drag
// draws the new shape.
#pragma once

#include <cstdint>

#include "model/project.h"

void PressWithTool(CProject& project, std::int32_t x, std::int32_t y);
void DragWithTool(CProject& project, std::int32_t x, std::int32_t y);
