// The files a batch result is made of, and whether they are still what the manifest recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/batch_manifest.h"

// The names (relative to the destination) a result `name` in save format `format` is written
// under: "name.crd" and or "name.EXT"; for a save-all result its folder, "name_name/".
std::vector<std::string> BatchResultEntries(const std::string& name, std::int32_t format);

// The files of the result `name` as they are now in `destination`, relative to it, sorted by
// their bytes: the entries above, a save-all folder by every file in it. Temporary files of
// writes in progress are no part of a result.
std::vector<std::string> BatchResultFiles(const std::string& destination, const std::string& name,
                                          std::int32_t format);

// The size and SHA-256 of each of `files` in `destination`; false with the reason when one
// cannot be read.
bool DescribeOutputs(const std::string& destination, const std::vector<std::string>& files,
                     std::vector<ManifestOutput>& outputs, std::string& reason);

// Empty when every output of `record` is in `destination` with its recorded size and SHA-256;
// otherwise what is wrong with the first that is not ("new_a.jpg is missing").
std::string CheckOutputs(const std::string& destination, const ManifestRecord& record);
