// Opening and closing a project, and switching the template under the placed photos.
#include <algorithm>
#include <filesystem>

#include "files/project_open.h"
#include "files/project_profile.h"

namespace {

// An empty path counts as missing without touching the filesystem. The error_code overload makes a
// filesystem error count as missing instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// Counters never fall below an id still in use, so new layers and items get fresh ids.
void RaiseCountersToIdsInUse(CProject& project) {
    for (const auto& layer : project.layers) {
        // Layer ids raise only the layer counter, and item ids in every layer raise the item
        // counter. For example, a counter at 999 and items numbered 1001 and 1003 leave it at
        // 1003.
        project.layer_id_counter = std::max(project.layer_id_counter, layer->num_id);
        for (const auto& item : layer->items)
            project.item_id_counter = std::max(project.item_id_counter, item->num_id);
    }
}

}  // namespace

bool CProject::OpenProject(const std::string& path, std::string* error) {
    // The project is emptied and its history cleared before anything is read, so an existing
    // file's entries land in an empty project.
    EmptyProject();
    ClearHistory();
    bool read = true;
    if (FileExists(path)) {
        read = ReadIniFile(path, mode, error);
        active_layer = 0;
    } else {
        used_photos.clear();
    }
    // The path and the snapshot are set even when reading failed; only the return value tells of
    // the failure.
    project_file = path;
    TakeSnapshot();
    return read;
}

bool CProject::SwitchTemplate(const std::string& path, std::string* error) {
    // Outside mode 1, or for the template already open, nothing changes and success is reported.
    if (path == project_file || mode != 1)
        return true;
    if (CLayer* layer = CurrentLayer()) {
        // Only the current layer is emptied, from the back. The picture file of each photo item is
        // kept in used_photos when it still exists on disk.
        while (!layer->items.empty()) {
            CItem& item = *layer->items.back();
            if (item.type == kPhoto && FileExists(item.image_file))
                used_photos.push_back(item.image_file);
            FreeItemData(item);
            layer->items.pop_back();
        }
    }
    clipboard.clear();
    // With no ids in the new template the counters stay at -1 and 999; RaiseCountersToIdsInUse
    // lifts them past any id it does hold.
    layer_id_counter = -1;
    item_id_counter = 999;
    project_file.clear();
    groups.clear();

    // The template is read in mode 0, not the project's mode 1. project_file stays cleared during
    // the read and is set afterwards even on failure.
    const bool read = ReadIniFile(path, 0, error);
    RaiseCountersToIdsInUse(*this);
    project_file = path;
    owner.RefreshBatchTemplateInfo();
    ClearHistory();
    clipboard.clear();
    return read;
}

void OpenProjectProfile(CProject& project, const IniProfile& profile, const std::string& path) {
    project.EmptyProject();
    project.ClearHistory();
    // Reading follows the existing-file branch of OpenProject. Nothing here reports a profile that
    // could not be read.
    ProfileToProject(project, profile, project.mode);
    project.active_layer = 0;
    project.project_file = path;
    project.TakeSnapshot();
}
