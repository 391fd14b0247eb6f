// Pictures decoded once per file and size. Every item that shows the same file, in any project
// of the process, takes a copy that shares the decoded pixels; turning a copy leaves the kept
// picture as it is.
//
// The cache keeps at most its budget of decoded pixels, 4 bytes a pixel: by default
// kDefaultPictureCacheMB megabytes, or what the environment variable DEZ_PICTURE_CACHE_MB says
// (a whole number of megabytes; 0 keeps nothing), or what the host sets, in that rising order
// of precedence. Past the budget the least recently used pictures go; a picture larger than
// the whole budget is decoded but not kept. Pictures already handed out stay with their
// holders whatever the cache drops.
//
// A picture is known by its path, the file's modification time and its size: a file changed
// on disk is decoded afresh, and its old pictures go. Safe to use from several threads.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "files/picture_loading.h"

inline constexpr std::size_t kDefaultPictureCacheMB = 256;

// Sets the host's budget in megabytes, dropping what no longer fits; an empty optional goes
// back to DEZ_PICTURE_CACHE_MB and the default.
void SetPictureCacheBudget(std::optional<std::size_t> megabytes);
// The budget in effect, in bytes.
std::size_t PictureCacheBudget();
// The bytes of decoded pixels the cache keeps now.
std::size_t PictureCacheBytes();

// The picture of `path` decoded for `shown` (not yet turned), as LoadPictureFile decodes it:
// a kept picture of the same file that covers the size without being more than twice as large
// a side, or else the file decoded now and kept. Nullptr when it cannot be read or decoded.
std::unique_ptr<Bitmap> LoadSharedPicture(const std::string& path, const ShownSize& shown,
                                          std::string* error = nullptr);

// Drops every kept picture of `path`, so that its next load reads the file again.
void ForgetSharedPicture(const std::string& path);
