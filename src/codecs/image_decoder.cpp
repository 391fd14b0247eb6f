// Decoding by content, with the size check before decoding and reduced-size JPEG decoding;
// pictures come out upright and in sRGB.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <iterator>

#include "codecs/colour_conversion.h"
#include "codecs/extra_decoders.h"
#include "codecs/header_rewrites.h"
#include "codecs/image_codec.h"
#include "codecs/jpeg_segments.h"
#include "codecs/picture_metadata.h"
#include "codecs/picture_orientation.h"
#include "gfx/bitmap_data.h"

namespace {

// Pictures that their decoder does not reduce are scaled by powers of two once decoded (unless
// stretched), so that a picture shown slowly larger (an item being resized) is decoded again
// only each time its size doubles.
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

// A JPEG whose data is cut short still decodes, its missing part grey. Its marker segments
// are walked to the first start of scan; the image data after it must end in an end-of-image
// marker (0xFF 0xD9), which entropy-coded data cannot hold.
bool IsCutShortJpeg(std::span<const std::uint8_t> bytes, const JpegWalk& walk) {
    if (walk.end == JpegWalkEnd::kCutShort)
        return true;
    if (walk.end != JpegWalkEnd::kImageData)
        return false;
    // Looked for from the end, where a whole file has it: the image data is megabytes long.
    for (std::size_t i = bytes.size() - 1; i > walk.image_data; --i)
        if (bytes[i - 1] == 0xFF && bytes[i] == 0xD9)
            return false;
    return true;
}

// A PNG cut short makes the PNG library print its complaint on standard error before it
// gives up, which would break a caller's JSON output; its chunks are walked first, and the
// file must reach the closing IEND chunk.
bool IsCutShortPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < sizeof kSignature ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return false;
    std::size_t at = sizeof kSignature;
    while (at + 8 <= bytes.size()) {
        const std::size_t length = std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
                                   std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        const bool end = std::equal(bytes.begin() + std::ptrdiff_t(at + 4),
                                    bytes.begin() + std::ptrdiff_t(at + 8), "IEND");
        // Length, type, data and CRC.
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
            return true;
        if (end)
            return false;
        at += 12 + length;
    }
    return true;
}

// Why a picture is refused before anything of it is decoded: its data is cut short or its
// JPEG segments are damaged. Null for any other picture.
const char* RefusalBeforeDecoding(std::span<const std::uint8_t> bytes) {
    const JpegWalk walk =
        WalkJpegSegments(bytes, [](std::uint8_t, std::span<const std::uint8_t>) {});
    if (IsCutShortJpeg(bytes, walk))
        return "the JPEG data is cut short";
    if (walk.end == JpegWalkEnd::kDamaged)
        return "the JPEG data is damaged";
    if (IsCutShortPng(bytes))
        return "the PNG data is cut short";
    return nullptr;
}

// The size a picture of `full` pixels that its decoder did not reduce is scaled to.
QSize ScaledSizeFor(QSize full, const DecodeOptions& options) {
    if (options.stretch && options.min_width > 0 && options.min_height > 0 &&
        full.width() >= options.min_width && full.height() >= options.min_height)
        return {options.min_width, options.min_height};
    const int reduction = ReductionFor(full, options, kMostReduction);
    return {full.width() / reduction, full.height() / reduction};
}

void SetError(std::string* error, const QString& text) {
    if (error)
        *error = text.toStdString();
}

// The reduction for a picture of `full` upright pixels; 0 when even that is too large.
int ChooseReduction(QSize full, const DecodeOptions& options, bool can_reduce) {
    // JPEG headers can state up to 65535 a side; such a picture is still taken when its
    // reduced size is within the limits.
    const int reduction = can_reduce ? ReductionFor(full, options, 8) : 1;
    return Bitmap::SizeAllowed(full.width() / reduction, full.height() / reduction) ? reduction
                                                                                    : 0;
}

// The bytes as Qt's readers get them: as they are, not copied, unless their header is one
// that Qt misreads.
QByteArray ForQtReader(std::span<const std::uint8_t> bytes) {
    const std::vector<std::uint8_t> rewritten = RewriteHeaderForQt(bytes);
    if (!rewritten.empty())
        return QByteArray(reinterpret_cast<const char*>(rewritten.data()),
                          qsizetype(rewritten.size()));
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   qsizetype(bytes.size()));
}

// Qt's reader of the bytes; the format is told by the content.
class BytesReader {
public:
    explicit BytesReader(std::span<const std::uint8_t> bytes)
        : data_(ForQtReader(bytes)), device_(&data_) {
        device_.open(QIODevice::ReadOnly);
        reader_.setDevice(&device_);
        reader_.setDecideFormatFromContent(true);
        reader_.setAutoTransform(false);
        // Qt's own guard against huge allocations, as a second line behind the size check.
        reader_.setAllocationLimit(int(Bitmap::kMaxPixels * 4 / (1024 * 1024)) + 1);
    }
    QImageReader& operator*() { return reader_; }

private:
    QByteArray data_;
    QBuffer device_;
    QImageReader reader_;
};

