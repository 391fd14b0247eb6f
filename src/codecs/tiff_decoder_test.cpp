// TIFF pictures written by libtiff itself, in the layouts cameras, scanners and editors write:
// 8 and 16 bits, strips and tiles, chunky and planar, grey, RGB, RGBA, palette and CMYK.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "codecs/image_codec.h"
#include "codecs/sheet_writer.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An odd size, so that the last strip and the last tiles are partial.
constexpr int kWidth = 37;
// With 5-row strips, 23 rows make five strips, the last of 3 rows. With 16-pixel tiles, 37 x 23
// makes 3 x 2 tiles, the last column 5 wide and the last row 7 high.
constexpr int kHeight = 23;

// The picture every fixture holds: four colours in 8 x 8 squares and, where there is alpha,
// its right part 40% covered.
std::array<std::uint8_t, 4> Expected(int x, int y) {
    // Squares are coloured by (x / 8 + y / 8) % 4: pixel (20, 10) gives 2 + 1 = 3, the yellow.
    // Alpha is 255 left of x = 18 (kWidth / 2) and 102, 40% of 255, from there on.
    static constexpr std::array<std::uint8_t, 3> kColours[] = {
        {200, 30, 40}, {20, 180, 60}, {30, 50, 220}, {250, 240, 10}};
    const auto& c = kColours[(x / 8 + y / 8) % 4];
    return {c[0], c[1], c[2], std::uint8_t(x < kWidth / 2 ? 255 : 102)};
}

enum class Model { kGrey, kGreyAlpha, kRgb, kRgbUnspecified, kRgbAlpha, kRgbPremultiplied };

struct Fixture {
    const char* name;
    Model model;
    int bits;
    bool tiled;
    bool planar;
    std::uint16_t compression;
};

// The default covers the three four-sample models: RGB with an unspecified extra sample, with
// straight alpha, and premultiplied.
int SamplesOf(Model model) {
    switch (model) {
        case Model::kGrey:
            return 1;
        case Model::kGreyAlpha:
            return 2;
        case Model::kRgb:
            return 3;
        default:
            return 4;
    }
}

// The samples of pixel (x, y) as the fixture stores them, at 8 bits.
std::vector<std::uint8_t> StoredSamples(Model model, int x, int y) {
    const auto c = Expected(x, y);
    const bool alpha = model == Model::kGreyAlpha || model == Model::kRgbAlpha ||
                       model == Model::kRgbPremultiplied;
    // Models without alpha use 255, so premultiply leaves them unchanged.
    const std::uint8_t a = alpha ? c[3] : 255;
    const auto premultiply = [&](std::uint8_t v) {
        // Rounds to nearest: a red of 200 under alpha 102 gives (20400 + 127) / 255 = 80.
        return model == Model::kRgbPremultiplied ? std::uint8_t((v * a + 127) / 255) : v;
    };
    switch (model) {
        case Model::kGrey:
            return {c[0]};
        case Model::kGreyAlpha:
            return {c[0], a};
        case Model::kRgb:
            return {c[0], c[1], c[2]};
        case Model::kRgbUnspecified:
            // The extra sample is 0 on purpose: a decoder that wrongly took it for alpha would
            // make every pixel transparent, and the HasAlpha check would catch it.
            return {c[0], c[1], c[2], 0};
        // Reached for straight alpha, where premultiply returns the value as is, and for
        // premultiplied alpha.
        default:
            return {premultiply(c[0]), premultiply(c[1]), premultiply(c[2]), a};
    }
}

// How a fixture lays out its samples.
struct Layout {
    // The defaults, 8-bit chunky RGB in uncompressed strips, are the layout WriteRgb writes when
    // it passes {}.
    int bits = 8;
    int samples = 3;
    bool tiled = false;
    bool planar = false;
    std::uint16_t compression = COMPRESSION_NONE;
};

