/*
 * Reads the comma-separated photo list of the command line and places the photos, ending the
 * command through Fail with the reason when placement fails.
 */
#include "place_photos.h"

#include "command.h"
#include "core/opened_template.h"

std::vector<std::string> PhotosOption(const Arguments& args) {
    std::vector<std::string> parts;
    const auto text = args.Value("--photos");
    if (!text)
        return parts;
    if (text->empty())
        UsageError("--photos needs at least one photo");
    // Splits at every comma, keeping empty pieces: "a.jpg,,b.jpg" gives "a.jpg", "" and "b.jpg".
    std::size_t start = 0;
    for (std::size_t comma; (comma = text->find(',', start)) != std::string::npos;
         start = comma + 1)
        parts.push_back(text->substr(start, comma - start));
    parts.push_back(text->substr(start));
    return parts;
}

void PlacePhotos(CProject& project, const std::vector<std::string>& photos) {
    if (std::string error; !PlacePhotos(project, photos, error))
        Fail(error);
}
