// Photos re-tagged with each EXIF orientation come out upright, pixel for pixel, in every
// format that carries the tag; reduced-size JPEG decoding turns the reduced picture.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "codecs/image_codec.h"
#include "codecs/picture_metadata.h"
#include "codecs/test_photos.h"
#include "gfx/qt_interop.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HaveExiftool() {
    return std::system("command -v exiftool >/dev/null 2>&1") == 0;
}

// Writes the orientation tags into the files with an independent tool, in one run of it.
void Retag(const std::vector<std::pair<std::string, int>>& files) {
    std::string command = "exiftool -q -q";
    for (std::size_t i = 0; i < files.size(); ++i)
        command += std::string(i > 0 ? " -execute" : "") + " -n -overwrite_original -Orientation=" +
                   std::to_string(files[i].second) + " '" + files[i].first + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void Retag(const std::string& path, int orientation) {
    Retag({{path, orientation}});
}

// Where the stored pixel (x, y) of a w x h picture lands when shown upright.
QPoint UprightPosition(int orientation, int x, int y, int w, int h) {
    switch (orientation) {
        case 2: return {w - 1 - x, y};
        case 3: return {w - 1 - x, h - 1 - y};
        case 4: return {x, h - 1 - y};
        case 5: return {y, x};
        case 6: return {h - 1 - y, x};
        case 7: return {h - 1 - y, w - 1 - x};
        case 8: return {y, w - 1 - x};
        default: return {x, y};
    }
}

// Every stored pixel of `stored` is found at its upright place in `shown`.
void ExpectUpright(const Bitmap& stored, const Bitmap& shown, int orientation,
                   const std::string& what) {
    const int w = stored.Width(), h = stored.Height();
    const bool sideways = orientation >= 5;
    ASSERT_EQ(shown.Width(), sideways ? h : w) << what;
    ASSERT_EQ(shown.Height(), sideways ? w : h) << what;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QPoint p = UprightPosition(orientation, x, y, w, h);
            wrong += shown.PixelAt(p.x(), p.y()) != stored.PixelAt(x, y);
        }
    EXPECT_EQ(wrong, 0) << what;
}

class Orientation : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveExiftool())
            GTEST_SKIP() << "exiftool is not installed; the orientation tests need it to tag files";
        dir_ = fs::temp_directory_path() / ("dez_orientation_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(Orientation, EveryValueInEveryTaggedFormatComesOutUpright) {
    const QImage photo = test_photos::PhotoOrStandIn(120);
    for (const char* format : {"jpg", "png", "tif", "webp"}) {
        const std::string plain = (dir_ / (std::string("plain.") + format)).string();
        ASSERT_TRUE(photo.save(QString::fromStdString(plain), nullptr, 100)) << format;
        const auto stored = DecodeImageFile(plain);
        ASSERT_NE(stored, nullptr) << format;
        const auto tagged_name = [&](int orientation) {
            return (dir_ / ("o" + std::to_string(orientation) + "." + format)).string();
        };
        std::vector<std::pair<std::string, int>> files;
        for (int orientation = 1; orientation <= 8; ++orientation) {
            fs::copy_file(plain, tagged_name(orientation), fs::copy_options::overwrite_existing);
            files.emplace_back(tagged_name(orientation), orientation);
        }
        Retag(files);
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const std::string tagged = tagged_name(orientation);
            std::string error;
            const auto shown = DecodeImageFile(tagged, {}, &error);
            ASSERT_NE(shown, nullptr) << tagged << ": " << error;
            ExpectUpright(*stored, *shown, orientation, tagged);
            // The header alone tells the same upright size.
            const std::optional<ImageSize> size = ReadImageSize(ReadAll(tagged), &error);
            ASSERT_TRUE(size) << tagged << ": " << error;
            EXPECT_EQ(size->width, shown->Width()) << tagged;
            EXPECT_EQ(size->height, shown->Height()) << tagged;
        }
    }
}

TEST_F(Orientation, ReducedJpegDecodeIsTurnedAfterScalingAndReportsTheUprightSize) {
    const QImage photo = test_photos::PhotoOrStandIn(480);
    const std::string path = (dir_ / "big.jpg").string();
    ASSERT_TRUE(photo.save(QString::fromStdString(path), nullptr, 95));
    const auto stored = DecodeImageFile(path, {120, 90});
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->Width(), 120);  // a quarter of the stored size
    for (int orientation : {3, 6, 8}) {
        Retag(path, orientation);
        // The wanted size is given upright, a quarter of the picture's upright size.
        const bool sideways = orientation >= 5;
        const DecodeOptions wanted{sideways ? 90 : 120, sideways ? 120 : 90};
        const auto shown = DecodeImageFile(path, wanted);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->SourceWidth(), sideways ? 360 : 480) << orientation;
        EXPECT_EQ(shown->SourceHeight(), sideways ? 480 : 360) << orientation;
        ExpectUpright(*stored, *shown, orientation, "reduced " + std::to_string(orientation));
    }
}

TEST(PictureMetadata, DamagedOrHostileStructuresReadAsDefaults) {
    // A JPEG whose APP1 segment claims more bytes than the file has, an EXIF block whose
    // directory points past its end, and a TIFF with an orientation out of range.
    const std::vector<std::uint8_t> cut_jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 'E', 'x'};
    EXPECT_EQ(ReadPictureMetadata(cut_jpeg).orientation, 1);
    const std::vector<std::uint8_t> far_ifd = {'M', 'M', 0, 42, 0x7F, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ExifBlockOrientation(far_ifd), 1);
    const std::vector<std::uint8_t> bad_value = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                                 0x12, 1, 3, 0, 1, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_EQ(ExifBlockOrientation(bad_value), 1);
    std::vector<std::uint8_t> good_value = bad_value;
    good_value[18] = 6;
    EXPECT_EQ(ExifBlockOrientation(good_value), 6);
    // An entry count far beyond the data is cut at the end of the block.
    std::vector<std::uint8_t> many = good_value;
    many[8] = 0xFF;
    many[9] = 0xFF;
    EXPECT_EQ(ExifBlockOrientation(many), 6);
}

TEST(PictureMetadata, OrientationStoredAsAnyIntegerTypeIsRead) {
    // Byte, short, long and signed long, as cameras and editors write it; a rational is not
    // an orientation.
    std::vector<std::uint8_t> exif = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                      0x12, 1, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0};
    for (const int type : {1, 3, 4, 9}) {
        exif[12] = std::uint8_t(type);
        EXPECT_EQ(ExifBlockOrientation(exif), 6) << type;
    }
    exif[12] = 5;
    EXPECT_EQ(ExifBlockOrientation(exif), 1);
}

}  // namespace