using SamplesAt = std::function<std::vector<std::uint8_t>(int x, int y)>;

// Writes a kWidth x kHeight picture block by block (a strip being a block as wide as the
// picture), each plane in turn when planar; `samples_at` gives each pixel's samples at 8 bits
// (16-bit pictures store them times 257) and `tags` sets the fields that say what they mean.
void WriteTiff(const std::string& path, const Layout& layout, const SamplesAt& samples_at,
               const std::function<void(TIFF*)>& tags) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    // ASSERT_* in a void helper only returns from the helper. The caller goes on and later fails
    // on the missing or broken file.
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG,
                 layout.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    tags(tiff);
    int block_width = kWidth, block_height = 5;
    if (layout.tiled) {
        block_width = block_height = 16;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, block_width);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, block_height);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, block_height);
    }
    // Planar files write each sample as its own plane with one sample a pixel. Chunky files write
    // one plane holding every sample of a pixel together.
    const int planes = layout.planar ? layout.samples : 1;
    const int per_pixel = layout.planar ? 1 : layout.samples;
    const int bytes = layout.bits / 8;
    for (int plane = 0; plane < planes; ++plane)
        for (int y0 = 0; y0 < kHeight; y0 += block_height)
            for (int x0 = 0; x0 < kWidth; x0 += block_width) {
                // Each block is allocated at full block size and zero-filled, so the parts of
                // partial tiles outside the picture hold zeros.
                std::vector<std::uint8_t> block(
                    std::size_t(block_width * block_height * per_pixel * bytes), 0);
                for (int y = y0; y < std::min(y0 + block_height, kHeight); ++y)
                    for (int x = x0; x < std::min(x0 + block_width, kWidth); ++x) {
                        const std::vector<std::uint8_t> samples = samples_at(x, y);
                        for (int k = 0; k < per_pixel; ++k) {
                            // Index plane + k: planar writing has k = 0 and picks the plane's
                            // sample, while chunky writing has plane = 0 and walks the samples
                            // with k.
                            const std::uint8_t v = samples[std::size_t(plane + k)];
                            const std::size_t at = std::size_t(
                                (((y - y0) * block_width + (x - x0)) * per_pixel + k) * bytes);
                            // Times 257 maps 8 bits onto the full 16-bit range, 255 to 65535.
                            // memcpy stores it in host byte order, the order libtiff writes new
                            // files in.
                            const std::uint16_t wide = std::uint16_t(v * 257);
                            if (bytes == 1)
                                block[at] = v;
                            else
                                std::memcpy(&block[at], &wide, 2);
                        }
                    }
                const auto p = std::uint16_t(plane);
                const auto x = std::uint32_t(x0), y = std::uint32_t(y0);
                // Tiles are always written whole. Strips give only the rows left, so the last of
                // 23 rows at 5 per strip writes 3 x 37 pixels' worth.
                const tmsize_t written =
                    layout.tiled
                        ? TIFFWriteEncodedTile(tiff, TIFFComputeTile(tiff, x, y, 0, p),
                                               block.data(), tmsize_t(block.size()))
                        : TIFFWriteEncodedStrip(tiff, TIFFComputeStrip(tiff, y, p), block.data(),
                                                tmsize_t(std::min(block_height, kHeight - y0) *
                                                         kWidth * per_pixel * bytes));
                // Both write calls return -1 on failure.
                ASSERT_GE(written, 0);
            }
    TIFFClose(tiff);
}

// An RGB picture of 8 bits in strips, with further tags.
void WriteRgb(const std::string& path, const std::function<void(TIFF*)>& tags) {
    WriteTiff(
        path, {}, [](int x, int y) { return StoredSamples(Model::kRgb, x, y); },
        [&](TIFF* tiff) {
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            tags(tiff);
        });
}

