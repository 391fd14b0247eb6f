// Opening and closing a project, and switching the template under the placed photos. A file is
// read and checked whole before the open project is touched, so a file that cannot be opened
// leaves the template, its photos, its history and its file name as they were.
#include "files/project_open.h"

#include <algorithm>
#include <filesystem>

#include "files/file_io.h"
#include "files/file_key.h"
#include "files/project_profile.h"

namespace {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// Counters never fall below an id still in use, so new layers and items get fresh ids.
void RaiseCountersToIdsInUse(CProject& project) {
    for (const auto& layer : project.layers) {
        project.layer_id_counter = std::max(project.layer_id_counter, layer->num_id);
        for (const auto& item : layer->items)
            project.item_id_counter = std::max(project.item_id_counter, item->num_id);
    }
}

// The reason a file reader gives, without the "cannot read PATH: " that the message says
// in its own words.
std::string ReadFailure(const std::string& path, const std::string& error) {
    const std::string prefix = "cannot read " + path + ": ";
    return error.starts_with(prefix) ? error.substr(prefix.size()) : error;
}

// Why the header cannot be a template's that this reader understands; empty when it can.
std::string HeaderProblem(const ProjectHeader& header) {
    if (header.mode != kDesignMode && header.mode != kUseMode)
        return "mode " + std::to_string(header.mode);
    if (header.layer_count < 0 || header.multi_count < 0 || header.item_count < 0)
        return "a negative count";
    return {};
}

bool Refuse(const CProject& project, const std::string& path, int reason, const std::string& detail,
            std::string* message) {
    if (message) {
        *message = project.LoadResString(IDS_CANNOT_OPEN) + " \"" + path +
                   "\": " + project.LoadResString(reason);
        if (!detail.empty())
            *message += " (" + detail + ")";
    }
    return false;
}

}  // namespace

bool LoadTemplate(const CProject& project, const std::string& path, LoadedTemplate& loaded,
                  std::string* message) {
    loaded = LoadedTemplate();
    std::string error;
    const std::optional<std::string> key = CurrentFileKey(&error);
    if (!key)
        return Refuse(project, path, IDS_WRONG_FILE_KEY, error, message);
    if (!ReadFileBytes(path, kMaxProjectFileSize, loaded.bytes, &error))
        return Refuse(project, path, IDS_FILE_UNREADABLE, ReadFailure(path, error), message);
    loaded.decoded = DecodeProjectFile(loaded.bytes, *key);
    if (loaded.decoded.container == ContainerStatus::kKeyRefused) {
        if (loaded.bytes.size() < kContainerHeadSize)
            return Refuse(project, path, IDS_NEWER_OR_DAMAGED, "the container is cut short",
                          message);
        return Refuse(project, path, IDS_WRONG_FILE_KEY, {}, message);
    }
    if (!loaded.decoded.profile.HasSection("HEADER"))
        return Refuse(project, path, IDS_NOT_A_TEMPLATE, {}, message);
    const std::string problem = HeaderProblem(ReadProjectHeader(loaded.decoded.profile));
    if (!problem.empty())
        return Refuse(project, path, IDS_NEWER_OR_DAMAGED, problem, message);
    return true;
}

void ReadLoadedTemplate(CProject& project, const LoadedTemplate& loaded, const std::string& path,
                        std::int32_t expected_mode) {
    ProfileToProject(project, loaded.decoded.profile, expected_mode);
    // Opening leaves a plain file in container form. Failing to convert it (a read-only
    // folder) does not make the read fail.
    std::string scrambled;
    if (loaded.decoded.container == ContainerStatus::kAlreadyInForm &&
        ScrambleBytes(loaded.bytes, CurrentFileKey().value_or(""), scrambled) ==
            ContainerStatus::kConverted)
        WriteFileAtomically(path, scrambled);
}

bool CProject::OpenProject(const std::string& path, std::string* error) {
    LoadedTemplate loaded;
    if (!path.empty() && !LoadTemplate(*this, path, loaded, error))
        return false;
    EmptyProject();
    ClearHistory();
    if (path.empty()) {
        used_photos.clear();
    } else {
        ReadLoadedTemplate(*this, loaded, path, mode);
        active_layer = 0;
    }
    project_file = path;
    TakeSnapshot();
    return true;
}

bool CProject::SwitchTemplate(const std::string& path, std::string* error) {
    if (path == project_file)
        return true;
    if (mode != kUseMode) {
        if (error)
            *error = LoadResString(IDS_SWITCH_IN_USE_MODE);
        return false;
    }
    LoadedTemplate loaded;
    if (!LoadTemplate(*this, path, loaded, error))
        return false;
    if (CLayer* layer = CurrentLayer()) {
        while (!layer->items.empty()) {
            CItem& item = *layer->items.back();
            if (item.type == kPhoto && FileExists(item.image_file))
                used_photos.push_back(item.image_file);
            FreeItemData(item);
            layer->items.pop_back();
        }
    }
    clipboard.clear();
    layer_id_counter = -1;
    item_id_counter = 999;
    project_file.clear();
    groups.clear();

    ReadLoadedTemplate(*this, loaded, path, 0);
    RaiseCountersToIdsInUse(*this);
    project_file = path;
    owner.Windows().RefreshBatchTemplateInfo();
    ClearHistory();
    return true;
}

void OpenProjectProfile(CProject& project, const IniProfile& profile, const std::string& path) {
    project.EmptyProject();
    project.ClearHistory();
    ProfileToProject(project, profile, project.mode);
    project.active_layer = 0;
    project.project_file = path;
    project.TakeSnapshot();
}
