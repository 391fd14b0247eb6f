// Dez's own libraries that are loaded only when first needed (the face search, the HEIF
// decoder): each brings large libraries whose loading every program would pay at start-up.
#pragma once

#include <string>

// Opens the library `name` (a file name such as "libdez-faces.so.0") beside the shared library
// that holds the code at `code`, which is where they are installed in a host; else in the
// library folder beside the folder of the program that holds it (installed programs, the
// build tree's apps/ and tests/ beside lib/); else from the system's library path. Null, with
// the reason in `error`, when it cannot be loaded. Run paths are not used: under a sanitizer,
// dlopen would look with the sanitizer's own.
void* OpenOptionalLibrary(const char* name, const void* code, std::string& error);

// The address of the function `symbol` in a library OpenOptionalLibrary opened; null if none.
void* OptionalLibrarySymbol(void* library, const char* symbol);
