/*
 * Creates raster images and wraps them so that each Bitmap holds a QImage in one of two 32-bit
 * formats: opaque RGB32 or premultiplied ARGB32. Create, Clone and Scaled all pass through
 * WrapImage, which checks the size limits and normalises the format, so these factories fail with
 * nullptr in the same cases. Pixels are unpremultiplied when read and premultiplied when written,
 * so callers work with plain 0xAARRGGBB colours.
 */
#include "gfx/bitmap.h"

#include "gfx/bitmap_data.h"

namespace {

QImage::Format FormatFor(Bitmap::Kind kind) {
    return kind == Bitmap::Kind::kOpaque ? QImage::Format_RGB32
                                         : QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool Bitmap::SizeAllowed(std::int64_t width, std::int64_t height) {
    // Taking int64 keeps width * height from overflowing. For example, 32767 x 32767 is about 1.07
    // billion pixels, which fits in int64 and is then refused. 20000 x 6000 passes both side
    // checks but fails the 100 million pixel limit.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

std::unique_ptr<Bitmap> Bitmap::Create(std::int32_t width, std::int32_t height, Kind kind) {
    if (!SizeAllowed(width, height))
        return nullptr;
    QImage image(width, height, FormatFor(kind));
    if (image.isNull())
        return nullptr;
    // A canvas starts black with alpha 255; a transparent bitmap starts as all zero bytes.
    image.fill(kind == Kind::kOpaque ? 0xFF000000u : 0u);
    return WrapImage(std::move(image));
}

std::unique_ptr<Bitmap> WrapImage(QImage image, QSize source_size) {
    if (image.isNull() || !Bitmap::SizeAllowed(image.width(), image.height()))
        return nullptr;
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied) {
        // hasAlphaChannel picks the target format, so a picture without alpha becomes opaque
        // RGB32.
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
        if (image.isNull())
            return nullptr;
    }
    auto data = std::make_unique<Bitmap::Data>();
    data->image = std::move(image);
    data->source_size = source_size;
    return std::make_unique<Bitmap>(std::move(data));
}

Bitmap::Bitmap(std::unique_ptr<Data> d) : d_(std::move(d)) {}
Bitmap::~Bitmap() = default;

int Bitmap::Width() const {
    return d_->image.width();
}
int Bitmap::Height() const {
    return d_->image.height();
}
bool Bitmap::HasAlpha() const {
    return d_->image.format() == QImage::Format_ARGB32_Premultiplied;
}
int Bitmap::SourceWidth() const {
    // A default QSize is empty, so a bitmap that was not decoded at a reduced size reports its own
    // size.
    return d_->source_size.isEmpty() ? Width() : d_->source_size.width();
}
int Bitmap::SourceHeight() const {
    return d_->source_size.isEmpty() ? Height() : d_->source_size.height();
}

std::unique_ptr<Bitmap> Bitmap::Clone() const {
    return WrapImage(d_->image.copy(), d_->source_size);
}

std::unique_ptr<Bitmap> Bitmap::SharedCopy() const {
    return std::make_unique<Bitmap>(std::make_unique<Data>(*d_));
}

std::unique_ptr<Bitmap> Bitmap::Scaled(std::int32_t width, std::int32_t height) const {
    if (!SizeAllowed(width, height))
        return nullptr;
    // The scaled image keeps no source_size. WrapImage brings whatever format scaled() returns
    // back to one of the two formats.
    return WrapImage(
        d_->image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

Argb Bitmap::PixelAt(std::int32_t x, std::int32_t y) const {
    if (!d_->image.valid(x, y))
        return 0;
    // RGB32 pixels carry alpha 255, so unpremultiplying leaves them unchanged.
    const QRgb p = reinterpret_cast<const QRgb*>(d_->image.constScanLine(y))[x];
    return qUnpremultiply(p);
}

void Bitmap::Fill(Argb colour) {
    // Forcing alpha 255 keeps an opaque bitmap within its format. The stored form is
    // premultiplied: for example, 0x80FF0000 is stored as about 0x80800000.
    if (!HasAlpha())
        colour |= 0xFF000000u;
    d_->image.fill(qPremultiply(colour));
}

Bitmap* AsBitmap(ImageObject* object) {
    return dynamic_cast<Bitmap*>(object);
}
const Bitmap* AsBitmap(const ImageObject* object) {
    return dynamic_cast<const Bitmap*>(object);
}
