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
    // Whether the content is text: no control character but tab, carriage return and line
    // feed. A picture or any other binary file has some within its first bytes.
    bool text = false;
    // Whether the content ends with a line break, as every line a template writer writes does;
    // true for an empty content.
    bool ends_with_line_break = false;
};

// Unscrambles in memory and decodes GB18030 (UTF-8 after a byte-order mark).
DecodedProjectFile DecodeProjectFile(std::string_view bytes, std::string_view key);
// CRLF lines in GB18030, scrambled with `key`.
std::string EncodeProjectFile(const IniProfile& profile, std::string_view key);
