// A batch run's photos taken from a list file instead of a folder scan, so that one scan
// serves every task of a run spread over many machines.
#pragma once

#include <string>
#include <vector>

// Empties `photos`, then reads `list_file`: one photo path a line, in the order of the run.
// A line's final carriage return and empty lines are left out; nothing else is trimmed, so
// names may hold blanks. A relative path is taken from the folder of the list file, so that
// the list means the same whatever a task's working folder. False with the reason when the
// file cannot be read or a line holds a NUL byte.
bool ReadPhotoList(const std::string& list_file, std::vector<std::string>& photos,
                   std::string& reason);

// The folder of `list_file` with a '/' after it ("./" for a bare file name).
std::string PhotoListFolder(const std::string& list_file);
