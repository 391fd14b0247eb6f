/*
 * Tests image reading and writing end to end: round trips in every format, size reading, reduced
 * and stretched decoding, refusal of huge or broken files, the OS/2 bitmap and icon rewrites,
 * resolution and sRGB tags, and failed or repeated writes. The fixture gives each test its own
 * temporary folder and removes it afterwards. Helpers build test files byte by byte: a BMP header,
 * a PNG with valid checksums, an OS/2 bitmap and a multi-picture icon.
 */
#include "codecs/image_codec.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <fstream>

#include "codecs/picture_metadata.h"
#include "gfx/pixel_drawing.h"
#include "gfx/qt_interop.h"

namespace fs = std::filesystem;

namespace {

class ImageCodec : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and separate tests from sharing
        // files.
        dir_ = fs::temp_directory_path() /
               ("dez_gfx_codec_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Left half red, right half blue.
    static std::unique_ptr<Bitmap> TwoHalves(int w, int h) {
        // Colours here have red in the low byte, as RGB builds them, so 0x0000FF fills the left
        // half red and 0xFF0000 the right half blue.
        auto bitmap = Bitmap::Create(w, h);
        FillSolidRect(*bitmap, RECT{0, 0, w / 2, h}, 0x0000FF);
        FillSolidRect(*bitmap, RECT{w / 2, 0, w, h}, 0xFF0000);
        return bitmap;
    }

    fs::path dir_;
};

// A missing file gives an empty vector.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Upper-case JPG passes because the extension is lower-cased. Every file is saved, decoded and
// size-read, then checked at thresholds loose enough for JPEG and GIF losses.
TEST_F(ImageCodec, EveryFormatRoundTripsAtItsSize) {
    const auto bitmap = TwoHalves(64, 40);
    for (const char* name :
         {"a.bmp", "a.jpg", "a.spt", "a.png", "a.gif", "a.tif", "a.ico", "UPPER.JPG"}) {
        std::string error;
        ASSERT_TRUE(SaveImageFile(*bitmap, PathOf(name), {}, &error)) << name << ": " << error;
        const auto back = DecodeImageFile(PathOf(name), {}, &error);
        ASSERT_NE(back, nullptr) << name << ": " << error;
        EXPECT_EQ(back->Width(), 64) << name;
        EXPECT_EQ(back->Height(), 40) << name;
        const std::optional<ImageSize> size = ReadImageSize(ReadAll(PathOf(name)), &error);
        ASSERT_TRUE(size) << name << ": " << error;
        EXPECT_EQ(size->width, 64) << name;
        EXPECT_EQ(size->height, 40) << name;
        // x = 10 and x = 54 lie well inside each half of a 64-wide picture, away from the colour
        // edge at 32 where JPEG blurs.
        const Argb left = back->PixelAt(10, 20), right = back->PixelAt(54, 20);
        EXPECT_GT(ArgbRed(left), 240) << name;
        EXPECT_LT(ArgbBlue(left), 15) << name;
        EXPECT_GT(ArgbBlue(right), 240) << name;
    }
    // ".spt" is a plain JPEG; the format is told by the content.
    const auto spt = ReadAll(PathOf("a.spt"));
    ASSERT_GE(spt.size(), 2u);
    EXPECT_EQ(spt[0], 0xFF);
    EXPECT_EQ(spt[1], 0xD8);
}

TEST_F(ImageCodec, IconsShrinkIntoTheirLargestSquare) {
    // 800 x 400 is scaled by 256 / 800 to 256 x 128, keeping the 2:1 shape.
    ASSERT_TRUE(SaveImageFile(*TwoHalves(800, 400), PathOf("big.ico")));
    const auto back = DecodeImageFile(PathOf("big.ico"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 256);
    EXPECT_EQ(back->Height(), 128);
    EXPECT_GT(ArgbBlue(back->PixelAt(250, 60)), 240);
}

TEST_F(ImageCodec, DecodesFromMemoryByContent) {
    const auto bitmap = TwoHalves(20, 10);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodeImage(*bitmap, ImageFormat::kPng, {}, png));
    const auto back = DecodeImageBytes(png);
    ASSERT_NE(back, nullptr);
    // PNG is lossless, so the pixels compare exactly as opaque ARGB values.
    EXPECT_EQ(back->PixelAt(2, 2), 0xFFFF0000u);
    EXPECT_EQ(back->PixelAt(18, 2), 0xFF0000FFu);
}

TEST_F(ImageCodec, ResolutionIsWrittenAndReadBack) {
    const auto bitmap = TwoHalves(16, 16);
    for (const char* name : {"r.jpg", "r.png", "r.tif", "r.bmp"}) {
        // {300} sets dpi. Qt reports dots per metre, so multiplying by 0.0254 gives dpi back. The
        // 0.5 tolerance covers rounding to whole dots per metre.
        ASSERT_TRUE(SaveImageFile(*bitmap, PathOf(name), {300})) << name;
        const QImage back = QImageReader(QString::fromStdString(PathOf(name))).read();
        EXPECT_NEAR(back.dotsPerMeterX() * 0.0254, 300, 0.5) << name;
        EXPECT_NEAR(back.dotsPerMeterY() * 0.0254, 300, 0.5) << name;
    }
}

TEST_F(ImageCodec, JpegPngAndTiffSayTheyAreSrgbUnlessAskedNotTo) {
    const auto bitmap = TwoHalves(16, 8);
    for (const ImageFormat format : {ImageFormat::kJpeg, ImageFormat::kPng, ImageFormat::kTiff}) {
        for (const bool tag : {true, false}) {
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(EncodeImage(*bitmap, format, EncodeOptions{0, tag}, bytes));
            const std::vector<std::uint8_t> icc = ReadPictureMetadata(bytes).icc_profile;
            if (!tag) {
                EXPECT_TRUE(icc.empty()) << int(format);
                continue;
            }
            // An ICC profile has a 128-byte header, and bytes 16 to 19 hold its colour-space
            // signature.
            ASSERT_GE(icc.size(), 128u) << int(format);
            // The profile's own colour model is RGB and Qt reads it back as sRGB.
            EXPECT_EQ(std::string(icc.begin() + 16, icc.begin() + 20), "RGB ");
            const QColorSpace space = QColorSpace::fromIccProfile(
                QByteArray(reinterpret_cast<const char*>(icc.data()), qsizetype(icc.size())));
            EXPECT_EQ(space, QColorSpace(QColorSpace::SRgb)) << int(format);
        }
    }
}

TEST_F(ImageCodec, GifKeepsTransparencyAndAGoodPalette) {
    // Only the left half is filled; the right half keeps the transparent start of the bitmap.
    auto bitmap = Bitmap::Create(32, 32, Bitmap::Kind::kTransparent);
    FillSolidRect(*bitmap, RECT{0, 0, 16, 32}, 0x00FF00);
    ASSERT_TRUE(SaveImageFile(*bitmap, PathOf("t.gif")));
    const auto back = DecodeImageFile(PathOf("t.gif"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PixelAt(4, 4), 0xFF00FF00u);
    EXPECT_EQ(ArgbAlpha(back->PixelAt(24, 4)), 0);

    // A smooth ramp keeps its end colours close.
    auto ramp = Bitmap::Create(256, 8);
    // Red rises from 0 to 255 across the ramp while blue falls. The tolerance of 12 allows for the
    // GIF palette's limited colours.
    for (int x = 0; x < 256; ++x)
        FillSolidRect(*ramp, RECT{x, 0, x + 1, 8}, RGB(std::uint8_t(x), 0, std::uint8_t(255 - x)));
    ASSERT_TRUE(SaveImageFile(*ramp, PathOf("ramp.gif")));
    const auto ramp_back = DecodeImageFile(PathOf("ramp.gif"));
    ASSERT_NE(ramp_back, nullptr);
    EXPECT_NEAR(ArgbRed(ramp_back->PixelAt(255, 4)), 255, 12);
    EXPECT_NEAR(ArgbBlue(ramp_back->PixelAt(0, 4)), 255, 12);
}

TEST_F(ImageCodec, JpegDecodesAtAReducedSizeThatStillCovers) {
    auto big = TwoHalves(1600, 1200);
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(EncodeImage(*big, ImageFormat::kJpeg, {}, jpeg));
    struct Case {
        int min_w, min_h, w, h;
    };
    // 150 x 150 is covered at 1/8 (200 x 150). 300 x 200 needs 1/4 (400 x 300), since 1/8 gives
    // only 200. 1000 x 100 needs the full 1600 because 1/2 gives 800. 0 x 0 asks for no reduction.
    for (const Case& c : {Case{150, 150, 200, 150}, Case{300, 200, 400, 300},
                          Case{1000, 100, 1600, 1200}, Case{0, 0, 1600, 1200}}) {
        const auto back = DecodeImageBytes(jpeg, {c.min_w, c.min_h});
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Width(), c.w) << c.min_w;
        EXPECT_EQ(back->Height(), c.h) << c.min_w;
        EXPECT_EQ(back->SourceWidth(), 1600);
        EXPECT_EQ(back->SourceHeight(), 1200);
    }
    // Other formats are decoded whole, then halved while they still cover the wanted size,
    // or stretched to it when asked.
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodeImage(*TwoHalves(400, 300), ImageFormat::kPng, {}, png));
    // 400 x 300 halves to 200 x 150, then 100 x 75. The next halving, 50 x 37, no longer covers 50
    // x 50.
    const auto halved = DecodeImageBytes(png, {50, 50});
    ASSERT_NE(halved, nullptr);
    EXPECT_EQ(halved->Width(), 100);
    EXPECT_EQ(halved->Height(), 75);
    EXPECT_EQ(halved->SourceWidth(), 400);
    // 120 x 50 is smaller both ways than 400 x 300, so the picture is stretched to exactly that
    // size.
    const auto stretched = DecodeImageBytes(png, {120, 50, true});
    ASSERT_NE(stretched, nullptr);
    EXPECT_EQ(stretched->Width(), 120);
    EXPECT_EQ(stretched->Height(), 50);
}

