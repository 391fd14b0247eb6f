// Where the running code was loaded from, for finding files installed beside it.
#pragma once

#include <filesystem>

// The shared library or program file that holds the code at `address` (the address of one of
// its functions), with links resolved; empty when it cannot be told.
std::filesystem::path FileHoldingCode(const void* address);

// The program being run, with links resolved; empty when it cannot be told.
std::filesystem::path RunningProgram();
