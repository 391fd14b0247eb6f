// An initialization file held in memory: sections of key=value entries.
//
// Sections and keys are matched without regard to ASCII case. Reading accepts LF or CRLF line
// ends, blank lines, blanks around section names, keys and values, and a UTF-8 byte-order
// mark; lines before the first section and lines without '=' are ignored; a section that
// appears twice continues the first one and the first value of a key counts. Writing uses
// CRLF. Values are single lines of any length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IniProfile {
public:
    static IniProfile Parse(std::string_view text);
    // As Parse, but stops, with `within` false, at the first section beyond `max_sections`
    // distinct ones or the first entry beyond `max_entries` distinct ones, so that no text can
    // make the profile grow beyond a bound.
    static IniProfile Parse(std::string_view text, std::size_t max_sections,
                            std::size_t max_entries, bool& within);
    std::string Serialize() const;

    // The value, or the caller's default when the section or key is missing.
    std::string Get(std::string_view section, std::string_view key,
                    std::string_view fallback) const;
    const std::string* Find(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    std::size_t SectionCount() const { return sections_.size(); }
    // Section names as first written or read.
    std::vector<std::string> SectionNames() const;

    // A key written again keeps its place and takes the new value; new sections and keys are
    // appended in the order of their first write. The value must not hold a line break.
    void Set(std::string_view section, std::string_view key, std::string value);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    // Sections of a template hold a few dozen keys, found faster by a look along the entries
    // than through a hash table, which would also take more memory than the entries; only a
    // section grown beyond kIndexedFrom entries gets an index.
    static constexpr std::size_t kIndexedFrom = 64;
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> index;  // folded key -> entry, if indexed
    };

    Section& SectionFor(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    // The number of the entry with `key` in `section`, or npos.
    static std::size_t FindEntry(const Section& section, std::string_view key);
    // True when the key was new.
    static bool Add(Section& section, std::string_view key, std::string value, bool replace);

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> index_;  // folded name -> section
};
