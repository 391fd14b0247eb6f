// The template's size in pixels, millimetres, centimetres or inches at a resolution, with the
// usual paper and photo sizes to pick from.
#pragma once

#include <optional>

#include "menu_texts.h"
#include "model/print_size.h"

class QWidget;

struct TemplateSizeChoice {
    int width = 0;  // pixels
    int height = 0;
    PrintSize print_size;  // empty for a size given in pixels
    int dpi = 0;
};

// Starts from the template's current pixel size, print size and resolution.
std::optional<TemplateSizeChoice> AskTemplateSizeInUnits(QWidget& parent, const MenuTexts& texts,
                                                         const TemplateSizeChoice& current);
