// The file of the one selected photo, for GetImageFile.
#include "model/project.h"

std::string CProject::GetSelectedPhotoFile() const {
    if (SelectedCount() != 1)
        return {};
    const CItem* item = TopSelectedItem();
    return item && item->type == kPhoto ? item->image_file : std::string();
}
