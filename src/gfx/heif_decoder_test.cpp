// HEIC and AVIF pictures made by libheif's own encoder at test time: read at their size and
// content, upright, and refused cleanly when broken.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gfx/image_codec.h"
#include "gfx/qt_interop.h"
#include "gfx/test_photos.h"

namespace fs = std::filesystem;

namespace {

// Reads the file's bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mean difference per channel between two pictures of one size.
double MeanDifference(const Bitmap& a, const Bitmap& b) {
    // Alpha is ignored, and the sum covers red, green and blue only. Both pictures must share a
    // size, which callers assert first. If every pixel differs by 3 in red alone, the result is
    // 1.0.
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const Argb p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            sum += std::abs(ArgbRed(p) - ArgbRed(q)) + std::abs(ArgbGreen(p) - ArgbGreen(q)) +
                   std::abs(ArgbBlue(p) - ArgbBlue(q));
        }
    return sum / (3.0 * a.Width() * a.Height());
}

// Skips each test when heif-enc is not found. Otherwise each test gets a scratch directory named
// by the process id, and TearDown removes it.
class Heif : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v heif-enc >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "heif-enc (Debian libheif-examples) is not installed; HEIC and AVIF "
                            "files cannot be made for these tests";
        dir_ = fs::temp_directory_path() / ("dez_heif_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Encode(const std::string& from, const std::string& to) {
        // Single quotes keep paths with spaces intact in the shell. The encoder's output is
        // discarded, and a nonzero exit fails the test.
        const std::string command = "heif-enc -q 95 '" + from + "' -o '" + to + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    fs::path dir_;
};

TEST_F(Heif, HeicAndAvifComeInAtTheirSizeAndColours) {
    const std::string png = Path("photo.png");
    // The source is saved as PNG, which is lossless, so its decoded form is an exact reference for
    // the HEIC and AVIF copies.
    ASSERT_TRUE(test_photos::PhotoOrStandIn(160).save(QString::fromStdString(png)));
    const auto original = DecodeImageFile(png);
    ASSERT_NE(original, nullptr);
    for (const char* name : {"photo.heic", "photo.avif"}) {
        Encode(png, Path(name));
        std::string error;
        const auto decoded = DecodeImageFile(Path(name), {}, &error);
        ASSERT_NE(decoded, nullptr) << name << ": " << error;
        ASSERT_EQ(decoded->Width(), original->Width()) << name;
        ASSERT_EQ(decoded->Height(), original->Height()) << name;
        // The size read from the header alone must match the decoded size.
        const std::optional<ImageSize> size = ReadImageSize(ReadAll(Path(name)), &error);
        ASSERT_TRUE(size) << name << ": " << error;
        EXPECT_EQ(size->width, original->Width()) << name;
        EXPECT_EQ(size->height, original->Height()) << name;
        // Both formats are lossy at quality 95, so only a mean error below 6 per channel is
        // required.
        EXPECT_LT(MeanDifference(*decoded, *original), 6.0) << name;
    }
}

TEST_F(Heif, ExifOrientationOfAConvertedCameraPhotoIsHonoured) {
    const std::string jpeg = Path("camera.jpg");
    ASSERT_TRUE(test_photos::PhotoOrStandIn(160).save(QString::fromStdString(jpeg), nullptr, 95));
    // Tags the JPEG with EXIF orientation 6, written as a number because of -n. Without exiftool
    // the test is skipped.
    if (std::system(
            ("exiftool -q -q -n -overwrite_original -Orientation=6 '" + jpeg + "'").c_str()))
        GTEST_SKIP() << "exiftool is not installed; it tags the camera photo";
    const auto upright = DecodeImageFile(jpeg);
    ASSERT_NE(upright, nullptr);
    ASSERT_EQ(upright->Width(), 120);  // stored 160 x 120, shown a quarter turned
    // The test expects the orientation to reach the HEIC file. The decoder must then turn the
    // picture upright, giving 120 x 160, and the header size must agree.
    Encode(jpeg, Path("camera.heic"));
    const auto decoded = DecodeImageFile(Path("camera.heic"));
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->Width(), 120);
    ASSERT_EQ(decoded->Height(), 160);
    const std::optional<ImageSize> size = ReadImageSize(ReadAll(Path("camera.heic")));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 120);
    EXPECT_EQ(size->height, 160);
    EXPECT_LT(MeanDifference(*decoded, *upright), 6.0);
}

TEST_F(Heif, BrokenFilesAreRefusedWithAReason) {
    const std::string png = Path("small.png");
    ASSERT_TRUE(test_photos::PhotoOrStandIn(64).save(QString::fromStdString(png)));
    for (const char* name : {"small.heic", "small.avif"}) {
        Encode(png, Path(name));
        const std::vector<std::uint8_t> whole = ReadAll(Path(name));
        ASSERT_GT(whole.size(), 200u);
        std::vector<std::uint8_t> garbled = whole;
        // From byte 40 on, every seventh byte becomes byte × 31 + 7, kept to eight bits, so 0
        // becomes 7. The first 40 bytes, including the file type box, stay intact, so the file is
        // still taken for HEIF.
        for (std::size_t i = 40; i < garbled.size(); i += 7)
            garbled[i] = std::uint8_t(garbled[i] * 31 + 7);
        // Three damaged inputs: the first 40 bytes only, the file without its last 60 bytes, and
        // the garbled copy.
        for (const auto& bytes :
             {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 40),
              std::vector<std::uint8_t>(whole.begin(), whole.end() - 60), garbled}) {
            std::string error;
            // A damaged file is either read (libheif may conceal damage) or refused with a
            // reason; it never brings the process down.
            if (!DecodeImageBytes(bytes, {}, &error)) {
                EXPECT_FALSE(error.empty()) << name;
            }
        }
        // The bare 40-byte head must be refused, with a reason, both when decoding and when
        // reading the size.
        const std::vector<std::uint8_t> head(whole.begin(), whole.begin() + 40);
        std::string error;
        EXPECT_EQ(DecodeImageBytes(head, {}, &error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
        error.clear();
        EXPECT_FALSE(ReadImageSize(head, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

}  // namespace
