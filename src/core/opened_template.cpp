/*
 * Opens a template file onto an OpenedTemplate and fills its photo placeholders. OpenTemplateFile
 * loads and decodes the file and hands the result to OpenDecodedTemplate. That function reads the
 * header, sizes the owner's view, sets the application folder and the mode, and opens the profile
 * into the project last. PlacePhotos checks the photo count and every photo file before it changes
 * any placeholder.
 */
#include "core/opened_template.h"

#include "files/app_folder.h"
#include "files/file_io.h"
#include "files/project_open.h"

void OpenDecodedTemplate(OpenedTemplate& opened, const DecodedProjectFile& decoded,
                         const std::string& file, std::int32_t mode, std::int32_t view_width,
                         std::int32_t view_height) {
    opened.header = ReadProjectHeader(decoded.profile);
    // A zero or negative value in either dimension makes both come from the header. For example,
    // 800 x 0 gives the template's own width and height, not 800.
    const bool own_size = view_width <= 0 || view_height <= 0;
    opened.owner.view = own_size ? RECT{0, 0, opened.header.width, opened.header.height}
                                 : RECT{0, 0, view_width, view_height};
    opened.owner.app_folder = DefaultAppFolder();
    opened.project.mode = mode;
    OpenProjectProfile(opened.project, decoded.profile, file);
}

bool OpenTemplateFile(OpenedTemplate& opened, const std::string& file, std::int32_t mode,
                      std::int32_t view_width, std::int32_t view_height, std::string& error) {
    std::string bytes;
    DecodedProjectFile decoded;
    if (!LoadProjectFile(file, bytes, decoded, &error))
        return false;
    OpenDecodedTemplate(opened, decoded, file, mode, view_width, view_height);
    return true;
}

bool PlacePhotos(CProject& project, const std::vector<std::string>& photos, std::string& error) {
    std::vector<CItem*> placeholders;
    // Placeholders are gathered in the layer's item order. With no current layer the list stays
    // empty: an empty photo list still succeeds, and any photo fails the count check.
    if (const CLayer* layer = project.CurrentLayer())
        for (const auto& item : layer->items)
            if (item->type == kPhoto)
                placeholders.push_back(item.get());
    // Fewer photos than placeholders is allowed; the extra placeholders are left as they are.
    if (photos.size() > placeholders.size()) {
        error = std::to_string(photos.size()) + " photos given, but the layer has " +
                std::to_string(placeholders.size()) + " photo placeholders";
        return false;
    }
    // All files are checked before the loop below, so one unreadable photo leaves every
    // placeholder unchanged.
    for (const std::string& photo : photos) {
        if (const std::string why = WhyNotARegularFile(photo); !why.empty()) {
            error = "cannot read photo " + photo + ": " + why;
            return false;
        }
    }
    for (std::size_t k = 0; k < photos.size(); ++k) {
        placeholders[k]->image_file = photos[k];
        // rect2 starts equal to the placeholder's rect, so the photo first covers its window
        // exactly, the state that PanPlacedPhoto keeps covered.
        placeholders[k]->rect2 = placeholders[k]->rect;
        placeholders[k]->reload_picture = true;
    }
    return true;
}
