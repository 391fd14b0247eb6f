/*
 * Finds the folder that holds the program's data from where its code was loaded. When the code
 * lives in a shared library, the folder is fixed relative to that library. Otherwise it is an
 * installed folder beside the executable if one exists, and if not, the executable's own folder.
 */
#include "files/app_folder.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The file this function's code was loaded from: the shared library or the executable.
fs::path ThisModule() {
    Dl_info info{};
    // Taking DefaultAppFolder's address makes dladdr name the file that holds this code.
    if (dladdr(reinterpret_cast<void*>(&DefaultAppFolder), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    const fs::path module = fs::canonical(info.dli_fname, ec);
    return ec ? fs::path() : module;
}

fs::path Executable() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

}  // namespace

std::string DefaultAppFolder() {
    const fs::path exe = Executable();
    // If /proc/self/exe cannot be read, the current directory is used.
    if (exe.empty())
        return ".";
    const fs::path module = ThisModule();
    if (!module.empty() && module != exe)
        return (module.parent_path() / DEZ_APP_DIR_FROM_LIBDIR).lexically_normal().string();
    const fs::path installed = (exe.parent_path() / DEZ_APP_DIR_FROM_BINDIR).lexically_normal();
    std::error_code ec;
    if (fs::is_directory(installed, ec))
        return installed.string();
    return exe.parent_path().string();
}
