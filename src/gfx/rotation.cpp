/*
 * Turns a Bitmap in place. Quarter turns swap the QImage for its QTransform-rotated copy. Other
 * angles first do the whole quarter turns, then paint the result into a new transparent ARGB
 * image. The paint uses an affine map built from where three corners must land. The size is
 * checked and the new image allocated before anything changes, so a refusal leaves the picture as
 * it was.
 */
#include "gfx/rotation.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "gfx/bitmap_data.h"

void RotateQuarterTurns(Bitmap& image, std::int32_t quarter_turns) {
    // Brings any integer into 0 to 3: -1 gives ((-1 % 4) + 4) % 4 = 3, the same as three clockwise
    // quarter turns.
    const int q = ((quarter_turns % 4) + 4) % 4;
    if (q == 0)
        return;
    QImage& pixels = ImageOf(image);
    pixels = pixels.transformed(QTransform().rotate(90.0 * q));
}

bool RotatePicture(Bitmap& image, std::int32_t angle) {
    // Division truncates, so the rest keeps the angle's sign: 120 gives q = 1, a = 30; -30 gives q
    // = 0, a = -30; -120 gives q = -1, a = -30.
    const std::int32_t q = angle / 90;  // truncated toward zero
    const std::int32_t a = angle - 90 * q;
    if (a == 0) {
        RotateQuarterTurns(image, q);
        return true;
    }
    const double theta = std::abs(a) * kPictureDegreesToRadians;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    // The sides are taken as they will be after the quarter turns, which have not been done yet.
    // For a 200 x 100 picture with q = 1, w = 100 and h = 200.
    const bool swapped = q % 2 != 0;
    const double w = swapped ? image.Height() : image.Width();
    const double h = swapped ? image.Width() : image.Height();
    // Truncation toward zero: a 100 x 100 picture at 45 degrees gives about 141.4, so 141 x 141.
    const auto turned_w = std::int64_t(h * s + w * c);
    const auto turned_h = std::int64_t(w * s + h * c);
    if (!Bitmap::SizeAllowed(turned_w, turned_h))
        return false;
    QImage turned(int(turned_w), int(turned_h), QImage::Format_ARGB32_Premultiplied);
    if (turned.isNull())
        return false;
    // The quarter turns happen only once the new image exists, so every false return leaves the
    // picture unchanged.
    RotateQuarterTurns(image, q);
    // Zero is transparent premultiplied black; the corners the turned picture does not cover keep
    // it.
    turned.fill(0u);

    // Where the upper-left, upper-right and lower-left corners land: a clockwise turn for a
    // positive rest, counter-clockwise for a negative one (a mirror image of the same
    // construction).
    QPointF upper_left(std::trunc(h * s), 0);
    QPointF upper_right(std::trunc(h * s + w * c), std::trunc(w * s));
    QPointF lower_left(0, std::trunc(h * c));
    if (a < 0) {
        upper_left = QPointF(0, std::trunc(w * s));
        upper_right = QPointF(std::trunc(w * c), 0);
        lower_left = QPointF(std::trunc(h * s), std::trunc(w * s + h * c));
    }
    // QTransform's six values map (x, y) to (m11 x + m21 y + dx, m12 x + m22 y + dy). Dividing by
    // w and h sends source (0, 0) to upper_left, (w, 0) to upper_right and (0, h) to lower_left.
    const QTransform map((upper_right.x() - upper_left.x()) / w,
                         (upper_right.y() - upper_left.y()) / w,
                         (lower_left.x() - upper_left.x()) / h,
                         (lower_left.y() - upper_left.y()) / h, upper_left.x(), upper_left.y());
    {
        // The painter lives in its own block so it finishes painting before `turned` is moved into
        // the bitmap.
        QPainter painter(&turned);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(map);
        painter.drawImage(QPointF(0, 0), ImageOf(image));
    }
    // The bitmap now holds an ARGB32 premultiplied image, so after any non-quarter angle it has
    // alpha.
    ImageOf(image) = std::move(turned);
    return true;
}
