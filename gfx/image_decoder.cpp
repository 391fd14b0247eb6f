// Decoding by content, with the size check before decoding and reduced-size JPEG decoding.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include "gfx/bitmap_data.h"
#include "gfx/image_codec.h"

namespace {

// The largest reduction 1, 2, 4 or 8 at which the picture still covers the wanted size.
int ReductionFor(QSize full, const DecodeOptions& options) {
    if (options.min_width <= 0 || options.min_height <= 0)
        return 1;
    int k = 8;
    while (k > 1 &&
           (full.width() / k < options.min_width || full.height() / k < options.min_height))
        k /= 2;
    return k;
}

// A JPEG whose data is cut short still decodes, its missing part grey. Its marker segments
// are walked to the first start of scan; the image data after it must end in an end-of-image
// marker (0xFF 0xD9), which entropy-coded data cannot hold.
bool IsCutShortJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF)
            return true;  // not a marker where one must be: damaged
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA)
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 3 >= bytes.size())
            return true;
        at += 2 + (std::size_t(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    if (at + 1 >= bytes.size())
        return true;
    for (std::size_t i = at + 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9)
            return false;
    return true;
}

void SetError(std::string* error, const QString& text) {
    if (error)
        *error = text.toStdString();
}

std::unique_ptr<Bitmap> Decode(QIODevice& device, const DecodeOptions& options,
                               std::string* error) {
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    // Qt's own guard against huge allocations, as a second line behind the size check.
    reader.setAllocationLimit(int(Bitmap::kMaxPixels * 4 / (1024 * 1024)) + 1);
    if (!reader.canRead()) {
        SetError(error, "unknown or unreadable image format");
        return nullptr;
    }
    const QSize full = reader.size();
    const bool is_jpeg = reader.format() == "jpeg";
    int reduction = 1;
    if (full.isValid()) {
        // JPEG headers can state up to 65535 a side; such a picture is still taken when its
        // reduced size is within the limits.
        if (is_jpeg)
            reduction = ReductionFor(full, options);
        const QSize decoded(full.width() / reduction, full.height() / reduction);
        if (!Bitmap::SizeAllowed(decoded.width(), decoded.height())) {
            SetError(error, QString("picture of %1 x %2 pixels is beyond the size limit")
                                .arg(full.width())
                                .arg(full.height()));
            return nullptr;
        }
        if (reduction > 1)
            reader.setScaledSize(decoded);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        SetError(error, reader.errorString());
        return nullptr;
    }
    auto bitmap = WrapImage(std::move(image), reduction > 1 ? full : QSize());
    if (!bitmap)
        SetError(error, "picture is beyond the size limit");
    return bitmap;
}

}  // namespace

std::unique_ptr<Bitmap> DecodeImageFile(const std::string& path, const DecodeOptions& options,
                                        std::string* error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QString("cannot open %1: %2").arg(file.fileName(), file.errorString()));
        return nullptr;
    }
    return Decode(file, options, error);
}

std::unique_ptr<Bitmap> DecodeImageBytes(std::span<const std::uint8_t> bytes,
                                         const DecodeOptions& options, std::string* error) {
    if (IsCutShortJpeg(bytes)) {
        SetError(error, "the JPEG data is cut short");
        return nullptr;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, options, error);
}
