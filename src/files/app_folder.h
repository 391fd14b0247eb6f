// The application folder: where the run-time files (resource libraries, sample pictures, the
// English pack, the printing library) are found when the host names no folder of its own.
#pragma once

#include <string>

// When this code runs inside Dez's shared library: the folder installed beside the library.
// When it is built into a program: the program's folder, or the installed folder relative to
// the program when that exists (an installed dez or dez-studio).
std::string DefaultAppFolder();
