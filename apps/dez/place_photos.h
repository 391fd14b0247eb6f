// Photos given on the command line ("--photos P1,P2,...") and their placement.
#pragma once

#include <string>
#include <vector>

#include "arguments.h"
#include "model/project.h"

// The photos of "--photos", split at commas; none without the option. An empty value is a
// usage error.
std::vector<std::string> PhotosOption(const Arguments& args);

// The k-th photo placeholder of the active layer, in stack order, takes the k-th photo;
// placeholders past the last photo keep what the template holds. Fails the command when a
// photo is not a readable file or there are more photos than placeholders.
void PlacePhotos(CProject& project, const std::vector<std::string>& photos);
