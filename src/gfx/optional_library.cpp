/*
 * Opens an optional shared library and looks up its functions. PlacesOf lists candidate files
 * relative to the file holding `code`. OpenOptionalLibrary takes the first candidate that exists
 * as a regular file. If none exists, it passes the bare name, so dlopen searches the system's
 * library path. OptionalLibrarySymbol then resolves symbols in whatever handle resulted,
 * tolerating a null one.
 */
#include "gfx/optional_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "gfx/loaded_file.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> PlacesOf(const char* name, const void* code) {
    const fs::path holder = FileHoldingCode(code);
    if (holder.empty())
        return {};
    const fs::path folder = holder.parent_path();
    // The order sets precedence: the folder itself, then DEZ_LIBDIR_FROM_BINDIR relative to it,
    // then ../lib. lexically_normal folds the ".." steps without touching the file system.
    return {folder / name, (folder / DEZ_LIBDIR_FROM_BINDIR / name).lexically_normal(),
            (folder / "../lib" / name).lexically_normal()};
}

}  // namespace

void* OpenOptionalLibrary(const char* name, const void* code, std::string& error) {
    fs::path chosen = name;
    for (const fs::path& place : PlacesOf(name, code)) {
        std::error_code ec;
        if (fs::is_regular_file(place, ec)) {
            chosen = place;
            break;
        }
    }
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with a reason
    // rather than at a later call. RTLD_LOCAL keeps its symbols out of the global namespace.
    void* library = dlopen(chosen.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        // dlerror can return null, so a fallback message naming the chosen path is built instead.
        error = reason ? reason : chosen.string() + " cannot be loaded";
    }
    return library;
}

void* OptionalLibrarySymbol(void* library, const char* symbol) {
    return library ? dlsym(library, symbol) : nullptr;
}
