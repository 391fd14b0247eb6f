// The library's version and the export formats it writes.
#include "dez/core.h"

namespace dez {

const char* Version() {
    return DEZ_VERSION;
}

std::vector<std::string> ExportFormats() {
    return {"bmp", "jpg", "gif", "png", "tif", "ico", "spt"};
}

}  // namespace dez
