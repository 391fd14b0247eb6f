// Decoding by content, with the size check before decoding and reduced-size JPEG decoding;
// pictures come out upright and in sRGB.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include "gfx/bitmap_data.h"
#include "gfx/colour_conversion.h"
#include "gfx/extra_decoders.h"
#include "gfx/image_codec.h"
#include "gfx/picture_metadata.h"
#include "gfx/picture_orientation.h"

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

void SetError(std::string* error, const QString& text) {
    if (error)
        *error = text.toStdString();
}

// The reduction for a picture of `full` upright pixels; 0 when even that is too large.
int ChooseReduction(QSize full, const DecodeOptions& options, bool can_reduce) {
    // JPEG headers can state up to 65535 a side; such a picture is still taken when its
    // reduced size is within the limits.
    const int reduction = can_reduce ? ReductionFor(full, options) : 1;
    return Bitmap::SizeAllowed(full.width() / reduction, full.height() / reduction) ? reduction
                                                                                    : 0;
}

DecodedPicture DecodeWithQt(std::span<const std::uint8_t> bytes, const PictureMetadata& meta,
                            const DecodeOptions& options) {
    DecodedPicture result;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    // Qt's own guard against huge allocations, as a second line behind the size check.
    reader.setAllocationLimit(int(Bitmap::kMaxPixels * 4 / (1024 * 1024)) + 1);
    if (!reader.canRead()) {
        result.error = "unknown or unreadable image format";
        return result;
    }
    const QSize stored = reader.size();
    int reduction = 1;
    if (stored.isValid()) {
        result.full = OrientationSwapsSides(meta.orientation) ? stored.transposed() : stored;
        reduction = ChooseReduction(result.full, options, reader.format() == "jpeg");
        if (reduction == 0) {
            result.error = QString("picture of %1 x %2 pixels is beyond the size limit")
                               .arg(stored.width())
                               .arg(stored.height())
                               .toStdString();
            return result;
        }
        if (reduction > 1)
            reader.setScaledSize(stored / reduction);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        result.error = reader.errorString().toStdString();
        return result;
    }
    // The orientation is applied to the decoded (possibly reduced) picture, never by
    // decoding the picture at its full size.
    result.image = TurnUpright(ConvertToSrgb(std::move(image), meta.icc_profile), meta.orientation);
    if (!stored.isValid())
        result.full = result.image.size();
    return result;
}

}  // namespace

std::unique_ptr<Bitmap> DecodeImageBytes(std::span<const std::uint8_t> bytes,
                                         const DecodeOptions& options, std::string* error) {
    const PictureMetadata meta = ReadPictureMetadata(bytes);
    DecodedPicture decoded;
    if (LooksLikeHeif(bytes)) {
        decoded = DecodeHeif(bytes, [&](QSize full) { return ChooseReduction(full, options, false); });
    } else if (meta.cmyk_jpeg) {
        decoded = DecodeCmykJpeg(bytes, meta,
                                 [&](QSize full) { return ChooseReduction(full, options, true); });
    } else {
        decoded = DecodeWithQt(bytes, meta, options);
    }
    if (decoded.image.isNull()) {
        if (error)
            *error = decoded.error;
        return nullptr;
    }
    const QSize reduced_from = decoded.image.size() != decoded.full ? decoded.full : QSize();
    auto bitmap = WrapImage(std::move(decoded.image), reduced_from);
    if (!bitmap)
        SetError(error, "picture is beyond the size limit");
    return bitmap;
}

std::unique_ptr<Bitmap> DecodeImageFile(const std::string& path, const DecodeOptions& options,
                                        std::string* error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QString("cannot open %1: %2").arg(file.fileName(), file.errorString()));
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    return DecodeImageBytes({data, std::size_t(bytes.size())}, options, error);
}
