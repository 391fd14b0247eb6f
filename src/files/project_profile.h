// A project and the entries of its file: the HEADER, LAYER%d, Multi%d and ITEM%d sections.
#pragma once

#include <cstdint>
#include <string_view>

#include "files/ini_profile.h"
#include "files/profile_values.h"
#include "model/project.h"

// The reference W x H of the stored fractions: the view's size. A view without area (a
// hidden control) would make the fractions undefined, so each side falls back to the
// template's output size, and to 1 when that is not positive either. Writing and reading use
// the same rule, so a template saved and opened without a view keeps its geometry.
FractionBase FractionBaseFor(const RECT& view, std::int32_t template_width,
                             std::int32_t template_height);

struct ProjectHeader {
    std::int32_t mode = kDesignMode;
    std::int32_t layer_count = 0;
    std::int32_t multi_count = 0;
    std::int32_t item_count = 0;
    COLORREF init_color = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool fit_photo = false;
    bool fit_faces = false;
};
ProjectHeader ReadProjectHeader(const IniProfile& profile);

// How many sections "PREFIX0", "PREFIX1", ... to read for a count taken from the file: up to
// the highest one present (a missing one below it reads as defaults), and only sections
// numbered below the number of sections in the file count, so no file can make the reader
// create more objects than it holds sections.
std::int32_t SectionsToRead(const IniProfile& profile, std::string_view prefix, std::int32_t count);

// The entries of the whole project, with fractions of the owner's view.
IniProfile ProjectToProfile(const CProject& project);
// Reads the entries into the project as the reader of a file does, mode check, layer rules,
// photo carry-over and SizeChanged included; the file itself is the caller's business.
void ProfileToProject(CProject& project, const IniProfile& profile, std::int32_t expected_mode);
