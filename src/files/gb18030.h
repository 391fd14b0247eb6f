// Project files keep their text in GB18030 (byte for byte GBK for every GBK character, and
// able to hold any other character too); the program works in UTF-8.
#pragma once

#include <string>
#include <string_view>

// Bytes that are not valid UTF-8 are written as U+FFFD.
std::string Utf8ToGb18030(std::string_view utf8);
// Bytes that are not valid GB18030 become U+FFFD, one per byte.
std::string Gb18030ToUtf8(std::string_view gb18030);
