/*
 * Turns a command-line format name into an index into kBatchFormats. A whole number in range is
 * taken as the index; any other name is matched against a spelling built from each entry's
 * project-file flag and image extension.
 */
#include "output/batch_formats.h"

#include <cctype>
#include <charconv>

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::optional<int> ParseBatchFormat(const std::string& name) {
    int index = 0;
    const char* end = name.data() + name.size();
    // Only a string that is a number from end to end takes the index path: "1x" stops early and
    // goes on to the name match, which also fails.
    const auto [ptr, ec] = std::from_chars(name.data(), end, index);
    if (!name.empty() && ec == std::errc() && ptr == end)
        return index >= 0 && index < int(kBatchFormats.size()) ? std::optional(index)
                                                               : std::nullopt;

    const std::string wanted = Lower(name);
    if (wanted == "all")
        return int(kBatchFormats.size()) - 1;
    for (int i = 0; i < int(kBatchFormats.size()); ++i) {
        const BatchFormat& format = kBatchFormats[std::size_t(i)];
        if (format.save_all)
            continue;
        // image_ext + 1 drops the leading dot, so ".jpg" becomes "jpg" and entry 7 is spelled
        // "crd+jpg".
        const std::string image = format.image_ext ? std::string(format.image_ext + 1) : "";
        const std::string spelled =
            format.project_file ? (image.empty() ? "crd" : "crd+" + image) : image;
        if (wanted == spelled)
            return i;
    }
    return std::nullopt;
}
