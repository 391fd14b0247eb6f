// Opening a project for a look without touching its file (the command-line tool's `info`):
// the steps of CProject::OpenProject on entries read by LoadProjectFile.
#pragma once

#include <string>

#include "files/ini_profile.h"
#include "model/project.h"

// Empties the project and reads the entries as OpenProject reads an existing file.
void OpenProjectProfile(CProject& project, const IniProfile& profile, const std::string& path);
