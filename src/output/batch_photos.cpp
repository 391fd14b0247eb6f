/*
 * Finds batch photos in a folder. MatchesWildcard compares a name with a '*'/'?' pattern, ignoring
 * ASCII case. CollectPhotoFiles lists the folder's regular files that match one pattern, sorted,
 * and CollectBatchPhotos runs it in turn for each comma-separated pattern of kBatchPhotoPatterns.
 */
#include "output/batch_photos.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {

// Folds ASCII letters only, so other bytes, such as UTF-8, must match exactly.
char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
    // Greedy matching with one back-track point: the last '*' seen.
    std::size_t n = 0, p = 0;
    std::size_t star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            // On a mismatch after a '*', the star takes one more name character. For "a*b" against
            // "axxb", matching retries at n = 2 and then at n = 3, where "b" matches.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "*" and "a*" both accept "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

void CollectPhotoFiles(const std::string& folder, const std::string& pattern,
                       std::vector<std::string>& list) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // An unreadable folder gives nothing, and entries whose type cannot be read are skipped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec))
            continue;
        std::string name = it->path().filename().string();
        if (MatchesWildcard(name, pattern))
            names.push_back(std::move(name));
    }
    // Sorting happens per pattern, so the list is grouped in kBatchPhotoPatterns order and sorted
    // within each group.
    std::sort(names.begin(), names.end());
    const bool has_separator = !folder.empty() && folder.back() == '/';
    for (const std::string& name : names)
        list.push_back(folder + (has_separator ? "" : "/") + name);
}

void CollectBatchPhotos(const std::string& folder, std::vector<std::string>& list) {
    // The list is cleared here, while CollectPhotoFiles only appends to it.
    list.clear();
    std::string_view patterns = kBatchPhotoPatterns;
    while (!patterns.empty()) {
        const std::size_t comma = patterns.find(',');
        CollectPhotoFiles(folder, std::string(patterns.substr(0, comma)), list);
        patterns = comma == std::string_view::npos ? "" : patterns.substr(comma + 1);
    }
}
