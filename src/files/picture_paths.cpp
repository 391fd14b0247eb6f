/*
 * Maps a picture path saved in a project, possibly written on another machine with either
 * separator, to a file that exists here. ResolvePicturePath tries candidates in a fixed order. It
 * uses StoredFileName for the folder-based candidates and FindMarker with NativeTail to rebuild a
 * library path under the application folder.
 */
#include "files/picture_paths.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The position of the first "<sep>name<sep>" in the path, either separator on either side.
std::size_t FindMarker(const std::string& path, std::string_view name) {
    // Every occurrence is tried, so a marker first found inside a longer name can still match
    // later.
    for (std::size_t at = path.find(name); at != std::string::npos; at = path.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        // The marker must sit between separators; the returned position is the leading
        // separator's, which the rebuilt tail keeps.
        if (at > 0 && IsSeparator(path[at - 1]) && end < path.size() && IsSeparator(path[end]))
            return at - 1;
    }
    return std::string::npos;
}

// A stored tail such as \pic_lib\flowers\a.jpg as a native relative path.
std::string NativeTail(std::string tail) {
    for (char& c : tail)
        if (c == '\\')
            c = '/';
    return tail;
}

}  // namespace

std::string StoredFileName(const std::string& stored) {
    std::size_t cut = stored.size();
    while (cut > 0 && !IsSeparator(stored[cut - 1]))
        --cut;
    return stored.substr(cut);
}

std::string ResolvePicturePath(const std::string& stored, const std::string& app_folder,
                               const std::string& project_file) {
    if (IsExistingFile(stored))
        return stored;
    const std::string name = StoredFileName(stored);
    if (!name.empty()) {
        const std::string in_extern_res = app_folder + "/extern_res/" + name;
        if (IsExistingFile(in_extern_res))
            return in_extern_res;
        if (project_file.size() >= 4) {
            const std::string beside_project =
                project_file.substr(0, project_file.size() - 4) + "/" + name;
            if (IsExistingFile(beside_project))
                return beside_project;
        }
    }
    static constexpr std::array<std::string_view, 4> kMarkers = {"pic_lib", "smallPic_lib",
                                                                 "mask_lib", "photos"};
    // The first marker whose rebuilt path exists is returned, so pic_lib beats photos in
    // C:\pic_lib\photos\p.jpg.
    for (const std::string_view marker : kMarkers) {
        const std::size_t at = FindMarker(stored, marker);
        if (at == std::string::npos)
            continue;
        const std::string in_library = app_folder + NativeTail(stored.substr(at));
        if (IsExistingFile(in_library))
            return in_library;
    }
    return {};
}