class TiffDecoder : public testing::Test {
protected:
    void SetUp() override {
        // The directory name holds the process id and test name, so tests running at once in
        // separate processes do not share files.
        dir_ = fs::temp_directory_path() /
               ("dez_tiff_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // A null handler stops libtiff printing warnings while the fixtures are written and read.
        TIFFSetWarningHandler(nullptr);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(TiffDecoder, EveryLayoutComesOutAsStored) {
    // Fields are name, model, bits, tiled, planar and compression. The list mixes strips and
    // tiles, chunky and planar, and four compressions across the models.
    const Fixture fixtures[] = {
        {"rgb8-strips", Model::kRgb, 8, false, false, COMPRESSION_NONE},
        {"rgb8-tiles-planar", Model::kRgb, 8, true, true, COMPRESSION_LZW},
        {"rgb16-strips-planar", Model::kRgb, 16, false, true, COMPRESSION_ADOBE_DEFLATE},
        {"rgb16-tiles", Model::kRgb, 16, true, false, COMPRESSION_LZW},
        {"rgba8-strips", Model::kRgbAlpha, 8, false, false, COMPRESSION_PACKBITS},
        {"rgba16-tiles-planar", Model::kRgbAlpha, 16, true, true, COMPRESSION_ADOBE_DEFLATE},
        {"rgba16-strips-premultiplied", Model::kRgbPremultiplied, 16, false, false,
         COMPRESSION_NONE},
        // An extra sample that does not say it is alpha is not taken for one.
        {"rgb8-unspecified-extra", Model::kRgbUnspecified, 8, false, false, COMPRESSION_NONE},
        {"grey8-tiles", Model::kGrey, 8, true, false, COMPRESSION_LZW},
        {"grey16-strips", Model::kGrey, 16, false, false, COMPRESSION_NONE},
        {"grey16-alpha-planar", Model::kGreyAlpha, 16, false, true, COMPRESSION_LZW},
    };
    for (const Fixture& f : fixtures) {
        const std::string path = PathOf(std::string(f.name) + ".tif");
        const int samples = SamplesOf(f.model);
        WriteTiff(
            path, {f.bits, samples, f.tiled, f.planar, f.compression},
            [&](int x, int y) { return StoredSamples(f.model, x, y); },
            [&](TIFF* tiff) {
                const bool grey = f.model == Model::kGrey || f.model == Model::kGreyAlpha;
                TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                             grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
                // Two or four samples mean one sample beyond grey or RGB. The ExtraSamples tag
                // says whether it is straight alpha, premultiplied alpha or unspecified.
                if (samples == 2 || samples == 4) {
                    const std::uint16_t extra =
                        f.model == Model::kRgbUnspecified     ? EXTRASAMPLE_UNSPECIFIED
                        : f.model == Model::kRgbPremultiplied ? EXTRASAMPLE_ASSOCALPHA
                                                              : EXTRASAMPLE_UNASSALPHA;
                    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
                }
            });
        std::string error;
        const auto picture = DecodeImageFile(path, {}, &error);
        ASSERT_NE(picture, nullptr) << f.name << ": " << error;
        ASSERT_EQ(picture->Width(), kWidth) << f.name;
        ASSERT_EQ(picture->Height(), kHeight) << f.name;
        const bool alpha = f.model == Model::kGreyAlpha || f.model == Model::kRgbAlpha ||
                           f.model == Model::kRgbPremultiplied;
        EXPECT_EQ(picture->HasAlpha(), alpha) << f.name;
        // Colours under partial alpha come back through premultiplication: within 2.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                auto want = Expected(x, y);
                // Grey fixtures store only the red of Expected, so the decoded grey is red in all
                // three channels.
                if (f.model == Model::kGrey || f.model == Model::kGreyAlpha)
                    want[1] = want[2] = want[0];
                if (!alpha)
                    want[3] = 255;
                const Argb got = picture->PixelAt(x, y);
                const int tolerance = want[3] == 255 ? 0 : 2;
                // Alpha itself must match exactly, even where colours get the tolerance.
                wrong += std::abs(ArgbRed(got) - want[0]) > tolerance ||
                         std::abs(ArgbGreen(got) - want[1]) > tolerance ||
                         std::abs(ArgbBlue(got) - want[2]) > tolerance || ArgbAlpha(got) != want[3];
            }
        EXPECT_EQ(wrong, 0) << f.name;
        // The size read from the bytes alone must agree with the decoded picture.
        const std::optional<ImageSize> size = ReadImageSize(ReadAll(path), &error);
        ASSERT_TRUE(size) << f.name << ": " << error;
        EXPECT_EQ(size->width, kWidth) << f.name;
        EXPECT_EQ(size->height, kHeight) << f.name;
    }
}

TEST_F(TiffDecoder, PaletteAndCmykPicturesComeInInSrgb) {
    // A palette of the four colours, 16 bits an entry.
    const std::string palette = PathOf("palette.tif");
    WriteTiff(
        palette, {8, 1},
        [](int x, int y) { return std::vector<std::uint8_t>{std::uint8_t((x / 8 + y / 8) % 4)}; },
        [](TIFF* tiff) {
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
            // Only entries 0 to 3 are used. The rest of the 256 entries stay black, so a wrong
            // index would show as black.
            std::vector<std::uint16_t> map[3];
            for (auto& channel : map)
                channel.assign(256, 0);
            for (int i = 0; i < 4; ++i)
                for (int c = 0; c < 3; ++c)
                    map[c][std::size_t(i)] =
                        std::uint16_t(Expected(i * 8, 0)[std::size_t(c)] * 257);
            TIFFSetField(tiff, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
        });
    std::string error;
    const auto indexed = DecodeImageFile(palette, {}, &error);
    ASSERT_NE(indexed, nullptr) << error;
    // The points fall in squares 0, 1 and 2; (36, 22) gives 4 + 2 = 6, and 6 % 4 = 2, the blue.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{8, 0}, std::pair{36, 22}}) {
        const auto want = Expected(x, y);
        EXPECT_EQ(indexed->PixelAt(x, y), MakeArgb(255, want[0], want[1], want[2]))
            << x << "," << y;
    }

    // Inks by square: none, full black, full cyan, full magenta and yellow.
    const std::string cmyk = PathOf("cmyk.tif");
    // Tiled and planar, {8, 4, true, true}, the hardest layout for CMYK. Compression is left at
    // the Layout default.
    WriteTiff(
        cmyk, {8, 4, true, true},
        [](int x, int y) {
            static const std::vector<std::uint8_t> kInks[] = {
                {0, 0, 0, 0}, {0, 0, 0, 255}, {255, 0, 0, 0}, {0, 255, 255, 0}};
            return kInks[(x / 8 + y / 8) % 4];
        },
        [](TIFF* tiff) {
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
            TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
        });
    const auto inks = DecodeImageFile(cmyk, {}, &error);
    ASSERT_NE(inks, nullptr) << error;
    // x = 0, 8, 16 and 24 on the first row fall in squares 0 to 3, one for each ink set.
    const Argb paper = inks->PixelAt(0, 0), black = inks->PixelAt(8, 0);
    const Argb cyan = inks->PixelAt(16, 0), red = inks->PixelAt(24, 0);
    // The bounds are loose because the conversion from ink to sRGB goes through a colour profile
    // and is not exact.
    EXPECT_GT(std::min({ArgbRed(paper), ArgbGreen(paper), ArgbBlue(paper)}), 230);
    EXPECT_LT(std::max({ArgbRed(black), ArgbGreen(black), ArgbBlue(black)}), 60);
    EXPECT_LT(ArgbRed(cyan), 80);
    EXPECT_GT(ArgbBlue(cyan), 150);
    EXPECT_GT(ArgbRed(red), 180);
    EXPECT_LT(ArgbGreen(red), 80);
}

TEST_F(TiffDecoder, OrientationAndResolutionAreKept) {
    // Turned a quarter clockwise, at 300 dots per inch; the same resolution per centimetre.
    const std::string turned = PathOf("turned.tif");
    // ORIENTATION_RIGHTTOP is orientation 6, so the decoded picture is 23 wide and 37 high.
    WriteRgb(turned, [](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_RIGHTTOP);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 300.0f);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 300.0f);
    });
    std::string error;
    const auto picture = DecodeImageFile(turned, {}, &error);
    ASSERT_NE(picture, nullptr) << error;
    ASSERT_EQ(picture->Width(), kHeight);
    ASSERT_EQ(picture->Height(), kWidth);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto want = Expected(x, y);
            // Orientation 6 puts stored (x, y) at (kHeight - 1 - y, x): the stored corner (0, 0)
            // shows at (22, 0).
            wrong +=
                picture->PixelAt(kHeight - 1 - y, x) != MakeArgb(255, want[0], want[1], want[2]);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(RecordedDpi(*picture), 300, 0.5);
    const std::optional<ImageSize> size = ReadImageSize(ReadAll(turned), &error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, kHeight);
    EXPECT_EQ(size->height, kWidth);

    const std::string metric = PathOf("metric.tif");
    WriteRgb(metric, [](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        // 118.11 per centimetre times 2.54 is 300.0 dots per inch.
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 118.11f);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 118.11f);
    });
    const auto per_cm = DecodeImageFile(metric, {}, &error);
    ASSERT_NE(per_cm, nullptr) << error;
    EXPECT_NEAR(RecordedDpi(*per_cm), 300, 0.5);
}

