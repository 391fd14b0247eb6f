// Encoding by extension and the safe write of the file.
#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "gfx/bitmap_data.h"
#include "gfx/gif_encoder.h"
#include "gfx/image_codec.h"

namespace {

// An icon's directory cannot state a side above 256 pixels.
constexpr int kMaxIconSide = 256;

// The error pointer is optional; callers that do not want a reason pass null and the text is
// dropped.
void SetError(std::string* error, const QString& text) {
    if (error)
        *error = text.toStdString();
}

// GIF gets no Qt writer name, since EncodeImage sends it to EncodeGif before any QImageWriter is
// made.
const char* QtFormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::kBmp:
            return "bmp";
        case ImageFormat::kJpeg:
            return "jpeg";
        case ImageFormat::kPng:
            return "png";
        case ImageFormat::kTiff:
            return "tiff";
        case ImageFormat::kIco:
            return "ico";
        case ImageFormat::kGif:
            break;
    }
    return "";
}

}  // namespace

// Only the last three characters are compared, lower-cased, and no dot is required. "a.JPG" gives
// kJpeg and "spt" also maps to JPEG. "a.jpeg" ends in "peg" and "a.tiff" in "iff", so both give
// nullopt.
std::optional<ImageFormat> ImageFormatForPath(std::string_view path) {
    if (path.size() < 3)
        return std::nullopt;
    std::string ext(path.substr(path.size() - 3));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "bmp")
        return ImageFormat::kBmp;
    if (ext == "jpg" || ext == "spt")
        return ImageFormat::kJpeg;
    if (ext == "png")
        return ImageFormat::kPng;
    if (ext == "gif")
        return ImageFormat::kGif;
    if (ext == "tif")
        return ImageFormat::kTiff;
    if (ext == "ico")
        return ImageFormat::kIco;
    return std::nullopt;
}

bool EncodeImage(const Bitmap& bitmap, ImageFormat format, const EncodeOptions& options,
                 std::vector<std::uint8_t>& out, std::string* error) {
    QImage image = ImageOf(bitmap);
    if (options.dpi > 0) {
        // Dots per inch to dots per metre, rounded: 300 dpi is 300 / 0.0254 = 11811.02, giving
        // 11811. A dpi of zero or below keeps the image's own resolution.
        const int per_metre = int(std::lround(options.dpi / 0.0254));
        image.setDotsPerMeterX(per_metre);
        image.setDotsPerMeterY(per_metre);
    }
    // GIF skips the colour-space tagging, icon scaling and Qt writer below; EncodeGif fills `out`
    // itself.
    if (format == ImageFormat::kGif) {
        QString reason;
        if (!EncodeGif(image, out, &reason)) {
            SetError(error, reason);
            return false;
        }
        return true;
    }
    // JPEG cannot hold alpha, so an image with an alpha channel is converted to RGB32 before
    // writing.
    if (format == ImageFormat::kJpeg && image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    // Only JPEG, PNG and TIFF take the sRGB tag. Every other format, and these when srgb_tag is
    // off, get an empty colour space, which clears any space the image carried.
    const bool tagged = format == ImageFormat::kJpeg || format == ImageFormat::kPng ||
                        format == ImageFormat::kTiff;
    image.setColorSpace(options.srgb_tag && tagged ? QColorSpace(QColorSpace::SRgb)
                                                   : QColorSpace());
    // An icon side cannot exceed 256, so larger images are fitted inside 256 x 256 keeping their
    // proportions: 1024 x 512 becomes 256 x 128.
    if (format == ImageFormat::kIco &&
        (image.width() > kMaxIconSide || image.height() > kMaxIconSide))
        image =
            image.scaled(kMaxIconSide, kMaxIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QtFormatName(format));
    if (format == ImageFormat::kJpeg)
        writer.setQuality(100);
    if (format == ImageFormat::kTiff)
        writer.setCompression(1);  // LZW, lossless
    if (!writer.write(image)) {
        SetError(error,
                 QString("cannot encode %1: %2").arg(QtFormatName(format), writer.errorString()));
        return false;
    }
    // `out` is replaced only after a successful write; a failed Qt encode leaves it as it was.
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// The format comes from the extension before anything is encoded. The bytes are produced in memory
// before the file is opened, so an unknown extension or failed encode never touches the existing
// file. QSaveFile writes to a temporary file and replaces the target only on commit.
bool SaveImageFile(const Bitmap& bitmap, const std::string& path, const EncodeOptions& options,
                   std::string* error) {
    const std::optional<ImageFormat> format = ImageFormatForPath(path);
    if (!format) {
        SetError(error,
                 QString("unknown image file extension in %1").arg(QString::fromStdString(path)));
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!EncodeImage(bitmap, *format, options, bytes, error))
        return false;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, QString("cannot write %1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    const auto size = qint64(bytes.size());
    // A short write and a failed commit are reported alike. Without a commit, QSaveFile discards
    // its temporary file when destroyed, and the old file stays.
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.commit()) {
        SetError(error, QString("cannot write %1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    return true;
}