// Whether the size Qt's reader states for the format is always that of the picture it reads.
// Not so for GIF (the first frame's size, where the picture is the whole screen) and ICO (the
// directory's size, where the picture is the size its own header says).
bool HeaderTellsDecodedSize(const QByteArray& format) {
    return format == "jpeg" || format == "png" || format == "bmp" || format == "webp";
}

std::string BeyondTheSizeLimit(QSize stored) {
    return QString("picture of %1 x %2 pixels is beyond the size limit")
        .arg(stored.width())
        .arg(stored.height())
        .toStdString();
}

DecodedPicture DecodeWithQt(std::span<const std::uint8_t> bytes, const PictureMetadata& meta,
                            const DecodeOptions& options) {
    DecodedPicture result;
    BytesReader bytes_reader(bytes);
    QImageReader& reader = *bytes_reader;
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
            result.error = BeyondTheSizeLimit(stored);
            return result;
        }
        // Rounded down: the reader takes the decoder's scale in eighths rounded up, and a
        // size one pixel above the reduced one makes it decode at 5/8 through slow transforms.
        if (reduction > 1)
            reader.setScaledSize(QSize(stored.width() / reduction, stored.height() / reduction));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        result.error = reader.errorString().toStdString();
        return result;
    }
    // The orientation is applied to the decoded (possibly reduced) picture, never by
    // decoding the picture at its full size.
    result.image = TurnUpright(ConvertToSrgb(std::move(image), meta.icc_profile), meta.orientation);
    // Decoded whole, the picture is its own size, whatever its header stated (see
    // HeaderTellsDecodedSize).
    if (reduction == 1)
        result.full = result.image.size();
    return result;
}

}  // namespace

std::unique_ptr<Bitmap> DecodeImageBytes(std::span<const std::uint8_t> bytes,
                                         const DecodeOptions& options, std::string* error) {
    if (const char* refusal = RefusalBeforeDecoding(bytes)) {
        SetError(error, refusal);
        return nullptr;
    }
    const PictureMetadata meta = ReadPictureMetadata(bytes);
    DecodedPicture decoded;
    if (LooksLikeHeif(bytes)) {
        decoded = DecodeHeif(bytes, [&](QSize full) { return ChooseReduction(full, options, false); });
    } else if (LooksLikeTiff(bytes)) {
        decoded = DecodeTiff(bytes, meta,
                             [&](QSize full) { return ChooseReduction(full, options, false); });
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
    // Scaled with the filter drawing uses, so that a stretched picture equals the whole one
    // drawn at that size (readers that scale filter some formats differently).
    const QSize scaled = ScaledSizeFor(decoded.full, options);
    if (bitmap && reduced_from.isEmpty() && scaled != decoded.full)
        bitmap = WrapImage(ImageOf(*bitmap).scaled(scaled, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation),
                           decoded.full);
    if (!bitmap)
        SetError(error, "picture is beyond the size limit");
    return bitmap;
}

std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes, std::string* error) {
    if (const char* refusal = RefusalBeforeDecoding(bytes)) {
        SetError(error, refusal);
        return std::nullopt;
    }
    QSize stored;  // as the file holds it
    QSize full;    // upright
    bool can_reduce = false;
    const bool heif = LooksLikeHeif(bytes);
    if (heif || LooksLikeTiff(bytes)) {
        std::string why;
        stored = full = heif ? HeifUprightSize(bytes, why)
                             : TiffUprightSize(bytes, ReadPictureMetadata(bytes), why);
        if (!full.isValid()) {
            if (error)
                *error = why;
            return std::nullopt;
        }
    } else {
        BytesReader bytes_reader(bytes);
        QImageReader& reader = *bytes_reader;
        if (!reader.canRead()) {
            SetError(error, "unknown or unreadable image format");
            return std::nullopt;
        }
        stored = reader.size();
        if (!stored.isValid() || !HeaderTellsDecodedSize(reader.format())) {
            // The decoder's answer, where the reader cannot tell the size without decoding or
            // its answer may differ from the picture it reads.
            const std::unique_ptr<Bitmap> picture = DecodeImageBytes(bytes, {}, error);
            if (!picture)
                return std::nullopt;
            return ImageSize{picture->SourceWidth(), picture->SourceHeight()};
        }
        const bool turned = OrientationSwapsSides(ReadPictureMetadata(bytes).orientation);
        full = turned ? stored.transposed() : stored;
        can_reduce = reader.format() == "jpeg";
    }
    if (ChooseReduction(full, {1, 1}, can_reduce) == 0) {
        if (error)
            *error = BeyondTheSizeLimit(stored);
        return std::nullopt;
    }
    return ImageSize{full.width(), full.height()};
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
