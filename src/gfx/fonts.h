// Font faces: substitution of faces that are not installed, and the list of installed faces.
// Both need the application's GUI session (a QGuiApplication); without one they answer with
// the face as given and an empty list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The installed face that stands for `face`: the face itself when installed, otherwise the
// first installed substitute from the table (Chinese faces such as "宋体" go to an installed
// Chinese face, common Latin faces to a look-alike), otherwise an installed face that can show
// Chinese.
std::string ResolveFontFace(std::string_view face);

// An installed face that can show Chinese text; empty when there is none.
std::string ChineseFallbackFace();

// Installed font families in alphabetical order.
std::vector<std::string> InstalledFontFamilies();
