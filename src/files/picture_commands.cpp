// Assigning picture and mask files to the selected items.
#include <filesystem>

#include "files/picture_cache.h"
#include "model/project.h"

namespace {

// Empty paths count as missing, and filesystem errors give false rather than an exception.
bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// The inner break ends only the current layer, so the last layer holding an empty photo wins; when
// there is none, the selection is kept.
void CProject::SelectNextEmptyPhoto() {
    for (auto& layer : layers) {
        for (auto& item : layer->items) {
            if (item->type != kPhoto || IsExistingFile(item->image_file))
                continue;
            ClearSelection();
            item->selected = true;
            break;
        }
    }
}

void CProject::SetImageFile(const std::string& path, std::int32_t kind) {
    if (active_layer == -1)
        return;
    // Kind -1 goes on with nothing selected, while other kinds, except a use-mode photo, stop here
    // without a snapshot.
    if (SelectedCount() == 0) {
        if (kind == kPhoto && mode == kUseMode)
            SelectNextEmptyPhoto();
        else if (kind != -1)
            return;
    }
    // The host may have written a new picture under the same name: it is read afresh.
    ForgetSharedPicture(path);
    bool photo_placed = false;
    for (auto& layer : layers) {
        for (auto& item : layer->items) {
            if (!item->selected)
                continue;
            // Pictures and stickers need a matching kind, but a use-mode photo takes the file
            // whatever the kind.
            if ((item->type == kPicture && kind == kPicture) ||
                (item->type == kSticker && kind == kSticker)) {
                item->image_file = path;
                item->reload_picture = true;
            } else if (mode == kUseMode && item->type == kPhoto) {
                item->rect2 = item->rect;
                item->image_file = path;
                item->reload_picture = true;
                photo_placed = true;
            }
        }
    }
    // The photo just filled now names an existing file, so the selection moves past it.
    if (photo_placed)
        SelectNextEmptyPhoto();
    TakeSnapshot();
}

void CProject::SetMaskFile(const std::string& path) {
    for (auto& layer : layers) {
        for (auto& item : layer->items) {
            const bool takes_mask =
                item->type == kPicture || item->type == kPhoto || item->type == kEffect;
            // Repeating the same path raises no reload flag.
            if (!item->selected || !takes_mask || item->mask_file == path)
                continue;
            item->mask_file = path;
            item->reload_mask = true;
            // A negative index means the item is in no group; otherwise the group's other cells
            // get the mask too.
            const std::int32_t g = GroupOfItem(*item);
            if (g >= 0)
                ApplyToGroup(*groups[std::size_t(g)], *item);
        }
    }
    TakeSnapshot();
}
