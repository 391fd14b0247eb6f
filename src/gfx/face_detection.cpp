/*
 * Finds faces through an optional shared library when the build defines DEZ_FACE_MODULE, and
 * otherwise reports the feature as absent and finds none. Module loads the library and looks up
 * its three functions once per process; if any is missing, all are cleared and only the reason is
 * kept, so callers test a single pointer. FaceDetectionSummary and FaceDetectionBuiltIn also check
 * on every call that the model file can be read. FindFaces passes the bitmap's pixels to the
 * module's search and sorts the boxes it returns.
 */
#include "gfx/face_detection.h"

#include <algorithm>

#include "gfx/bitmap_data.h"

#ifdef DEZ_FACE_MODULE

#include "gfx/face_search.h"
#include "gfx/optional_library.h"

namespace {

// The face search module's functions; all null, with the reason, when it cannot be loaded.
struct FaceModule {
    DezFaceModelReadable* model_readable = nullptr;
    DezFaceDetectorName* detector_name = nullptr;
    DezFindFaces* find_faces = nullptr;
    std::string error;
};

// Loaded on the first use, for the rest of the process.
const FaceModule& Module() {
    // A function-local static is initialised once, and thread-safely under C++11, however many
    // threads ask first.
    static const FaceModule module = [] {
        FaceModule loaded;
        void* library = OpenOptionalLibrary(
            DEZ_FACE_MODULE, reinterpret_cast<const void*>(&FindFaces), loaded.error);
        // Without a handle every pointer stays null and only the reason is kept.
        if (!library)
            return loaded;
        loaded.model_readable = reinterpret_cast<DezFaceModelReadable*>(
            OptionalLibrarySymbol(library, kDezFaceModelReadable));
        loaded.detector_name = reinterpret_cast<DezFaceDetectorName*>(
            OptionalLibrarySymbol(library, kDezFaceDetectorName));
        loaded.find_faces =
            reinterpret_cast<DezFindFaces*>(OptionalLibrarySymbol(library, kDezFindFaces));
        // A library lacking any of the three functions is treated as no module at all.
        if (!loaded.model_readable || !loaded.detector_name || !loaded.find_faces) {
            loaded = {};
            // This relies on DEZ_FACE_MODULE being a string literal, joined with the text at
            // compile time.
            loaded.error = DEZ_FACE_MODULE " is not Dez's face search module";
        }
        return loaded;
    }();
    return module;
}

// The model is a file of another package: it may have gone since the build.
bool ModelReadable() {
    const FaceModule& module = Module();
    // Checked on each call rather than cached, since the file can disappear while the process
    // runs.
    return module.model_readable && module.model_readable();
}

}  // namespace

bool FaceDetectionBuiltIn() {
    return ModelReadable();
}

std::string FaceDetectionSummary() {
    const FaceModule& module = Module();
    // A load failure is reported before the model check, and detector_name is reached only when
    // all three pointers are set.
    if (!module.error.empty())
        return "face-aware placement: not available (" + module.error + ")";
    if (!ModelReadable())
        return std::string("face-aware placement: not available (the face model ") +
               DEZ_FACE_MODEL + " cannot be read)";
    return std::string("face-aware placement: ") + module.detector_name();
}

std::vector<FaceBox> FindFaces(const Bitmap& picture) {
    const FaceModule& module = Module();
    const QImage& image = ImageOf(picture);
    if (!module.find_faces || image.isNull())
        return {};
    // Bitmaps hold 32-bit pixels, blue first in memory.
    const auto search = [&](std::vector<DezFaceRect>& found) {
        return module.find_faces(image.constBits(), image.width(), image.height(),
                                 int(image.bytesPerLine()), found.data(), int(found.size()));
    };
    std::vector<DezFaceRect> found(16);
    int count = search(found);
    // Example: 20 faces with room for 16 returns 20, so the buffer grows to 20 and the search runs
    // again.
    if (count > int(found.size())) {
        found.resize(std::size_t(count));
        count = search(found);
    }
    std::vector<FaceBox> faces;
    // The min keeps the copy inside the buffer if the second search reports still more, and a
    // negative count copies nothing.
    for (int i = 0; i < std::min(count, int(found.size())); ++i) {
        const DezFaceRect& r = found[std::size_t(i)];
        faces.push_back({r.x, r.y, r.width, r.height});
    }
    // Sorting by top, then left, gives a fixed order whatever order the module returns.
    std::sort(faces.begin(), faces.end(), [](const FaceBox& a, const FaceBox& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return faces;
}

#else

// Without the module no faces can be found, and the two calls below report that.
bool FaceDetectionBuiltIn() {
    return false;
}

std::string FaceDetectionSummary() {
    return "face-aware placement: not built in (OpenCV's face detector was not found)";
}

std::vector<FaceBox> FindFaces(const Bitmap&) {
    return {};
}

#endif
