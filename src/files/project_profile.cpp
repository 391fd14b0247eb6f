/*
 * Works out the reference size that stored fractions are taken of, reads the HEADER numbers, and
 * limits how many numbered sections the reader walks. ProfileToProject reads the header, then gets
 * a count per prefix from SectionsToRead and a base from FractionBaseFor before reading groups and
 * items.
 */
#include "files/project_profile.h"

#include <algorithm>

namespace {

// For example, a view side of 0 with a template side of 1800 gives 1800, and both not positive
// gives 1, so nothing is divided by zero.
double ReferenceSide(std::int32_t view_side, std::int32_t template_side) {
    if (view_side > 0)
        return view_side;
    return template_side > 0 ? template_side : 1;
}

// ORing with 0x20 folds ASCII case, so "item3" and "Item3" count as ITEM sections.
bool StartsWithFolded(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((name[i] | 0x20) != (prefix[i] | 0x20))
            return false;
    return true;
}

// The number written by "%d" after the prefix, or -1 when the rest is not such a number.
std::int64_t SectionNumber(std::string_view digits, std::int64_t limit) {
    // Only the form "%d" writes is accepted, so "ITEM01" and "ITEM+1" do not count. Stopping once
    // the number reaches the limit keeps it from overflowing.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
        if (number >= limit)
            return -1;
    }
    return number;
}

}  // namespace

FractionBase FractionBaseFor(const RECT& view, std::int32_t template_width,
                             std::int32_t template_height) {
    return FractionBase{ReferenceSide(view.Width(), template_width),
                        ReferenceSide(view.Height(), template_height)};
}

ProjectHeader ReadProjectHeader(const IniProfile& profile) {
    const auto get = [&](std::string_view key) {
        // A missing key reads as 0.
        return ParseInt(profile.Get("HEADER", key, "0"));
    };
    ProjectHeader header;
    header.mode = get("mode");
    header.layer_count = get("layer_count");
    header.multi_count = get("multi_count");
    header.item_count = get("item_count");
    header.init_color = COLORREF(get("init_color"));
    header.width = get("width");
    header.height = get("height");
    header.fit_photo = get("fit_photo") != 0;
    header.fit_faces = get("fit_faces") != 0;
    return header;
}

std::int32_t SectionsToRead(const IniProfile& profile, std::string_view prefix,
                            std::int32_t count) {
    // For example, with sections HEADER, ITEM0 and ITEM5, the limit is 3, so ITEM5 is ignored and
    // present is 1. An item_count of 10 then reads one section, and a negative count reads none.
    const std::int64_t limit = std::int64_t(profile.SectionCount());
    std::int64_t present = 0;  // one past the highest section present
    for (const std::string& name : profile.SectionNames()) {
        if (!StartsWithFolded(name, prefix))
            continue;
        const std::int64_t number =
            SectionNumber(std::string_view(name).substr(prefix.size()), limit);
        if (number >= 0)
            present = std::max(present, number + 1);
    }
    return std::int32_t(std::clamp<std::int64_t>(count, 0, present));
}
