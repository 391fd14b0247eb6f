// The face search module: OpenCV's face detector behind a C interface, in a shared library of
// its own (libdez-faces.so.0) that face_detection.cpp loads when faces are first asked about. A
// program that never does so does not load OpenCV, which costs about 9 ms.
#pragma once

extern "C" {

struct DezFaceRect {
    double x, y, width, height;
};

// Whether the detector's model file can be read.
using DezFaceModelReadable = int();
// The detector and its model, for the version report; a static string.
using DezFaceDetectorName = const char*();
// Searches 32-bit pixels (blue first in memory, `stride` bytes a row) for frontal faces and
// writes up to `capacity` of them, in the pixels' coordinates and in no particular order.
// Returns how many were found (possibly more than `capacity`), or -1 without a model.
using DezFindFaces = int(const unsigned char* pixels, int width, int height, int stride,
                         DezFaceRect* faces, int capacity);
}

// The names under which the module exports them.
inline constexpr char kDezFaceModelReadable[] = "dez_face_model_readable";
inline constexpr char kDezFaceDetectorName[] = "dez_face_detector_name";
inline constexpr char kDezFindFaces[] = "dez_find_faces";
