// The print size and resolution of a template, kept in two HEADER keys of their own:
// "print_size" (as "6x4in", "152x102mm" or "A4") and "print_dpi" (dots per inch). Readers that
// do not know them skip them; a file without them has no print size and no resolution.
#pragma once

#include "files/ini_profile.h"
#include "model/project.h"

// Writes the keys only when the project has a print size or a resolution, so files of
// templates without them stay as they were.
void WritePrintHeader(IniProfile& ini, const CProject& project);
// A value that does not parse, or a resolution out of range, reads as absent.
void ReadPrintHeader(const IniProfile& profile, CProject& project);