// A BMP header stating width x height with no pixels behind it.
std::vector<std::uint8_t> BmpHeader(std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> b(54, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    b[26] = 1;
    b[28] = 24;
    return b;
}

// This is the bitwise CRC-32 that PNG chunks carry. 0u - (crc & 1u) is all ones only when the low
// bit is set, so the polynomial is xored in only then. The register starts at all ones and is
// inverted at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG stating width x height in a valid header, with a few bytes of pixel data: what a
// decompression bomb looks like before it is inflated.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    };
    // A chunk is its big-endian length, then its type and data, then a CRC over type and data,
    // which is why the CRC starts where the type does.
    const auto chunk = [&](const char* type, std::vector<std::uint8_t> data) {
        put32(std::uint32_t(data.size()));
        const std::size_t start = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), data.begin(), data.end());
        put32(Crc32(&b[start], b.size() - start));
    };
    std::vector<std::uint8_t> header;
    for (const std::uint32_t v : {width, height})
        for (int i = 3; i >= 0; --i)
            header.push_back(std::uint8_t(v >> (8 * i)));
    // Bit depth 8 and colour type 2, with compression, filter and interlace all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk("IHDR", header);
    // Every chunk's CRC is valid, so a refusal comes from the stated size and not from a damaged
    // chunk.
    chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    chunk("IEND", {});
    return b;
}