TEST_F(TiffDecoder, HugeStatedSizesAndDamagedDataAreRefusedWithTheReason) {
    // 100000 x 100000 pixels stated, ten bytes of data: refused from the directory, before
    // anything is allocated for the pixels.
    const std::string huge = PathOf("huge.tif");
    TIFF* writer = TIFFOpen(huge.c_str(), "w");
    ASSERT_NE(writer, nullptr);
    // A full RGB picture this size would need 30 gigabytes at 8 bits a sample.
    TIFFSetField(writer, TIFFTAG_IMAGEWIDTH, 100000);
    TIFFSetField(writer, TIFFTAG_IMAGELENGTH, 100000);
    TIFFSetField(writer, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(writer, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(writer, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(writer, TIFFTAG_ROWSPERSTRIP, 100000);
    TIFFSetField(writer, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    const std::uint8_t data[10] = {};
    // Writes the ten bytes as they are, without encoding, so the directory states the huge size
    // over almost no data.
    ASSERT_GE(TIFFWriteRawStrip(writer, 0, const_cast<std::uint8_t*>(data), sizeof data), 0);
    TIFFClose(writer);
    std::string decoding, sizing;
    EXPECT_EQ(DecodeImageFile(huge, {}, &decoding), nullptr);
    EXPECT_FALSE(ReadImageSize(ReadAll(huge), &sizing));
    EXPECT_NE(decoding.find("size limit"), std::string::npos) << decoding;
    EXPECT_NE(sizing.find("size limit"), std::string::npos) << sizing;

    // A picture whose strips are cut short, and a file cut before its directory.
    const std::string whole = PathOf("whole.tif");
    WriteRgb(whole, [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW); });
    const std::vector<std::uint8_t> bytes = ReadAll(whole);
    std::vector<std::uint8_t> damaged = bytes;
    // Overwrites 200 bytes right after the 8-byte header with 0xFF.
    std::fill(damaged.begin() + 8, damaged.begin() + 8 + 200, std::uint8_t(0xFF));
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
    for (const auto& broken : {damaged, cut}) {
        std::string error;
        // Both are fed from memory, and each must fail with a reason rather than return a partial
        // picture.
        EXPECT_EQ(DecodeImageBytes(broken, {}, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
