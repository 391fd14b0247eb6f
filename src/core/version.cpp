// The library's version, the export formats it writes and its picture memory.
#include "dez/core.h"

#include <optional>

#include "files/picture_cache.h"

namespace dez {

const char* Version() {
    return DEZ_VERSION;
}

void SetPictureCacheBudget(int megabytes) {
    ::SetPictureCacheBudget(megabytes < 0 ? std::nullopt
                                          : std::optional<std::size_t>(std::size_t(megabytes)));
}

std::vector<std::string> ExportFormats() {
    return {"bmp", "jpg", "gif", "png", "tif", "ico", "spt"};
}

}  // namespace dez
