// Pictures with embedded colour profiles come in as sRGB: checked against Little CMS's own
// transform of the stored numbers, with profiles that Debian ships and table-based profiles
// built here.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <lcms2.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx/image_codec.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// These are fixed system paths. SetUp skips every test of the fixture when either file is absent.
const char kAdobeRgb[] = "/usr/share/color/icc/colord/AdobeRGB1998.icc";
const char kGreyLab[] = "/usr/share/color/icc/Gray-CIE_L.icc";

// Returns empty bytes when the file cannot be opened.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The first call, with a null buffer, only reports the size. The second call writes into a buffer
// of that size.
Bytes SaveProfile(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

// Sampler for the table: each grid node goes through the transform passed as cargo, so the table
// reproduces that transform. Returning 1 lets sampling continue.
int SampleThrough(const cmsUInt16Number in[], cmsUInt16Number out[], void* transform) {
    cmsDoTransform(transform, in, out, 1);
    return 1;
}

// A made-up press: each ink takes away its share of white, a little less than in full.
int SampleInks(const cmsUInt16Number in[], cmsUInt16Number out[], void* srgb_to_lab) {
    cmsUInt16Number rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = cmsUInt16Number((65535.0 - 0.9 * in[i]) * (65535.0 - 0.85 * in[3]) / 65535.0);
    cmsDoTransform(srgb_to_lab, rgb, out, 1);
    return 1;
}

// A profile that describes its colours only by a table into Lab, filled by `sampler` from
// device values through `to_lab` (from sRGB or another RGB profile): what Qt's colour spaces
// cannot read.
Bytes TableProfile(cmsHPROFILE rgb, cmsSAMPLER16 sampler, bool cmyk) {
    // Every table entry is written in the Lab v4 connection space. to_lab always reads 16-bit RGB,
    // so a CMYK sampler must produce RGB first, as SampleInks does.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM to_lab = cmsCreateTransform(rgb, TYPE_RGB_16, lab, TYPE_Lab_16,
                                              INTENT_RELATIVE_COLORIMETRIC, 0);
    const cmsUInt32Number channels = cmyk ? 4 : 3;
    cmsPipeline* table = cmsPipelineAlloc(nullptr, channels, 3);
    // The grid has 9 points per channel for four inputs (6561 nodes) and 17 for three inputs (4913
    // nodes).
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, cmyk ? 9 : 17, channels, 3, nullptr);
    cmsStageSampleCLut16bit(clut, sampler, to_lab, 0);
    cmsPipelineInsertStage(table, cmsAT_BEGIN, clut);
    // A table written as lutAtoBType needs the curves around it, identities here.
    cmsPipelineInsertStage(table, cmsAT_BEGIN, cmsStageAllocToneCurves(nullptr, channels, nullptr));
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    // An empty profile receives what a v4 table profile needs: device class, colour spaces, white
    // point and the A-to-B table for the perceptual intent.
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmyk ? cmsSigOutputClass : cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmyk ? cmsSigCmykData : cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, table);
    // Once the profile is saved to bytes, the profile, pipeline, transform and Lab profile are all
    // released.
    Bytes bytes = SaveProfile(profile);
    cmsCloseProfile(profile);
    cmsPipelineFree(table);
    cmsDeleteTransform(to_lab);
    cmsCloseProfile(lab);
    return bytes;
}

