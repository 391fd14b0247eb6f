/*
 * Converts between the Qt image held by a Bitmap and the packed 24-bit Dib buffer, and draws such
 * buffers onto bitmaps. Every path goes through two row helpers: StoreRow drops alpha when going
 * from image to buffer, and LoadRow makes each pixel opaque when going from buffer to image.
 * Intersect turns a RECT (right and bottom exclusive) into a clipped QRect, so rows and columns
 * outside the source or target are never touched and stay black. Scaling is done by QImage::scaled
 * and is followed by conversion to a 4-byte format, because both row helpers read pixels as QRgb.
 * SizeFits guards each path that builds a scaled image.
 */
#include "gfx/dib_conversion.h"

#include <QImage>
#include <algorithm>
#include <cstring>

#include "gfx/bitmap_data.h"

namespace {

// Buffers made by the system: 40-byte header, 24 bits, rows bottom-up.
bool IsPlain24(const Dib& dib) {
    // An empty buffer is refused before its header is read.
    if (!dib)
        return false;
    const std::uint8_t* h = dib.Header();
    // Byte 0 of the header is checked against the header size and byte 14 against 24 bits per
    // pixel, as in the Windows BITMAPINFOHEADER layout.
    return h[0] == Dib::kHeaderSize && h[14] == 24 && dib.Width() > 0 && dib.Height() > 0;
}

QRect Intersect(const RECT& r, int width, int height) {
    // QRect corners are inclusive, hence the minus one; an empty or inverted RECT gives an invalid
    // QRect whose intersection is empty, so callers' row loops do not run.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))
        .intersected(QRect(0, 0, width, height));
}

// Copies image pixels into buffer row pixels: blue, green, red of the stored (premultiplied,
// so composed over black) value.
void StoreRow(const QRgb* from, std::uint8_t* to, int count) {
    for (int i = 0; i < count; ++i) {
        const QRgb p = from[i];
        // Only the low three bytes are kept, in blue, green, red order; the alpha byte is dropped,
        // which for premultiplied or opaque pixels equals composing over black.
        to[3 * i] = std::uint8_t(p);
        to[3 * i + 1] = std::uint8_t(p >> 8);
        to[3 * i + 2] = std::uint8_t(p >> 16);
    }
}

void LoadRow(const std::uint8_t* from, QRgb* to, int count) {
    // Alpha is forced to 0xFF so the result is opaque whatever the buffer held.
    for (int i = 0; i < count; ++i)
        to[i] = 0xFF000000u | (QRgb(from[3 * i + 2]) << 16) | (QRgb(from[3 * i + 1]) << 8) |
                QRgb(from[3 * i]);
}

// `r` of an image with 4-byte pixels as a new buffer; black outside the image.
Dib ImageRectToDib(const QImage& image, const RECT& r) {
    Dib dib = Dib::Create(r.Width(), r.Height());
    if (!dib)
        return dib;
    // Example: r = {-2, -1, 3, 2} on a 6 x 5 image gives inside (0,0)-(2,1), so image row 0 goes
    // to buffer row 1 starting 3 * 2 = 6 bytes in, 3 pixels wide.
    const QRect inside = Intersect(r, image.width(), image.height());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + inside.left();
        // Row takes y from the top, so the bottom-up storage is hidden here; the destination is
        // shifted by how far r reaches outside the image.
        StoreRow(from, dib.Row(y - r.top) + 3 * (inside.left() - r.left), inside.width());
    }
    return dib;
}

// The part `src` of a plain buffer as an upright opaque image; black outside the buffer.
QImage DibRectToImage(const Dib& dib, const RECT& src) {
    QImage image(src.Width(), src.Height(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Opaque black fill makes everything outside the buffer black before the inside rows are
    // loaded.
    image.fill(0xFF000000u);
    const QRect inside = Intersect(src, dib.Width(), dib.Height());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* to =
            reinterpret_cast<QRgb*>(image.scanLine(y - src.top)) + (inside.left() - src.left);
        LoadRow(dib.Row(y) + 3 * inside.left(), to, inside.width());
    }
    return image;
}

// Writes an opaque image onto the target with its top-left corner at (x, y), clipped.
void BlitOpaque(QImage& target, int x, int y, const QImage& image) {
    // Clipping to the target rect keeps the memcpy inside both images; the target must hold 4-byte
    // pixels.
    const QRect inside = QRect(x, y, image.width(), image.height()).intersected(target.rect());
    for (int ty = inside.top(); ty <= inside.bottom(); ++ty) {
        const auto* from =
            reinterpret_cast<const QRgb*>(image.constScanLine(ty - y)) + (inside.left() - x);
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(ty)) + inside.left();
        std::memcpy(to, from, std::size_t(inside.width()) * sizeof(QRgb));
    }
}

