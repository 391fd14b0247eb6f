// Colour conversion of decoded pictures to sRGB through Qt's colour spaces or Little CMS.
#include "gfx/colour_conversion.h"

#include <lcms2.h>

#include <QByteArray>
#include <QColorSpace>
#include <QFile>
#include <memory>
#include <string_view>

namespace {

// Press profiles taken for CMYK pictures that carry none, the first installed one wins.
constexpr std::string_view kStandardCmykProfiles[] = {
    "/usr/share/color/icc/ghostscript/default_cmyk.icc",
    "/usr/share/color/icc/ghostscript/ps_cmyk.icc",
};

// With these deleters, profiles and transforms are released on every return path. unique_ptr never
// calls a deleter for null.
struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// Returns null when there is no profile. Otherwise returns whatever Little CMS reads, which is
// null when it cannot parse the bytes.
Profile OpenProfile(std::span<const std::uint8_t> icc) {
    if (icc.empty())
        return nullptr;
    return Profile(cmsOpenProfileFromMem(icc.data(), cmsUInt32Number(icc.size())));
}

// The colour model a profile describes, from its header; 0 when too short.
std::uint32_t ProfileColourModel(std::span<const std::uint8_t> icc) {
    // 128 bytes is the ICC header size. Bytes 16 to 19 hold the data colour space signature,
    // big-endian.
    if (icc.size() < 128)
        return 0;
    return std::uint32_t(icc[16]) << 24 | std::uint32_t(icc[17]) << 16 |
           std::uint32_t(icc[18]) << 8 | icc[19];
}

constexpr std::uint32_t kRgbModel = 0x52474220;   // 'RGB '
constexpr std::uint32_t kGreyModel = 0x47524159;  // 'GRAY'

// Runs a Little CMS transform from `from` over every row of `in` into `out` (same size).
bool TransformRows(cmsHPROFILE from, cmsUInt32Number in_format, const QImage& in,
                   cmsUInt32Number out_format, QImage& out, cmsUInt32Number flags = 0) {
    // Each call builds a new sRGB profile and transform, and both are released on return.
    const Profile srgb(cmsCreate_sRGBProfile());
    const Transform transform(cmsCreateTransform(from, in_format, srgb.get(), out_format,
                                                 INTENT_PERCEPTUAL, flags));
    if (!transform)
        return false;
    // Rows are converted one at a time because QImage rows may be padded past their pixels. Each
    // call converts width pixels.
    for (int y = 0; y < in.height(); ++y)
        cmsDoTransform(transform.get(), in.constScanLine(y), out.scanLine(y),
                       cmsUInt32Number(in.width()));
    return true;
}

// These formats have 16 bits per channel and are converted at that depth.
bool IsDeep(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGBX64:
        case QImage::Format_RGBA64:
        case QImage::Format_RGBA64_Premultiplied:
        case QImage::Format_Grayscale16:
            return true;
        default:
            return false;
    }
}

QImage GreyThroughLittleCms(const QImage& image, cmsHPROFILE profile) {
    // A 16-bit grey picture stays 16-bit. Any other picture, including a grey palette image, is
    // reduced to 8-bit grey first.
    const bool deep = image.format() == QImage::Format_Grayscale16;
    const QImage grey =
        deep ? image : image.convertToFormat(QImage::Format_Grayscale8);
    QImage out(grey.size(), deep ? QImage::Format_RGBX64 : QImage::Format_RGBX8888);
    // If allocation or the transform fails, the picture is returned unconverted.
    if (out.isNull())
        return image;
    out.fill(Qt::black);  // the padding channel is opaque and left alone by the transform
    if (!TransformRows(profile, deep ? TYPE_GRAY_16 : TYPE_GRAY_8, grey,
                       deep ? TYPE_RGBA_16 : TYPE_RGBA_8, out))
        return image;
    return out;
}

