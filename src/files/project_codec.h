// The bytes of a project file and its entries: the container around GB18030 text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/ini_profile.h"
#include "files/scrambled_container.h"

// Project files beyond this size are refused: no template comes near it, and a file of
// nothing but minimal sections then still makes fewer than two million items.
inline constexpr std::size_t kMaxProjectFileSize = std::size_t(16) << 20;

// A template holds at most this many items, layers and groups together; a project file with
// more sections, or with more than kMaxProjectEntries entries, is refused as it is read. Memory
// then stays within a small factor of the file's size, whatever the file holds.
inline constexpr std::size_t kMaxTemplateObjects = 10000;
inline constexpr std::size_t kMaxProjectEntries = 64 * (kMaxTemplateObjects + 1);

struct DecodedProjectFile {
    IniProfile profile;
    // False when the file holds more than the limits above; the profile is then incomplete.
    bool within_limits = true;
    // kConverted: the file was scrambled; kAlreadyInForm: it was plain; kKeyRefused: scrambled
    // with another key or cut short, and the profile is empty.
    ContainerStatus container = ContainerStatus::kKeyRefused;
};

// Unscrambles in memory and decodes GB18030 (UTF-8 after a byte-order mark).
DecodedProjectFile DecodeProjectFile(std::string_view bytes, std::string_view key);
// Reads and decodes a project file with the file key in effect: false, with the reason, when
// the file is missing, not a regular file, unreadable or too large, holds more than the limits
// above, is scrambled with another key, or the key setting is unusable. `bytes` receives the
// file as it is on disk.
bool LoadProjectFile(const std::string& path, std::string& bytes, DecodedProjectFile& decoded,
                     std::string* error);
// CRLF lines in GB18030, scrambled with `key`.
std::string EncodeProjectFile(const IniProfile& profile, std::string_view key);
