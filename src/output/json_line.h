// A small JSON reader and string writer for the batch manifest, one record a line.
//
// Strings are byte strings, as file names are: bytes that do not form UTF-8 are written as the
// escapes \udc80..\udcff and read back as those bytes, so every file name survives a round
// trip unchanged. Numbers are integers only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
    Kind kind = Kind::kNull;
    bool boolean = false;
    std::int64_t number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The member `key` of an object, or null.
    const JsonValue* Find(std::string_view key) const;
};

// The one value `text` holds (blanks around it allowed), or nothing when it is not JSON of the
// kinds above or nests deeper than 16 levels.
std::optional<JsonValue> ParseJson(std::string_view text);

// Appends `bytes` as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view bytes);