// Refused by the decoder and by the size read alike, with a reason that holds `why`.
void ExpectRefused(const std::vector<std::uint8_t>& bytes, const std::string& why,
                   const std::string& what) {
    // An empty `why` matches any reason, since find("") is 0.
    std::string decoding, sizing;
    EXPECT_EQ(DecodeImageBytes(bytes, {}, &decoding), nullptr) << what;
    EXPECT_FALSE(ReadImageSize(bytes, &sizing)) << what;
    for (const std::string& error : {decoding, sizing}) {
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_NE(error.find(why), std::string::npos) << what << ": " << error;
    }
}

TEST_F(ImageCodec, AbsurdSizesAndBrokenDataAreRefusedCleanly) {
    // 100000 a side is beyond the 32767 side limit.
    ExpectRefused(BmpHeader(100000, 100000), "", "BMP of 100000 x 100000");
    ExpectRefused(PngHeader(100000, 100000), "size limit", "PNG of 100000 x 100000");
    // 40000 x 10 is only 400000 pixels, so the side limit alone must refuse it.
    ExpectRefused(PngHeader(40000, 10), "size limit", "PNG of 40000 x 10");
    // A GIF screen of 65535 x 65535.
    ExpectRefused({'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, ';'}, "",
                  "GIF of 65535 x 65535");
    ExpectRefused({1, 2, 3, 4, 5}, "", "junk");
    // A JPEG cut anywhere, even just before or inside its end marker, is refused; one with
    // bytes after its end marker is whole.
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(EncodeImage(*TwoHalves(64, 64), ImageFormat::kJpeg, {}, jpeg));
    // The cuts fall 20 bytes in among the headers, halfway, just before the end marker, and inside
    // it.
    for (const std::size_t length :
         {std::size_t(20), jpeg.size() / 2, jpeg.size() - 2, jpeg.size() - 1})
        ExpectRefused({jpeg.begin(), jpeg.begin() + std::ptrdiff_t(length)}, "cut short",
                      "JPEG cut at " + std::to_string(length));
    std::vector<std::uint8_t> trailed = jpeg;
    // Bytes after the end marker are ignored.
    trailed.insert(trailed.end(), {0x00, 0xFF, 0x12, 0x34});
    EXPECT_NE(DecodeImageBytes(trailed), nullptr);
    EXPECT_TRUE(ReadImageSize(trailed));
    // A PNG cut anywhere after its header: refused before its library would complain.
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodeImage(*TwoHalves(64, 64), ImageFormat::kPng, {}, png));
    // A cut at 40 falls just after the 33 bytes of signature and IHDR chunk.
    for (const std::size_t length : {std::size_t(40), png.size() / 2, png.size() - 1})
        ExpectRefused({png.begin(), png.begin() + std::ptrdiff_t(length)}, "cut short",
                      "PNG cut at " + std::to_string(length));
    EXPECT_NE(DecodeImageBytes(png), nullptr);
    std::string error;
    EXPECT_EQ(DecodeImageFile(PathOf("missing.png"), {}, &error), nullptr);
    // The error names the missing path.
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

TEST_F(ImageCodec, JpegWithStrayBytesBeforeItsMarkersIsReadWhole) {
    // 16 stray bytes before an EXIF segment that says "turned a quarter clockwise", and three
    // more before the next marker: libjpeg skips them with a warning and decodes the picture.
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(EncodeImage(*TwoHalves(64, 40), ImageFormat::kJpeg, {}, jpeg));
    static constexpr std::uint8_t kExif[] = {
        0xFF, 0xE1, 0,    34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
        1,    0,    0x12, 1,  3,   0,   1,   0,   0, 0, 6,   0,   0,  0, 0, 0, 0, 0};
    // The file is rebuilt as the start marker, 16 zero bytes, the EXIF segment, three more stray
    // bytes, and the rest of the original file.
    std::vector<std::uint8_t> stray(jpeg.begin(), jpeg.begin() + 2);
    stray.insert(stray.end(), 16, 0x00);
    stray.insert(stray.end(), std::begin(kExif), std::end(kExif));
    stray.insert(stray.end(), {0x12, 0x34, 0x56});
    stray.insert(stray.end(), jpeg.begin() + 2, jpeg.end());
    std::string error;
    const auto back = DecodeImageBytes(stray, {}, &error);
    ASSERT_NE(back, nullptr) << error;
    // The quarter turn swaps the sides: 64 x 40 becomes 40 x 64.
    ASSERT_EQ(back->Width(), 40);
    ASSERT_EQ(back->Height(), 64);
    EXPECT_GT(ArgbRed(back->PixelAt(20, 10)), 240);   // the left half, now on top
    EXPECT_GT(ArgbBlue(back->PixelAt(20, 54)), 240);  // the right half, below
    const std::optional<ImageSize> size = ReadImageSize(stray, &error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 40);
    EXPECT_EQ(size->height, 64);
    // The same file cut short, in its segments or in its image data, is still refused, and a
    // segment shorter than its own length field is damaged.
    for (const std::size_t length : {std::size_t(30), stray.size() - 100})
        ExpectRefused({stray.begin(), stray.begin() + std::ptrdiff_t(length)}, "cut short",
                      "stray bytes, cut at " + std::to_string(length));
    std::vector<std::uint8_t> damaged = stray;
    // After the 2-byte start marker and 16 stray bytes, the EXIF marker sits at 18 and 19 and its
    // big-endian length at 20 and 21. Setting the low byte to 1 makes the length less than the 2
    // bytes of the length field itself.
    damaged[18 + 3] = 1;  // the EXIF segment's length
    ExpectRefused(damaged, "damaged", "a segment of length 1");
}

// An OS/2 bitmap of width x height pixels of `bits` (1, 4 or 8), pixel (x, y) taking colour
// (x + y) % colours of a palette of `colours` 3-byte entries, shorter than the bits allow.
std::vector<std::uint8_t> Os2Bitmap(int width, int height, int bits, int colours,
                                    const std::vector<Argb>& palette) {
    std::vector<std::uint8_t> b = {'B', 'M'};
    const auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    };
    // Rows are padded to 4 bytes: 13 pixels at 4 bits is 52 bits, giving (52 + 31) / 32 * 4 = 8
    // bytes.
    const int row = (width * bits + 31) / 32 * 4;
    // The pixel offset is the two headers plus 3 bytes per palette entry, so 10 colours give 56.
    const int offset = 14 + 12 + 3 * colours;
    put(std::uint32_t(offset + row * height), 4);
    put(0, 4);
    put(std::uint32_t(offset), 4);
    put(12, 4);
    put(std::uint32_t(width), 2);
    put(std::uint32_t(height), 2);
    put(1, 2);
    put(std::uint32_t(bits), 2);
    for (int i = 0; i < colours; ++i)
        b.insert(b.end(), {ArgbBlue(palette[std::size_t(i)]), ArgbGreen(palette[std::size_t(i)]),
                           ArgbRed(palette[std::size_t(i)])});
    // Bitmap rows are stored bottom-up.
    for (int y = height - 1; y >= 0; --y) {  // bottom row first
        std::vector<std::uint8_t> line(std::size_t(row), 0);
        for (int x = 0; x < width; ++x) {
            const int index = (x + y) % colours;
            const int bit = x * bits;
            // Pixels are packed from the high bits down. At 4 bits, x = 1 lands at bit 4 with
            // shift 8 - 4 - 4 = 0, the low nibble. At 8 bits the shift is always 0.
            line[std::size_t(bit / 8)] |= std::uint8_t(index << (8 - bits - bit % 8));
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

TEST_F(ImageCodec, Os2BitmapsTakeThePaletteTheyHold) {
    const std::vector<Argb> palette = {0xFFC01020, 0xFF10C020, 0xFF2010C0, 0xFFE0E010,
                                       0xFF808080, 0xFF00FFFF, 0xFFFF00FF, 0xFF402000,
                                       0xFF004020, 0xFFFFFFFF};
    struct Case {
        int bits, colours;
    };
    // 10, 3 and 9 entries are shorter than the 256, 256 and 16 their bit depths allow. The 1-bit
    // case with 2 entries is a full palette.
    for (const Case c : {Case{8, 10}, Case{8, 3}, Case{4, 9}, Case{1, 2}}) {
        const std::string what = std::to_string(c.bits) + " bits, " +
                                 std::to_string(c.colours) + " colours";
        const std::vector<std::uint8_t> bmp = Os2Bitmap(13, 7, c.bits, c.colours, palette);
        std::string error;
        const auto back = DecodeImageBytes(bmp, {}, &error);
        ASSERT_NE(back, nullptr) << what << ": " << error;
        ASSERT_EQ(back->Width(), 13) << what;
        ASSERT_EQ(back->Height(), 7) << what;
        int wrong = 0;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                wrong += back->PixelAt(x, y) != palette[std::size_t((x + y) % c.colours)];
        EXPECT_EQ(wrong, 0) << what;
        const std::optional<ImageSize> size = ReadImageSize(bmp, &error);
        ASSERT_TRUE(size) << what << ": " << error;
        EXPECT_EQ(size->width, 13) << what;
    }
}

// An icon of the pictures of one-picture icons, in their order.
std::vector<std::uint8_t> IconOf(const std::vector<std::vector<std::uint8_t>>& singles) {
    // The header has a reserved 0, type 1 and the picture count.
    std::vector<std::uint8_t> icon = {0, 0, 1, 0, std::uint8_t(singles.size()), 0};
    std::uint32_t offset = std::uint32_t(6 + 16 * singles.size());
    for (const auto& single : singles) {
        // Each single-picture icon's entry sits at bytes 6 to 21. Its first 12 bytes are copied,
        // and its own offset is replaced by the offset the picture has in the combined file.
        icon.insert(icon.end(), single.begin() + 6, single.begin() + 18);
        for (int i = 0; i < 4; ++i)
            icon.push_back(std::uint8_t(offset >> (8 * i)));
        // A single's picture starts at 22, right after its one entry, so its size minus 22 is the
        // picture's length.
        offset += std::uint32_t(single.size() - 22);
    }
    for (const auto& single : singles)
        icon.insert(icon.end(), single.begin() + 22, single.end());
    return icon;
}

TEST_F(ImageCodec, IconsGiveTheirLargestPictureAtItsOwnSize) {
    std::vector<std::uint8_t> small, large;
    ASSERT_TRUE(EncodeImage(*TwoHalves(16, 16), ImageFormat::kIco, {}, small));
    ASSERT_TRUE(EncodeImage(*TwoHalves(48, 32), ImageFormat::kIco, {}, large));
    // Two pictures, the smaller first; and the larger alone with a directory stating another
    // size than its own header, smaller or larger.
    std::vector<std::uint8_t> says_smaller = large, says_larger = large;
    // Bytes 6 and 7 are the entry's width and height. They now disagree with the 48 x 32 that the
    // picture's own header states.
    says_smaller[6] = says_smaller[7] = 16;
    says_larger[6] = says_larger[7] = 64;
    for (const auto& [icon, what] : {std::pair{IconOf({small, large}), "two pictures"},
                                     std::pair{says_smaller, "directory says 16 x 16"},
                                     std::pair{says_larger, "directory says 64 x 64"}}) {
        std::string error;
        const auto back = DecodeImageBytes(icon, {}, &error);
        ASSERT_NE(back, nullptr) << what << ": " << error;
        ASSERT_EQ(back->Width(), 48) << what;
        ASSERT_EQ(back->Height(), 32) << what;
        // (2, 30) lies in the red left half and (46, 1) in the blue right half.
        EXPECT_EQ(back->PixelAt(2, 30), 0xFFFF0000u) << what;
        EXPECT_EQ(back->PixelAt(46, 1), 0xFF0000FFu) << what;
        const std::optional<ImageSize> size = ReadImageSize(icon, &error);
        ASSERT_TRUE(size) << what << ": " << error;
        EXPECT_EQ(size->width, 48) << what;
        EXPECT_EQ(size->height, 32) << what;
    }
}

TEST_F(ImageCodec, FailedWritesSayWhyAndLeaveNoFile) {
    const auto bitmap = TwoHalves(8, 8);
    std::string error;
    // The format comes from the last three characters, so .jpeg and .tiff give "peg" and "iff",
    // which are not in the table.
    for (const char* name : {"x.jpeg", "x.tiff", "x", "x.xyz"}) {
        EXPECT_FALSE(SaveImageFile(*bitmap, PathOf(name), {}, &error)) << name;
        EXPECT_NE(error.find("extension"), std::string::npos) << error;
    }
    EXPECT_FALSE(SaveImageFile(*bitmap, PathOf("no/such/folder/x.png"), {}, &error));
    EXPECT_FALSE(error.empty());
    // Neither a final file nor a temporary is left behind.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ImageCodec, OverwritingReplacesTheWholeFile) {
    ASSERT_TRUE(SaveImageFile(*TwoHalves(300, 300), PathOf("o.png")));
    // The smaller second save decodes at width 4, which shows the whole file was replaced. The
    // single directory entry shows that no temporary remains.
    ASSERT_TRUE(SaveImageFile(*TwoHalves(4, 2), PathOf("o.png")));
    EXPECT_EQ(DecodeImageFile(PathOf("o.png"))->Width(), 4);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
