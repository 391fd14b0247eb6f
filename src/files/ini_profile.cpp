/*
 * Keeps sections in a vector in first-seen order, with a hash index from the ASCII-lowercased name
 * to the section's position. Each section keeps its entries in a vector that gains its own folded
 * index only beyond kIndexedFrom entries. Parse feeds lines to SectionFor and to Add without
 * replacing, so the first value wins, while Set calls Add with replacing. Both keep each vector
 * and its index in step, and for that reason sections and entries are only ever appended.
 * Serialize walks the vectors, so the output follows insertion order.
 */
#include "files/ini_profile.h"

#include <cassert>
#include <cstdint>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only ASCII letters fold; the bytes of non-ASCII text pass unchanged, so such keys match only
// exactly.
char FoldChar(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string Fold(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = FoldChar(c);
    return folded;
}

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldChar(a[i]) != FoldChar(b[i]))
            return false;
    return true;
}

std::string_view Trim(std::string_view text) {
    // Only spaces and tabs count as blanks; a line of nothing but blanks becomes empty.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

IniProfile IniProfile::Parse(std::string_view text) {
    bool within = true;
    // With SIZE_MAX for both bounds, neither can be passed.
    return Parse(text, SIZE_MAX, SIZE_MAX, within);
}

IniProfile IniProfile::Parse(std::string_view text, std::size_t max_sections,
                             std::size_t max_entries, bool& within) {
    IniProfile profile;
    within = true;
    // A byte-order mark is skipped only at the very start of the text.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    Section* current = nullptr;
    std::size_t entries = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' takes the rest of the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The CR goes before trimming, so CRLF lines read the same as LF lines.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = Trim(line);
        if (!line.empty() && line.front() == '[') {
            const auto close = line.find(']');
            // Without ']' the rest of the line is the name, e.g. "[ Item0" gives "Item0"; anything
            // after ']' is ignored.
            const std::string_view name =
                Trim(line.substr(1, close == line.npos ? line.npos : close - 1));
            // A section already seen does not count against the bound, because it only continues
            // the first. With sections S, T, U and max_sections 2, reading stops at U.
            if (profile.sections_.size() >= max_sections && !profile.FindSection(name)) {
                within = false;
                break;
            }
            current = &profile.SectionFor(name);
            continue;
        }
        const auto equals = line.find('=');
        // Entries before any section are dropped. Only new keys count, and the count is raised
        // after adding, so the entry beyond the bound is still added before the stop. With 300
        // keys in S, x in T and y in U under max_entries 301, y is the 302nd entry and ends
        // reading.
        if (current && equals != std::string_view::npos &&
            Add(*current, Trim(line.substr(0, equals)), std::string(Trim(line.substr(equals + 1))),
                false) &&
            ++entries > max_entries) {
            within = false;
            break;
        }
    }
    return profile;
}

// Names and keys are written with their first spelling. Values hold no line break, so each entry
// takes exactly one line.
std::string IniProfile::Serialize() const {
    std::string text;
    for (const Section& section : sections_) {
        text += '[';
        text += section.name;
        text += "]\r\n";
        for (const Entry& entry : section.entries) {
            text += entry.key;
            text += '=';
            text += entry.value;
            text += "\r\n";
        }
    }
    return text;
}

std::string IniProfile::Get(std::string_view section, std::string_view key,
                            std::string_view fallback) const {
    const std::string* value = Find(section, key);
    return value ? *value : std::string(fallback);
}

const std::string* IniProfile::Find(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found)
        return nullptr;
    const std::size_t entry = FindEntry(*found, key);
    // FindEntry marks absence with std::string::npos.
    return entry == std::string::npos ? nullptr : &found->entries[entry].value;
}

bool IniProfile::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

std::vector<std::string> IniProfile::SectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_)
        names.push_back(section.name);
    return names;
}

void IniProfile::Set(std::string_view section, std::string_view key, std::string value) {
    // A line break would split the value when the text is next parsed; the assert checks this only
    // in debug builds.
    assert(value.find_first_of("\r\n") == std::string::npos);
    Add(SectionFor(section), key, std::move(value), true);
}

IniProfile::Section& IniProfile::SectionFor(std::string_view name) {
    // A new name is given sections_.size(), the position the push_back below fills. An existing
    // name keeps its position and its first spelling.
    const auto [slot, inserted] = index_.try_emplace(Fold(name), sections_.size());
    if (inserted)
        sections_.push_back(Section{std::string(name), {}, {}});
    // The reference stays valid only until a new section is appended, which may move the vector.
    return sections_[slot->second];
}

const IniProfile::Section* IniProfile::FindSection(std::string_view name) const {
    const auto found = index_.find(Fold(name));
    return found == index_.end() ? nullptr : &sections_[found->second];
}

std::size_t IniProfile::FindEntry(const Section& section, std::string_view key) {
    // An index exists only after the section has passed kIndexedFrom entries, so a non-empty index
    // covers every entry.
    if (!section.index.empty()) {
        const auto found = section.index.find(Fold(key));
        return found == section.index.end() ? std::string::npos : found->second;
    }
    for (std::size_t i = 0; i < section.entries.size(); ++i)
        if (EqualFolded(section.entries[i].key, key))
            return i;
    return std::string::npos;
}

bool IniProfile::Add(Section& section, std::string_view key, std::string value, bool replace) {
    const std::size_t found = FindEntry(section, key);
    if (found != std::string::npos) {
        if (replace)
            section.entries[found].value = std::move(value);
        // An existing key always gives false, whether or not its value was replaced; Parse counts
        // only the keys for which Add returns true.
        return false;
    }
    section.entries.push_back(Entry{std::string(key), std::move(value)});
    if (!section.index.empty()) {
        section.index.emplace(Fold(key), section.entries.size() - 1);
    } else if (section.entries.size() > kIndexedFrom) {
        for (std::size_t i = 0; i < section.entries.size(); ++i)
            section.index.emplace(Fold(section.entries[i].key), i);
    }
    return true;
}
