#include "gfx/face_detection.h"

#include <algorithm>

#include "gfx/bitmap_data.h"

#ifdef DEZ_FACE_MODULE

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "gfx/face_search.h"
#include "gfx/loaded_file.h"

namespace {

namespace fs = std::filesystem;

// The face search module's functions; all null, with the reason, when it cannot be loaded.
struct FaceModule {
    DezFaceModelReadable* model_readable = nullptr;
    DezFaceDetectorName* detector_name = nullptr;
    DezFindFaces* find_faces = nullptr;
    std::string error;
};

// The files the module may be: beside Dez's shared libraries, which hold this code in a host;
// in the library folder beside a program's folder, for the programs that hold this code
// themselves (installed, and the build tree's apps/ and tests/ beside its lib/).
std::vector<fs::path> ModuleFiles() {
    const fs::path holder = FileHoldingCode(reinterpret_cast<const void*>(&FindFaces));
    if (holder.empty())
        return {};
    const fs::path folder = holder.parent_path();
    return {folder / DEZ_FACE_MODULE,
            (folder / DEZ_LIBDIR_FROM_BINDIR / DEZ_FACE_MODULE).lexically_normal(),
            (folder / "../lib" / DEZ_FACE_MODULE).lexically_normal()};
}

// The first of ModuleFiles that is there, otherwise the module by name from the system's
// library path. (Not through run paths: under a sanitizer, dlopen looks with the sanitizer's.)
void* OpenModule(std::string& error) {
    fs::path chosen = DEZ_FACE_MODULE;
    for (const fs::path& file : ModuleFiles()) {
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) {
            chosen = file;
            break;
        }
    }
    void* handle = dlopen(chosen.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : chosen.string() + " cannot be loaded";
    }
    return handle;
}

// Loaded on the first use, for the rest of the process.
const FaceModule& Module() {
    static const FaceModule module = [] {
        FaceModule loaded;
        void* handle = OpenModule(loaded.error);
        if (!handle)
            return loaded;
        loaded.model_readable =
            reinterpret_cast<DezFaceModelReadable*>(dlsym(handle, kDezFaceModelReadable));
        loaded.detector_name =
            reinterpret_cast<DezFaceDetectorName*>(dlsym(handle, kDezFaceDetectorName));
        loaded.find_faces = reinterpret_cast<DezFindFaces*>(dlsym(handle, kDezFindFaces));
        if (!loaded.model_readable || !loaded.detector_name || !loaded.find_faces) {
            loaded = {};
            loaded.error = DEZ_FACE_MODULE " is not Dez's face search module";
        }
        return loaded;
    }();
    return module;
}

// The model is a file of another package: it may have gone since the build.
bool ModelReadable() {
    const FaceModule& module = Module();
    return module.model_readable && module.model_readable();
}

}  // namespace

bool FaceDetectionBuiltIn() {
    return ModelReadable();
}

std::string FaceDetectionSummary() {
    const FaceModule& module = Module();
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
    if (count > int(found.size())) {
        found.resize(std::size_t(count));
        count = search(found);
    }
    std::vector<FaceBox> faces;
    for (int i = 0; i < std::min(count, int(found.size())); ++i) {
        const DezFaceRect& r = found[std::size_t(i)];
        faces.push_back({r.x, r.y, r.width, r.height});
    }
    std::sort(faces.begin(), faces.end(), [](const FaceBox& a, const FaceBox& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return faces;
}

#else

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
