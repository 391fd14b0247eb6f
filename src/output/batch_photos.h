// The photos of a batch run, collected from the source folder.
#pragma once

#include <string>
#include <vector>

// The patterns a batch run takes photos by, in the order their matches are listed: the six
// of the original format list first, then the spellings and formats added since.
inline constexpr const char* kBatchPhotoPatterns =
    "*.jpg,*.bmp,*.png,*.gif,*.ico,*.tif,*.jpeg,*.tiff,*.webp,*.heic,*.heif,*.avif";

// Whether `name` matches the wildcard `pattern` ('*' any run of characters, '?' one character).
// Letters are compared without regard to ASCII case, as file names were on the system the
// templates come from, so "IMG_1.JPG" is a JPEG photo like "img_2.jpg".
bool MatchesWildcard(const std::string& name, const std::string& pattern);

// Appends the full paths (folder, a '/' unless the folder ends in one, file name) of the
// regular files of `folder` whose names match `pattern`. The matches are appended sorted by
// the bytes of their names, so that a run's order never depends on the file system's own
// listing order. A missing or unreadable folder appends nothing.
void CollectPhotoFiles(const std::string& folder, const std::string& pattern,
                       std::vector<std::string>& list);

// Empties `list`, then collects each pattern of kBatchPhotoPatterns in turn: all JPEG photos
// first, then BMP, PNG, GIF, ICO and TIF, then JPEG, TIFF, WebP, HEIC, HEIF and AVIF.
void CollectBatchPhotos(const std::string& folder, std::vector<std::string>& list);
