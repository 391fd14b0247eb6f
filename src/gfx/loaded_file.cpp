/*
 * Finds where running code came from. dladdr maps a function's address to the file it was loaded
 * from, and /proc/self/exe names the program. Both paths are canonicalised or read through their
 * link. Any failure yields an empty path rather than an exception.
 */
#include "gfx/loaded_file.h"

#include <dlfcn.h>

#include <system_error>

namespace fs = std::filesystem;

fs::path FileHoldingCode(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    const fs::path file = fs::canonical(info.dli_fname, ec);
    return ec ? fs::path() : file;
}

fs::path RunningProgram() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program;
}
