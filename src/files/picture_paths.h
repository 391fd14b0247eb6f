// Finding a template picture whose stored path may come from another machine.
#pragma once

#include <string>

// The part of a stored path after its last separator; both '\' and '/' separate, since
// project files may come from Windows.
std::string StoredFileName(const std::string& stored);

// The first existing file among the candidates for a stored picture path, or "" when none
// exists: the path itself; extern_res/ + its file name; the project's picture folder (the
// project file without its extension) + its file name; the application folder + the part of
// the path from the first library marker (pic_lib, smallPic_lib, mask_lib, photos, in this
// order) onwards.
std::string ResolvePicturePath(const std::string& stored, const std::string& app_folder,
                               const std::string& project_file);