QImage RgbThroughLittleCms(const QImage& image, cmsHPROFILE profile) {
    const bool deep = IsDeep(image);
    const bool alpha = image.hasAlphaChannel();
    // Input and output share one four-channel layout that matches TYPE_RGBA_8 or TYPE_RGBA_16.
    // RGBX formats hold opaque values in the fourth channel.
    const QImage::Format format = deep ? (alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                                       : (alpha ? QImage::Format_RGBA8888
                                                : QImage::Format_RGBX8888);
    const QImage in = image.convertToFormat(format);
    QImage out(in.size(), format);
    if (in.isNull() || out.isNull())
        return image;
    const cmsUInt32Number pixel = deep ? TYPE_RGBA_16 : TYPE_RGBA_8;
    // This copies the fourth channel unchanged, so alpha survives and the RGBX padding stays
    // opaque.
    if (!TransformRows(profile, pixel, in, pixel, out, cmsFLAGS_COPY_ALPHA))
        return image;
    return out;
}

Profile StandardCmykProfile() {
    // Profiles are tried in list order, skipping unreadable files and profiles that are not CMYK.
    // Returns null when none qualifies.
    for (const std::string_view path : kStandardCmykProfiles) {
        QFile file(QString::fromUtf8(path.data(), qsizetype(path.size())));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        Profile profile(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
        if (profile && cmsGetColorSpace(profile.get()) == cmsSigCmykData)
            return profile;
    }
    return nullptr;
}

// The ink formula: each colour is what its ink and the black ink leave of white.
void PlainCmykToRgb(const std::uint8_t* pixels, std::size_t stride, bool inverted, QImage& out) {
    for (int y = 0; y < out.height(); ++y) {
        const std::uint8_t* in = pixels + stride * std::size_t(y);
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x, in += 4) {
            const auto left = [&](int i) {
                // Inverted files already store what is left of white; plain files store the ink,
                // so the code subtracts it from 255.
                return inverted ? in[i] : 255 - in[i];
            };
            const int k = left(3);
            // Example: plain C=255, M=0, Y=0, K=0 gives left values 0, 255, 255 and k 255. The
            // result is red 0 with green and blue 255, which is cyan.
            row[x] = qRgb(left(0) * k / 255, left(1) * k / 255, left(2) * k / 255);
        }
    }
}

}  // namespace

QImage ConvertToSrgb(QImage image, std::span<const std::uint8_t> icc_profile) {
    // Only an embedded profile counts; what Qt derives from other colour chunks is dropped so
    // that such pictures show as their numbers say, as elsewhere.
    image.setColorSpace(QColorSpace());
    const std::uint32_t model = ProfileColourModel(icc_profile);
    // CMYK and other models return unchanged, as do profiles shorter than a header. Their colour
    // space has already been cleared.
    if (model != kRgbModel && model != kGreyModel)
        return image;
    // A palette image counts as grey only when every palette entry is grey.
    const bool grey = image.format() == QImage::Format_Grayscale8 ||
                      image.format() == QImage::Format_Grayscale16 ||
                      (image.format() == QImage::Format_Indexed8 && image.allGray());
    if (model == kRgbModel && !grey) {
        const QByteArray bytes(reinterpret_cast<const char*>(icc_profile.data()),
                               qsizetype(icc_profile.size()));
        const QColorSpace space = QColorSpace::fromIccProfile(bytes);
        if (space.isValid()) {
            // A palette image is expanded to 32-bit pixels before conversion, keeping alpha when
            // it has any.
            if (image.format() == QImage::Format_Indexed8)
                image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                      : QImage::Format_RGB32);
            image.setColorSpace(space);
            image.convertToColorSpace(QColorSpace::SRgb);
            // The colour space is cleared again, so the converted pixels carry none, like every
            // other picture this returns.
            image.setColorSpace(QColorSpace());
            return image;
        }
    }
    // This point is reached for grey profiles and for RGB profiles that Qt's colour space could
    // not read.
    const Profile profile = OpenProfile(icc_profile);
    if (!profile)
        return image;
    // A mismatch returns the picture unchanged: a grey profile on a colour picture, or an RGB
    // profile on a grey one.
    if (model == kGreyModel)
        return grey ? GreyThroughLittleCms(image, profile.get()) : image;
    return grey ? image : RgbThroughLittleCms(image, profile.get());
}

QImage CmykToSrgb(const std::uint8_t* pixels, int width, int height, std::size_t stride,
                  bool inverted, std::span<const std::uint8_t> icc_profile) {
    QImage out(width, height, QImage::Format_RGBX8888);
    if (out.isNull())
        return out;
    Profile profile = OpenProfile(icc_profile);
    // A missing profile, or an embedded one that is not CMYK, is replaced by the standard press
    // profile when one is installed.
    if (!profile || cmsGetColorSpace(profile.get()) != cmsSigCmykData)
        profile = StandardCmykProfile();
    if (profile) {
        const Profile srgb(cmsCreate_sRGBProfile());
        const Transform transform(cmsCreateTransform(profile.get(),
                                                     inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8,
                                                     srgb.get(), TYPE_RGBA_8,
                                                     INTENT_PERCEPTUAL, 0));
        if (transform) {
            // The fourth byte of each pixel is set to 255 first, as in GreyThroughLittleCms, and
            // the transform then writes the colour bytes.
            out.fill(Qt::black);
            for (int y = 0; y < height; ++y)
                cmsDoTransform(transform.get(), pixels + stride * std::size_t(y), out.scanLine(y),
                               cmsUInt32Number(width));
            return out;
        }
    }
    // A new RGB32 image is allocated for the formula, which writes whole QRgb words with alpha
    // 255. The result stays null if allocation fails.
    out = QImage(width, height, QImage::Format_RGB32);
    if (!out.isNull())
        PlainCmykToRgb(pixels, stride, inverted, out);
    return out;
}