// Little CMS's transform of one pixel from `profile` to sRGB, perceptual intent.
std::array<int, 3> Reference(const Bytes& profile, cmsUInt32Number format, const void* pixel) {
    cmsHPROFILE from = cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // The output is 16-bit, so rounding to 8 bits happens only once, below.
    cmsHTRANSFORM t = cmsCreateTransform(from, format, srgb, TYPE_RGB_16, INTENT_PERCEPTUAL, 0);
    cmsUInt16Number out[3] = {};
    cmsDoTransform(t, pixel, out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(srgb);
    cmsCloseProfile(from);
    // Rounds 16 bits to 8. For example, 65535 gives 65663 / 257 = 255, and 32896 gives 33024 / 257
    // = 128.
    return {(out[0] + 128) / 257, (out[1] + 128) / 257, (out[2] + 128) / 257};
}

// Alpha is dropped, so the comparisons cover colour only.
std::array<int, 3> Channels(Argb c) {
    return {ArgbRed(c), ArgbGreen(c), ArgbBlue(c)};
}

void ExpectNear(const std::array<int, 3>& got, const std::array<int, 3>& want, int tolerance,
                const std::string& what) {
    // The failure message prints both whole triples for any channel that is off.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], tolerance)
            << what << " channel " << i << ": got " << got[0] << "," << got[1] << "," << got[2]
            << " want " << want[0] << "," << want[1] << "," << want[2];
}

class ColourConversion : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kAdobeRgb) || !fs::exists(kGreyLab))
            GTEST_SKIP() << "the colour profiles of colord-data and icc-profiles-free are missing";
        if (std::system("command -v exiftool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "exiftool is not installed; it embeds the profiles";
        // The folder name includes the process id, so runs in separate processes do not share
        // files.
        dir_ = fs::temp_directory_path() / ("dez_colour_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Embeds the profile into the file with an independent tool.
    void Embed(const std::string& file, const Bytes& profile) {
        const std::string icc = Path("profile.icc");
        WriteAll(icc, profile);
        // Both paths are single-quoted for the shell. overwrite_original replaces the file without
        // keeping a backup. profile.icc is rewritten on every call.
        const std::string command =
            "exiftool -q -q -overwrite_original '-ICC_Profile<=" + icc + "' '" + file + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    fs::path dir_;
};

// Colours across the cube, saturated ones included (where profiles differ most).
const QRgb kSwatches[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080,
                          0xC08040, 0x20A0E0, 0xF0E010, 0x602080};

// Builds one row with one swatch per column, alpha 255, converted to the format under test. The
// palette and 16-bit cases therefore store the same numbers.
QImage SwatchImage(QImage::Format format) {
    QImage image(int(std::size(kSwatches)), 1, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, kSwatches[x] | 0xFF000000u);
    return image.convertToFormat(format);
}

TEST_F(ColourConversion, RgbProfilesMatrixAndTableMatchLittleCms) {
    cmsHPROFILE adobe = cmsOpenProfileFromFile(kAdobeRgb, "r");
    // A table copy of Adobe RGB is a profile that Qt's colour space cannot read, so decoding it
    // takes the Little CMS path.
    const Bytes table = TableProfile(adobe, SampleThrough, false);
    cmsCloseProfile(adobe);
    // Matrix profiles go through Qt's colour space and may differ from Little CMS by 2. Table
    // profiles go through Little CMS itself, so only 1 is allowed.
    const struct {
        const char* name;
        Bytes profile;
        QImage::Format format;
        int tolerance;
    } cases[] = {
        {"matrix.png", ReadAll(kAdobeRgb), QImage::Format_RGB32, 2},
        {"matrix.tif", ReadAll(kAdobeRgb), QImage::Format_RGB32, 2},
        {"matrix.webp", ReadAll(kAdobeRgb), QImage::Format_RGB32, 2},
        {"palette.png", ReadAll(kAdobeRgb), QImage::Format_Indexed8, 2},
        {"deep.png", ReadAll(kAdobeRgb), QImage::Format_RGBX64, 2},
        {"table.png", table, QImage::Format_RGB32, 1},
        {"table-deep.png", table, QImage::Format_RGBX64, 1},
    };
    for (const auto& c : cases) {
        const std::string path = Path(c.name);
        // Quality 100 keeps lossy formats as close to the swatch numbers as each format allows.
        ASSERT_TRUE(SwatchImage(c.format).save(QString::fromStdString(path), nullptr, 100));
        Embed(path, c.profile);
        std::string error;
        const auto bitmap = DecodeImageFile(path, {}, &error);
        ASSERT_NE(bitmap, nullptr) << c.name << ": " << error;
        for (int x = 0; x < bitmap->Width(); ++x) {
            const QRgb s = kSwatches[x];
            // Reference transforms the numbers that were written, not what the decoder read, so
            // any loss in the file counts against the tolerance.
            const std::uint8_t stored[3] = {std::uint8_t(qRed(s)), std::uint8_t(qGreen(s)),
                                            std::uint8_t(qBlue(s))};
            ExpectNear(Channels(bitmap->PixelAt(x, 0)),
                       Reference(c.profile, TYPE_RGB_8, stored), c.tolerance,
                       std::string(c.name) + " swatch " + std::to_string(x));
        }
    }
}

TEST_F(ColourConversion, GreyWithProfileAndAlphaComeInRight) {
    // Grey through a Lab-based grey profile.
    QImage grey(5, 1, QImage::Format_Grayscale8);
    // Each level is both written to the file and passed to Reference, so its decoded column must
    // match Little CMS for that level.
    const std::uint8_t levels[] = {0, 40, 128, 200, 255};
    for (int x = 0; x < 5; ++x)
        grey.scanLine(0)[x] = levels[x];
    const std::string grey_path = Path("grey.png");
    ASSERT_TRUE(grey.save(QString::fromStdString(grey_path)));
    const Bytes grey_profile = ReadAll(kGreyLab);
    Embed(grey_path, grey_profile);
    const auto g = DecodeImageFile(grey_path);
    ASSERT_NE(g, nullptr);
    for (int x = 0; x < 5; ++x)
        ExpectNear(Channels(g->PixelAt(x, 0)), Reference(grey_profile, TYPE_GRAY_8, &levels[x]),
                   1, "grey level " + std::to_string(levels[x]));

    // Alpha is kept and the colour under it converted.
    QImage alpha = SwatchImage(QImage::Format_ARGB32);
    // Column 0 becomes half-transparent red in unpremultiplied ARGB32, while the other columns
    // stay opaque swatches.
    alpha.setPixel(0, 0, qRgba(255, 0, 0, 128));
    const std::string alpha_path = Path("alpha.png");
    ASSERT_TRUE(alpha.save(QString::fromStdString(alpha_path)));
    const Bytes adobe = ReadAll(kAdobeRgb);
    Embed(alpha_path, adobe);
    const auto a = DecodeImageFile(alpha_path);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->HasAlpha());
    // The tolerances of 1 for alpha and 3 for colour allow for rounding: the bitmap stores
    // premultiplied values and PixelAt unpremultiplies them.
    EXPECT_NEAR(ArgbAlpha(a->PixelAt(0, 0)), 128, 1);
    const std::uint8_t red[3] = {255, 0, 0};
    ExpectNear(Channels(a->PixelAt(0, 0)), Reference(adobe, TYPE_RGB_8, red), 3, "half red");
    // The opaque neighbour must still be opaque after conversion.
    EXPECT_EQ(ArgbAlpha(a->PixelAt(1, 0)), 255);
}

// A CMYK JPEG as a press file stores it: inks inverted, an Adobe marker, optionally a profile.
Bytes CmykJpeg(const std::vector<std::array<std::uint8_t, 4>>& inks, const Bytes& profile) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    // Each ink fills one band 8 pixels wide and 8 rows high, a whole JPEG block. The block centres
    // sampled later are therefore away from neighbouring colours.
    info.image_width = JDIMENSION(inks.size() * 8);
    info.image_height = 8;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The profile is written after jpeg_start_compress and before the first scanline, which is
    // where libjpeg accepts extra markers.
    if (!profile.empty())
        jpeg_write_icc_profile(&info, profile.data(), unsigned(profile.size()));
    std::vector<std::uint8_t> row;
    for (const auto& ink : inks)
        for (int i = 0; i < 8; ++i)
            for (std::uint8_t v : ink)
                row.push_back(std::uint8_t(255 - v));
    // The same row is written for all 8 lines.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    Bytes bytes(out, out + size);
    jpeg_destroy_compress(&info);
    // The buffer filled by jpeg_mem_dest belongs to the caller and is freed after the compressor
    // is destroyed.
    std::free(out);
    return bytes;
}

TEST_F(ColourConversion, CmykJpegsWithAndWithoutProfile) {
    const std::vector<std::array<std::uint8_t, 4>> inks = {
        {0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 255},
        {60, 30, 10, 20}};
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // The press profile is a four-input table built from sRGB through SampleInks.
    const Bytes press = TableProfile(srgb, SampleInks, true);
    cmsCloseProfile(srgb);
    const std::string tagged = Path("tagged-cmyk.jpg");
    WriteAll(tagged, CmykJpeg(inks, press));
    std::string error;
    const auto t = DecodeImageFile(tagged, {}, &error);
    ASSERT_NE(t, nullptr) << error;
    // Samples at (i * 8 + 4, 4), the middle of ink i's block.
    const auto at = [&](const Bitmap& b, int i) { return Channels(b.PixelAt(i * 8 + 4, 4)); };
    // A tolerance of 3 allows for what JPEG compression at quality 100 changes in the stored inks.
    for (std::size_t i = 0; i < inks.size(); ++i)
        ExpectNear(at(*t, int(i)), Reference(press, TYPE_CMYK_8, inks[i].data()), 3,
                   "tagged ink " + std::to_string(i));

    // Without a profile: paper is white, full black is dark, each ink takes away its
    // complementary primary.
    const std::string plain = Path("plain-cmyk.jpg");
    WriteAll(plain, CmykJpeg(inks, {}));
    const auto p = DecodeImageFile(plain, {}, &error);
    ASSERT_NE(p, nullptr) << error;
    // Ink 0 is no ink at all, and ink 4 is full black only.
    EXPECT_GT(at(*p, 0)[0], 230);
    EXPECT_GT(at(*p, 0)[2], 230);
    EXPECT_LT(at(*p, 4)[1], 80);
    EXPECT_LT(at(*p, 1)[0], at(*p, 1)[1]);  // cyan
    EXPECT_LT(at(*p, 2)[1], at(*p, 2)[0]);  // magenta
    EXPECT_LT(at(*p, 3)[2], at(*p, 3)[0]);  // yellow
}

}  // namespace
