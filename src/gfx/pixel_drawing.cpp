/*
 * Writes pixels straight into the QImage behind a Bitmap, reading rows as 32-bit QRgb. Fills and
 * whole-bitmap copies clip their rectangle to the image once, then fill or copy row by row. Dotted
 * lines go through DottedPen, which walks each segment pixel by pixel and carries the dash phase
 * from one segment into the next. COLORREF colours are turned into opaque QRgb before drawing.
 */
#include "gfx/pixel_drawing.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "gfx/bitmap_data.h"

namespace {

QRgb OpaquePixel(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Draws segments pixel by pixel, leaving out the last point of each, and keeps the dot phase
// running across segments. Straight horizontal and vertical segments visit only the pixels
// inside the image, so a huge rectangle costs no more than the image's edge.
class DottedPen {
public:
    DottedPen(QImage& image, QRgb ink, QRgb gap) : image_(image), ink_(ink), gap_(gap) {}

    // Axis-aligned segments take the clipped path; anything else falls to the Bresenham walk,
    // which visits every pixel of its length.
    void Segment(POINT from, POINT to) {
        if (from.y == to.y)
            Straight(from.x, to.x, [&](std::int64_t x) { Plot(x, from.y); });
        else if (from.x == to.x)
            Straight(from.y, to.y, [&](std::int64_t y) { Plot(from.x, y); });
        else
            Slanted(from, to);
    }

private:
    template <typename PlotAt>
    void Straight(std::int64_t from, std::int64_t to, PlotAt plot_at) {
        // Pixel i of the segment lies at from + i * step, for i from 0 up to count - 1, so the end
        // point is never drawn.
        const std::int64_t step = from < to ? 1 : -1;
        const std::int64_t count = (to - from) * step;
        // limit is the larger side, so this only trims the walk; Plot still checks both bounds for
        // the other axis.
        const std::int64_t limit = std::max(image_.width(), image_.height());
        // Pixels before index `first` and from `last` on lie outside the image.
        const std::int64_t first =
            std::clamp(step > 0 ? -from : from - limit + 1, std::int64_t(0), count);
        const std::int64_t last =
            std::clamp(step > 0 ? limit - from : from + 1, std::int64_t(0), count);
        for (std::int64_t i = first; i < last; ++i) {
            // The phase counts skipped pixels too, so the visible part carries the same dash
            // pattern as if the whole segment had been drawn.
            phase_ = start_ + i;
            plot_at(from + i * step);
        }
        // The full length, not just the visited part, advances the running start for the next
        // segment.
        start_ += count;
    }

    // Bresenham's all-octant line on 64-bit values, so differences of extreme int coordinates
    // cannot overflow. The loop stops on reaching `to` without plotting it, and every step
    // advances the phase, whether or not it lands inside the image.
    void Slanted(POINT from, POINT to) {
        const std::int64_t dx = std::abs(std::int64_t(to.x) - from.x);
        const std::int64_t dy = -std::abs(std::int64_t(to.y) - from.y);
        const int sx = from.x < to.x ? 1 : -1;
        const int sy = from.y < to.y ? 1 : -1;
        std::int64_t err = dx + dy;
        std::int64_t x = from.x;
        std::int64_t y = from.y;
        while (x != to.x || y != to.y) {
            phase_ = start_++;
            Plot(x, y);
            const std::int64_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

    void Plot(std::int64_t x, std::int64_t y) {
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
            return;
        // With kDotLength 3, phases 0 to 2 are ink, 3 to 5 gap, 6 to 8 ink again; phase 1000000
        // gives 333333, which is odd, so it is a gap.
        const bool on = (phase_ / kDotLength) % 2 == 0;
        reinterpret_cast<QRgb*>(image_.scanLine(int(y)))[x] = on ? ink_ : gap_;
    }

    QImage& image_;
    QRgb ink_;
    QRgb gap_;
    std::int64_t start_ = 0;  // pixels walked before the current segment
    std::int64_t phase_ = 0;
};

}  // namespace

// r.IsEmpty() returns before any clipping. The rectangle is then intersected with the image, so
// {-3, 2, 2, 9} on a 4 x 4 image fills columns 0 to 1 of rows 2 to 3.
void FillSolidRect(Bitmap& target, const RECT& r, COLORREF colour) {
    QImage& image = ImageOf(target);
    if (r.IsEmpty())
        return;
    const QRect inside = QRect(r.left, r.top, r.Width(), r.Height()).intersected(image.rect());
    const QRgb pixel = OpaquePixel(colour);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + inside.left(), row + inside.left() + inside.width(), pixel);
    }
}

void DrawDottedPolyline(Bitmap& target, std::span<const POINT> points, COLORREF ink, COLORREF gap) {
    DottedPen pen(ImageOf(target), OpaquePixel(ink), OpaquePixel(gap));
    for (std::size_t i = 1; i < points.size(); ++i)
        pen.Segment(points[i - 1], points[i]);
}

void DrawDottedFrame(Bitmap& target, const RECT& r, COLORREF ink, COLORREF gap) {
    // The last point repeats the first to close the outline. Since each segment leaves out its end
    // point, every corner pixel is drawn exactly once and the phase runs on unbroken around the
    // corners.
    const POINT outline[] = {{r.left, r.top},
                             {r.right - 1, r.top},
                             {r.right - 1, r.bottom - 1},
                             {r.left, r.bottom - 1},
                             {r.left, r.top}};
    DrawDottedPolyline(target, outline, ink, gap);
}

void CopyBitmap(Bitmap& target, std::int32_t x, std::int32_t y, const Bitmap& source) {
    QImage& to = ImageOf(target);
    const QImage& from = ImageOf(source);
    const QRect inside = QRect(x, y, from.width(), from.height()).intersected(to.rect());
    // Only an opaque target receiving a source with alpha forces alpha to 0xFF, keeping the target
    // opaque. Every other pairing copies the values unchanged, premultiplied alpha included.
    const bool make_opaque = !target.HasAlpha() && source.HasAlpha();
    for (int ty = inside.top(); ty <= inside.bottom(); ++ty) {
        // The source row is ty - y and its column starts at inside.left() - x, which skips the
        // source's clipped-off left and top when x or y is negative.
        const auto* src =
            reinterpret_cast<const QRgb*>(from.constScanLine(ty - y)) + (inside.left() - x);
        auto* dst = reinterpret_cast<QRgb*>(to.scanLine(ty)) + inside.left();
        for (int i = 0; i < inside.width(); ++i)
            dst[i] = make_opaque ? (src[i] | 0xFF000000u) : src[i];
    }
}
