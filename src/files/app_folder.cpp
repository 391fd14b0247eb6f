/*
 * Finds the application folder. It is "." when the program path is unknown, and a folder relative
 * to the code's module when that module differs from the program. Otherwise it is the installed
 * folder relative to the program if that exists, or else the program's own folder.
 */
#include "files/app_folder.h"

#include <filesystem>
#include <system_error>

#include "gfx/loaded_file.h"

namespace fs = std::filesystem;

std::string DefaultAppFolder() {
    const fs::path exe = RunningProgram();
    if (exe.empty())
        return ".";
    const fs::path module = FileHoldingCode(reinterpret_cast<const void*>(&DefaultAppFolder));
    if (!module.empty() && module != exe)
        return (module.parent_path() / DEZ_APP_DIR_FROM_LIBDIR).lexically_normal().string();
    const fs::path installed = (exe.parent_path() / DEZ_APP_DIR_FROM_BINDIR).lexically_normal();
    std::error_code ec;
    if (fs::is_directory(installed, ec))
        return installed.string();
    return exe.parent_path().string();
}
