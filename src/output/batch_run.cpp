// The batch engine's operations on the project: checks, placing a group, emptying the
// placeholders.
#include <filesystem>

#include "model/project.h"

namespace {

// An empty path counts as missing. The error_code overload makes an unreadable path give false
// instead of throwing.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// exists accepts any entry, so a folder given as the template file passes this check.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

}  // namespace

// Runs every check and collects each failing message id in a fixed order: source, destination,
// template, placeholders, group size. An empty result means all checks pass.
std::vector<std::int32_t> CProject::FailedBatchChecks(const BatchSettings& settings) const {
    std::vector<std::int32_t> failed;
    if (!IsFolder(settings.source))
        failed.push_back(IDS_BAD_SOURCE_FOLDER);
    if (!IsFolder(settings.destination))
        failed.push_back(IDS_BAD_DEST_FOLDER);
    if (!IsFile(project_file))
        failed.push_back(IDS_CHOOSE_TEMPLATE);
    if (PhotoCount() == 0)
        failed.push_back(IDS_NO_PLACEHOLDERS);
    if (settings.per_group <= 0)
        failed.push_back(IDS_NO_GROUP_SIZE);
    return failed;
}

// The window shows the first failure only.
bool CProject::ValidateBatch(const BatchSettings& settings) {
    const std::vector<std::int32_t> failed = FailedBatchChecks(settings);
    if (!failed.empty())
        owner.Windows().MessageBox(LoadResString(failed.front()));
    return failed.empty();
}

// Placeholder number k of the current layer gets the photo at index start + k mod per_group, or an
// empty name past the list's end. With per_group 1 and two placeholders, both get photos[start].
// rect2 is reset to rect for each placeholder.
void CProject::PlaceBatchGroup(const std::vector<std::string>& photos, std::size_t start,
                               std::int32_t per_group) {
    CLayer* layer = CurrentLayer();
    if (!layer || per_group <= 0)
        return;
    std::size_t k = 0;
    for (const auto& item : layer->items) {
        if (item->type != kPhoto)
            continue;
        const std::size_t index = start + k++ % std::size_t(per_group);
        item->image_file = index < photos.size() ? photos[index] : std::string();
        item->reload_picture = true;
        item->rect2 = item->rect;
    }
}

// Empties every photo placeholder of the current layer and flags it for reloading. rect2 is left
// as PlaceBatchGroup set it.
void CProject::ClearBatchPlaceholders() {
    if (CLayer* layer = CurrentLayer())
        for (const auto& item : layer->items)
            if (item->type == kPhoto) {
                item->image_file.clear();
                item->reload_picture = true;
            }
}
