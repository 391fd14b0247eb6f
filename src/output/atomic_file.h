// Files written beside their final name and renamed into place when complete, so that a
// failed or interrupted write never leaves a half file under the final name.
#pragma once

#include <optional>
#include <string>

// A fresh path in the folder of `final_path`, hidden, ending in the same file name (so the
// writers, which choose the format by the extension, write the same format).
std::string TemporaryPathBeside(const std::string& final_path);

// The final file name a temporary file name stands for: one given by TemporaryPathBeside, or by
// the project-file writer (".NAME.PID-N.tmp"), or one of those for the other. Nothing for any
// other name.
std::optional<std::string> FinalNameOfTemporary(const std::string& file_name);

// Renames the finished `temporary` file over `final_path`. On failure removes `temporary`
// and gives false with the reason.
bool CommitFile(const std::string& temporary, const std::string& final_path, std::string& reason);

// Removes a temporary file that will not be committed; a missing file is no error.
void DiscardFile(const std::string& temporary);

// Copies `source` to `target` through a temporary file beside it.
bool CopyFileBeside(const std::string& source, const std::string& target, std::string& reason);