bool SizeFits(std::int64_t width, std::int64_t height) {
    // Each side is also capped at Dib::kMaxSide, besides the bitmap's own size check.
    return Bitmap::SizeAllowed(width, height) && width <= Dib::kMaxSide && height <= Dib::kMaxSide;
}

}  // namespace

Dib BitmapToDIB(const Bitmap& bitmap) {
    return BitmapToDIB(bitmap, RECT{0, 0, bitmap.Width(), bitmap.Height()});
}

Dib BitmapToDIB(const Bitmap& bitmap, const RECT& r) {
    return ImageRectToDib(ImageOf(bitmap), r);
}

bool SplitAlphaBitmap(const Bitmap& bitmap, Dib& colour, Dib& alpha) {
    const QImage& image = ImageOf(bitmap);
    // Both buffers are made before any pixel is written.
    colour = Dib::Create(image.width(), image.height());
    alpha = Dib::Create(image.width(), image.height());
    if (!colour || !alpha) {
        // On failure both are reset so the caller never gets one buffer without the other.
        colour = Dib();
        alpha = Dib();
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* c = colour.Row(y);
        std::uint8_t* a = alpha.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            // Bitmap pixels are stored premultiplied; unpremultiplying restores the straight
            // colour, e.g. alpha 128 with stored red 100 gives red about 200.
            const QRgb p = qUnpremultiply(from[x]);
            c[3 * x] = std::uint8_t(qBlue(p));
            c[3 * x + 1] = std::uint8_t(qGreen(p));
            c[3 * x + 2] = std::uint8_t(qRed(p));
            // The alpha byte is copied into all three channels, giving grey; an opaque pixel gives
            // white.
            a[3 * x] = a[3 * x + 1] = a[3 * x + 2] = std::uint8_t(qAlpha(p));
        }
    }
    return true;
}

Dib ResizeDIB(const Dib& dib, const RECT& r) {
    if (!IsPlain24(dib) || !SizeFits(r.Width(), r.Height()))
        return Dib();
    // Only r's width and height are used; its position is ignored.
    const QImage whole = DibRectToImage(dib, RECT{0, 0, dib.Width(), dib.Height()});
    const QImage scaled =
        whole.scaled(r.Width(), r.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    return ImageRectToDib(scaled, RECT{0, 0, r.Width(), r.Height()});
}

bool PaintDIB(Bitmap& target, const RECT& dst, const Dib& dib, const RECT& src, bool halftone) {
    if (!IsPlain24(dib) || dst.IsEmpty() || src.IsEmpty())
        return false;
    QImage& canvas = ImageOf(target);
    if (dst.Width() == src.Width() && dst.Height() == src.Height()) {
        // Unscaled: only the part that lands on the target is converted.
        const QRect on_target = Intersect(dst, canvas.width(), canvas.height())
                                    .intersected(QRect(dst.left - src.left, dst.top - src.top,
                                                       dib.Width(), dib.Height()));
        // dx and dy map target coordinates back to the buffer; with the example above both are -2,
        // so target (3,3) reads buffer (1,1).
        const int dx = src.left - dst.left;
        const int dy = src.top - dst.top;
        for (int y = on_target.top(); y <= on_target.bottom(); ++y) {
            auto* to = reinterpret_cast<QRgb*>(canvas.scanLine(y)) + on_target.left();
            LoadRow(dib.Row(y + dy) + 3 * (on_target.left() + dx), to, on_target.width());
        }
        return true;
    }
    if (!SizeFits(dst.Width(), dst.Height()) || !SizeFits(src.Width(), src.Height()))
        return false;
    // Parts of src outside the buffer come out black and are stretched along with the rest.
    const QImage part = DibRectToImage(dib, src);
    const QImage stretched =
        part.scaled(dst.Width(), dst.Height(), Qt::IgnoreAspectRatio,
                    halftone ? Qt::SmoothTransformation : Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    if (stretched.isNull())
        return false;
    BlitOpaque(canvas, dst.left, dst.top, stretched);
    return true;
}

Dib RenderPictureDIB(const Bitmap& image, std::int32_t width, std::int32_t height) {
    if (!SizeFits(width, height))
        return Dib();
    const QImage& source = ImageOf(image);
    // Equal size skips scaling altogether.
    if (source.width() == width && source.height() == height)
        return ImageRectToDib(source, RECT{0, 0, width, height});
    const QImage scaled =
        source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return Dib();
    // scaled may change the format; only opaque RGB32 or premultiplied ARGB32 pass through
    // unchanged, so StoreRow's drop of alpha turns transparent parts black.
    const QImage normal = scaled.format() == QImage::Format_RGB32 ||
                                  scaled.format() == QImage::Format_ARGB32_Premultiplied
                              ? scaled
                              : scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return ImageRectToDib(normal, RECT{0, 0, width, height});
}
