// Decoding by content, with the size check before decoding and reduced-size JPEG decoding.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include "gfx/bitmap_data.h"
#include "gfx/image_codec.h"

namespace {

// JPEG files are decoded at 1/2, 1/4 or 1/8 of their size by the decoder itself; other formats
// are scaled by powers of two as well once decoded (unless stretched), so that a picture shown
// slowly larger (an item being resized) is decoded again only each time its size doubles.
constexpr int kMostReduction = 1 << 12;

// The largest reduction 1, 2, 4 ... `most` at which the picture still covers the wanted size.
int ReductionFor(QSize full, const DecodeOptions& options, int most) {
    if (options.min_width <= 0 || options.min_height <= 0)
        return 1;
    int k = most;
    while (k > 1 &&
           (full.width() / k < options.min_width || full.height() / k < options.min_height))
        k /= 2;
    return k;
}

QSize DecodedSize(QSize full, const DecodeOptions& options, bool is_jpeg) {
    if (!is_jpeg && options.stretch && options.min_width > 0 && options.min_height > 0 &&
        full.width() >= options.min_width && full.height() >= options.min_height)
        return {options.min_width, options.min_height};
    const int reduction = ReductionFor(full, options, is_jpeg ? 8 : kMostReduction);
    return {full.width() / reduction, full.height() / reduction};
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
    QSize decoded = full;
    if (full.isValid()) {
        // JPEG headers can state up to 65535 a side; such a picture is still taken when its
        // reduced size is within the limits. Other formats are decoded whole, then scaled.
        decoded = DecodedSize(full, options, is_jpeg);
        const QSize whole = is_jpeg ? decoded : full;
        if (!Bitmap::SizeAllowed(whole.width(), whole.height())) {
            SetError(error, QString("picture of %1 x %2 pixels is beyond the size limit")
                                .arg(full.width())
                                .arg(full.height()));
            return nullptr;
        }
        if (is_jpeg && decoded != full)
            reader.setScaledSize(decoded);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        SetError(error, reader.errorString());
        return nullptr;
    }
    auto bitmap = WrapImage(std::move(image), is_jpeg && decoded != full ? full : QSize());
    // Scaled here rather than by the reader, which filters some formats differently: the same
    // filter as drawing the whole picture at that size.
    if (bitmap && !is_jpeg && decoded != full)
        bitmap = WrapImage(ImageOf(*bitmap).scaled(decoded, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation),
                           full);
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
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, options, error);
}
