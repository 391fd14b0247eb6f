// Opening templates: reading a file and checking that it is a template before anything of the
// open project is touched, and opening a project for a look without touching its file (the
// command-line tool's `info`).
#pragma once

#include <string>

#include "files/ini_profile.h"
#include "files/project_codec.h"
#include "model/project.h"

// A template file read into memory and found usable.
struct LoadedTemplate {
    std::string bytes;  // the file as it is on disk
    DecodedProjectFile decoded;
};

// Reads `path` with the file key in effect and checks that it holds a template. False, with a
// message for the user in `message` (in the project's language) that names the file and says
// why: it cannot be read, is not a template, is scrambled with another file key, or is in a
// newer or damaged format.
bool LoadTemplate(const CProject& project, const std::string& path, LoadedTemplate& loaded,
                  std::string* message);

// Reads the entries of a loaded template into the project as the reader of a file does; a
// plain file is left in container form afterwards (failing to convert it changes nothing).
void ReadLoadedTemplate(CProject& project, const LoadedTemplate& loaded, const std::string& path,
                        std::int32_t expected_mode);

// Empties the project and reads the entries as OpenProject reads an existing file.
void OpenProjectProfile(CProject& project, const IniProfile& profile, const std::string& path);
