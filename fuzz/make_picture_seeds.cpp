// Writes the seed corpus of the picture fuzzer: a small picture in every format the decoder
// reads, the same JPEG as a scrambled ".spt", and broken and oversized headers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_key.h"
#include "files/scrambled_container.h"
#include "gfx/canvas.h"
#include "gfx/image_codec.h"

namespace {

void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

std::string Encoded(const Bitmap& bitmap, ImageFormat format) {
    std::vector<std::uint8_t> bytes;
    EncodeImage(bitmap, format, {}, bytes);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto bitmap = Bitmap::Create(24, 16);
    FillSolidRect(*bitmap, {0, 0, 12, 16}, RGB(200, 30, 30));
    FillSolidRect(*bitmap, {12, 0, 24, 16}, RGB(30, 30, 200));
    const struct {
        const char* name;
        ImageFormat format;
    } formats[] = {{"seed.jpg", ImageFormat::kJpeg}, {"seed.png", ImageFormat::kPng},
                   {"seed.bmp", ImageFormat::kBmp},  {"seed.gif", ImageFormat::kGif},
                   {"seed.tif", ImageFormat::kTiff}, {"seed.ico", ImageFormat::kIco}};
    for (const auto& f : formats)
        Write(folder, f.name, Encoded(*bitmap, f.format));

    const std::string jpeg = Encoded(*bitmap, ImageFormat::kJpeg);
    std::string scrambled;
    if (ScrambleBytes(jpeg, kDefaultFileKey, scrambled) == ContainerStatus::kConverted)
        Write(folder, "seed.spt", scrambled);
    Write(folder, "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    // A PNG header that states 100000 x 100000 pixels and holds none.
    Write(folder, "huge.png",
          std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x02\0\0\0"
                      "\x27\x30\x9c\x9f",
                      33));
    Write(folder, "empty", "");
    return 0;
}
