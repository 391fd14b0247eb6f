#include "place_photos.h"

#include <filesystem>

#include "command.h"

std::vector<std::string> PhotosOption(const Arguments& args) {
    std::vector<std::string> parts;
    const auto text = args.Value("--photos");
    if (!text)
        return parts;
    if (text->empty())
        UsageError("--photos needs at least one photo");
    std::size_t start = 0;
    for (std::size_t comma; (comma = text->find(',', start)) != std::string::npos;
         start = comma + 1)
        parts.push_back(text->substr(start, comma - start));
    parts.push_back(text->substr(start));
    return parts;
}

void PlacePhotos(CProject& project, const std::vector<std::string>& photos) {
    std::vector<CItem*> placeholders;
    for (const auto& item : project.CurrentLayer()->items)
        if (item->type == kPhoto)
            placeholders.push_back(item.get());
    if (photos.size() > placeholders.size())
        Fail(std::to_string(photos.size()) + " photos given, but the layer has " +
             std::to_string(placeholders.size()) + " photo placeholders");
    for (std::size_t k = 0; k < photos.size(); ++k) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(photos[k], ec))
            Fail("cannot read photo " + photos[k]);
        placeholders[k]->image_file = photos[k];
        placeholders[k]->rect2 = placeholders[k]->rect;
        placeholders[k]->reload_picture = true;
    }
}
