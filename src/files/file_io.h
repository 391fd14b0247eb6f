// Whole-file reading and crash-safe writing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads the whole file into `bytes`. A file larger than `limit` bytes is refused, so that no
// input can make the program allocate without bound, and so is anything but a regular file (a
// named pipe is refused without waiting for a writer). On failure `error` says why.
bool ReadFileBytes(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string* error = nullptr);

// The text of an errno value as a reason in a message: strerror's, but a full disk is told as
// "no space left on device".
std::string ErrorText(int error_number);

// Why a file of `mode` (st_mode) cannot be read as a file, e.g. "is a named pipe, not a regular
// file".
std::string NotARegularFile(unsigned mode);
// Why `path` is not a regular file one could read ("No such file or directory", "is a named
// pipe, ..."), links followed, without opening it; empty when it is one.
std::string WhyNotARegularFile(const std::string& path);

// Writes `bytes` to a new file in the folder of `path`, flushes it to disk and renames it over
// `path`. Whatever happens (a crash, a full disk), `path` then holds either its old content or
// the new one whole; a failed write removes the new file and leaves the old one as it was.
// An existing file keeps its permissions; a symbolic link keeps pointing at the file it names,
// which is the one replaced.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);
