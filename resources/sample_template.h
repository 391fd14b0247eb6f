// The sample template: one card that uses every kind of item, a multi-photo group and a
// card border, with its pictures in the starter library.
#pragma once

#include <string>

// Writes FOLDER/sample.crd, a use-mode template with photos in some of its placeholders and
// an empty one; its picture paths name the library as a Windows installation
// would store them, so that they are found through the library markers wherever the
// application folder lies. False with the reason in *error.
bool WriteSampleTemplate(const std::string& folder, std::string* error);
