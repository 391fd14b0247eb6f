// A template opened without a window, the way the control's OpenProject opens it, on an owner
// whose view has a size of the caller's choosing. The headless API and the command-line tool
// both open templates this way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/project_codec.h"
#include "files/project_profile.h"
#include "model/headless_owner.h"
#include "model/project.h"

struct OpenedTemplate {
    HeadlessOwner owner;
    CProject project{owner};
    ProjectHeader header;
};

// The view of `view_width` x `view_height` pixels, or the template's own output size when
// either is 0. Pictures stored by library path are looked up in the default application
// folder.
void OpenDecodedTemplate(OpenedTemplate& opened, const DecodedProjectFile& decoded,
                         const std::string& file, std::int32_t mode, std::int32_t view_width,
                         std::int32_t view_height);

// False, with the reason, when the file cannot be read as a template.
bool OpenTemplateFile(OpenedTemplate& opened, const std::string& file, std::int32_t mode,
                      std::int32_t view_width, std::int32_t view_height, std::string& error);

// The k-th photo placeholder of the active layer, in stack order, takes the k-th photo;
// placeholders past the last photo keep what they hold. False, with the reason and nothing
// changed, when there are more photos than placeholders or a photo is no readable file.
bool PlacePhotos(CProject& project, const std::vector<std::string>& photos, std::string& error);
