// Finding faces in a picture, for placing photos around them. Built with OpenCV and the face
// detector model that Debian's opencv-data ships; without them the feature is absent.
#pragma once

#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "model/face_placement.h"

// Whether this build can find faces at all.
bool FaceDetectionBuiltIn();

// One line for the version report: the detector and its model, or why there is none.
std::string FaceDetectionSummary();

// The frontal faces in the picture, in its pixels, ordered top to bottom then left to right.
// The search runs on a copy of at most 480 pixels a side, so its cost does not grow with the
// picture and the same picture always gives the same faces. Empty when the build has no
// detector or its model file is missing.
std::vector<FaceBox> FindFaces(const Bitmap& picture);
