// Writes the bundled resources into the application folder: the default picture and sticker
// (".spt" files), the starter library and the sample template. Everything is drawn here, so
// the output is the same on every build.
//
//   dez-make-resources FOLDER
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codecs/image_codec.h"
#include "files/file_io.h"
#include "files/file_key.h"
#include "files/scrambled_container.h"
#include "library_pictures.h"
#include "platform/gui_session.h"
#include "sample_template.h"

namespace fs = std::filesystem;

namespace {

// One output file and how to draw it. Drawing waits until main reaches the entry, so each bitmap
// exists only while it is written.
struct Resource {
    const char* path;  // relative to the application folder
    std::function<std::unique_ptr<Bitmap>()> draw;
};

// Built on the first call. Each entry fixes its size and seed, so it always yields the same
// picture; the two landscapes differ only in those values.
const std::vector<Resource>& Library() {
    static const std::vector<Resource> resources{
        {"pic_lib/landscape.jpg", [] { return DrawLandscape(800, 533, 7); }},
        {"pic_lib/meadow.jpg", [] { return DrawLandscape(640, 480, 23); }},
        {"pic_lib/flowers.png", [] { return DrawFlowers(600, 600, 11); }},
        {"mask_lib/oval.png", [] { return DrawOvalMask(400, 300); }},
        {"mask_lib/soft.png", [] { return DrawSoftMask(400, 400); }},
        {"mask_lib/star.png", [] { return DrawStarMask(400, 400); }},
        {"smallPic_lib/star.png", [] { return DrawStarSticker(256); }},
        {"smallPic_lib/heart.png", [] { return DrawHeartSticker(256); }},
        {"smallPic_lib/balloon.png", [] { return DrawBalloonSticker(160, 256); }},
        {"photos/photo1.jpg", [] { return DrawPortraitScene(1600, 1200, 3); }},
        {"photos/photo2.jpg", [] { return DrawPortraitScene(1200, 1600, 5); }},
        {"photos/photo3.jpg", [] { return DrawPortraitScene(1600, 1200, 8); }},
        {"photos/photo4.jpg", [] { return DrawPortraitScene(1600, 1067, 13); }},
        {"extern_res/border_wood.png", [] { return DrawAlphaBorder(1200, 800); }},
        {"extern_res/border_glow.jpg", [] { return DrawBrightnessBorder(1200, 800); }},
    };
    return resources;
}

// Prints the reason and returns false, so callers can return it directly, or main can discard it
// with the comma operator and return 1.
bool Fail(const std::string& what) {
    std::fprintf(stderr, "dez-make-resources: %s\n", what.c_str());
    return false;
}

// A null bitmap means drawing failed, and it is reported before any save is tried.
bool WriteImage(const fs::path& path, const Bitmap* bitmap) {
    std::string error;
    if (!bitmap)
        return Fail("cannot draw " + path.string());
    if (!SaveImageFile(*bitmap, path.string(), {}, &error))
        return Fail(path.string() + ": " + error);
    return true;
}

// A template picture file: a PNG inside the scrambled container.
bool WriteTemplatePicture(const fs::path& path, const Bitmap* bitmap, const std::string& key) {
    // The PNG is encoded in memory so its bytes can be scrambled with the file key before anything
    // reaches disk.
    std::vector<std::uint8_t> png;
    std::string error;
    if (!bitmap || !EncodeImage(*bitmap, ImageFormat::kPng, {}, png, &error))
        return Fail("cannot encode " + path.string() + " " + error);
    std::string scrambled;
    const std::string_view plain(reinterpret_cast<const char*>(png.data()), png.size());
    // Any status other than kConverted counts as failure.
    if (ScrambleBytes(plain, key, scrambled) != ContainerStatus::kConverted)
        return Fail("cannot scramble " + path.string());
    if (!WriteFileAtomically(path.string(), scrambled, &error))
        return Fail(path.string() + ": " + error);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dez-make-resources FOLDER\n");
        return 2;
    }
    // Stays alive for the whole run, across all drawing and encoding.
    const GuiSession session;
    const fs::path folder = argv[1];
    std::string error;
    // The key is fetched before anything is written, so a missing key stops the run before any
    // file is produced.
    const std::optional<std::string> key = CurrentFileKey(&error);
    if (!key)
        return Fail(error), 1;

    for (const Resource& resource : Library()) {
        const fs::path path = folder / resource.path;
        std::error_code ec;
        // Errors are ignored here; a folder that could not be created shows up as a failed save.
        fs::create_directories(path.parent_path(), ec);
        // The drawn bitmap is a temporary that is freed at the end of this statement, after the
        // write.
        if (!WriteImage(path, resource.draw().get()))
            return 1;
    }
    // Because of ||, the second file is not written if the first one fails.
    if (!WriteTemplatePicture(folder / "sampleImg.spt", DrawLandscape(400, 300, 42).get(), *key) ||
        !WriteTemplatePicture(folder / "sampleSpt.spt", DrawHeartSticker(200).get(), *key))
        return 1;
    if (!WriteSampleTemplate(folder.string(), &error))
        return Fail("sample.crd: " + error), 1;
    return 0;
}
