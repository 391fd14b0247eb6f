// Finding faces in a picture, for placing photos around them. Built with OpenCV and the face
// detector model that Debian's opencv-data ships; without them the feature is absent. The
// search itself is the library libdez-faces.so.0 (face_search.h), loaded on the first use.
#pragma once

#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "model/face_placement.h"

// Whether faces can be found: the build has the detector, its library can be loaded and its
// model file can be read.
bool FaceDetectionBuiltIn();

// One line for the version report: the detector and its model, or why there is none.
std::string FaceDetectionSummary();

// The frontal faces in the picture, in its pixels, ordered top to bottom then left to right.
// The search runs on a grey copy of 240 pixels on the short side, reduced or enlarged, so its
// cost does not grow with the picture and a picture decoded at any size gives the same faces;
// faces smaller than a tenth of that side are not looked for. Empty when faces cannot be found
// (FaceDetectionBuiltIn).
std::vector<FaceBox> FindFaces(const Bitmap& picture);
