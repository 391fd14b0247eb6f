/*
 * Implements Graphics on a QPainter opened over the target bitmap's QImage. Each drawing call
 * builds a QPainterPath for its shape and hands it to one of three helpers: StrokeClosed for
 * outlines of closed shapes, StrokeOpen for lines, arcs and curves that may carry end caps, and
 * Fill for brushes. Pens and brushes are converted to their Qt forms on each call. The helpers and
 * DrawImage draw nothing while the painter is not active.
 */
#include "gfx/graphics.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "gfx/bitmap_data.h"
#include "gfx/graphics_impl.h"
#include "gfx/hatch_styles.h"
#include "gfx/shape_paths.h"

namespace {

// The value goes to fromRgba unchanged, so Argb is taken as 0xAARRGGBB, alpha in the top byte.
QColor ToQColor(Argb c) {
    return QColor::fromRgba(c);
}

// Builds the 8x8 tile a hatch brush repeats: bit 7 of each row byte is the leftmost pixel and a
// set bit takes the foreground colour; e.g. row byte 0x81 marks x = 0 and x = 7. The cross-hatch
// test relies on the tile repeating from the bitmap's origin.
QImage HatchTile(const HatchPattern& rows, Argb fore, Argb back) {
    QImage tile(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < 8; ++x)
            line[x] = (rows[std::size_t(y)] & (0x80 >> x)) ? fore : back;
    }
    return tile;
}

// The gradient runs over the unit square and is mapped onto the rectangle, so the diagonal
// modes go from corner to corner whatever the rectangle's proportions.
QBrush GradientBrush(const Brush& brush) {
    QLinearGradient gradient;
    switch (brush.gradient_mode()) {
        case GradientMode::kHorizontal:
            gradient = QLinearGradient(0, 0, 1, 0);
            break;
        case GradientMode::kVertical:
            gradient = QLinearGradient(0, 0, 0, 1);
            break;
        case GradientMode::kForwardDiagonal:
            gradient = QLinearGradient(0, 0, 1, 1);
            break;
        case GradientMode::kBackwardDiagonal:
            gradient = QLinearGradient(1, 0, 0, 1);
            break;
    }
    gradient.setColorAt(0, ToQColor(brush.colour1()));
    gradient.setColorAt(1, ToQColor(brush.colour2()));
    // RepeatSpread starts the ramp over outside the rectangle, so a fill larger than it shows
    // repeated bands rather than flat end colours.
    gradient.setSpread(QGradient::RepeatSpread);
    QBrush result(gradient);
    const RectF& r = brush.gradient_rect();
    // Scales the unit square to the rectangle's width and height and moves it to its origin; e.g.
    // rect {300, 0, 100, 100} in horizontal mode puts colour 1 at x = 300 and colour 2 at x = 400.
    result.setTransform(QTransform(r.width, 0, 0, r.height, r.x, r.y));
    return result;
}

QBrush ToQBrush(const Brush& brush) {
    switch (brush.kind()) {
        case Brush::Kind::kSolid:
            return QBrush(ToQColor(brush.colour1()));
        case Brush::Kind::kHatch:
            return QBrush(
                HatchTile(*HatchPatternOf(brush.hatch_style()), brush.colour1(), brush.colour2()));
        case Brush::Kind::kGradient:
            return GradientBrush(brush);
        case Brush::Kind::kInvalid:
            break;
    }
    // An invalid brush gives Qt's empty brush; Fill never passes one here.
    return QBrush();
}

QPen ToQPen(const Pen& pen) {
    // Negative widths are clamped to 0, which Qt draws as a one-pixel cosmetic line. The cap here
    // is always flat: other caps are built by StrokeOpen as a path of their own.
    QPen result(ToQColor(pen.colour), std::max(0.0f, pen.width), Qt::SolidLine, Qt::FlatCap,
                Qt::MiterJoin);
    result.setMiterLimit(10);
    // Qt measures dash patterns in pen widths, so the dashes lengthen with the line's width.
    if (pen.dash != DashStyle::kSolid)
        result.setDashPattern(DashPattern(pen.dash));
    return result;
}

}  // namespace

// ImageOf yields the bitmap's own QImage and the painter starts on it at once, so the bitmap must
// outlive this Graphics; shape anti-aliasing stays off until SetAntiAlias turns it on.
Graphics::Graphics(Bitmap& target) : impl_(std::make_unique<Impl>(ImageOf(target))) {
    impl_->painter.setRenderHint(QPainter::SmoothPixmapTransform);
    impl_->painter.setRenderHint(QPainter::TextAntialiasing);
}

Graphics::~Graphics() = default;

void Graphics::SetAntiAlias(bool on) {
    impl_->painter.setRenderHint(QPainter::Antialiasing, on);
}

namespace {

// A closed outline has no ends, so the pen's cap plays no part.
void StrokeClosed(QPainter& painter, const Pen& pen, const QPainterPath& path) {
    if (painter.isActive())
        painter.strokePath(path, ToQPen(pen));
}

void StrokeOpen(QPainter& painter, const Pen& pen, const QPainterPath& path) {
    if (!painter.isActive() || path.isEmpty())
        return;
    // A flat cap adds nothing past the ends, so a plain stroke is enough. Other caps go through
    // StrokeWithCaps, whose outline of dashes and caps is filled in one pass, so overlaps are
    // painted once and a translucent line shows no darker seam.
    if (pen.cap == LineCap::kFlat) {
        painter.strokePath(path, ToQPen(pen));
        return;
    }
    painter.fillPath(StrokeWithCaps(path, pen), ToQColor(pen.colour));
}

QPainterPath RectPath(const RectF& r) {
    QPainterPath path;
    path.addRect(ToQRectF(r));
    return path;
}

QPainterPath EllipsePath(const RectF& r) {
    QPainterPath path;
    path.addEllipse(ToQRectF(r));
    return path;
}

// fillPath uses the path's fill rule, which for a new QPainterPath is odd-even, the alternate rule
// graphics.h promises.
void Fill(QPainter& painter, const Brush& brush, const QPainterPath& path) {
    if (painter.isActive() && brush.IsValid())
        painter.fillPath(path, ToQBrush(brush));
}

}  // namespace

void Graphics::DrawRectangle(const Pen& pen, const RectF& r) {
    StrokeClosed(impl_->painter, pen, RectPath(r));
}

void Graphics::DrawEllipse(const Pen& pen, const RectF& r) {
    StrokeClosed(impl_->painter, pen, EllipsePath(r));
}

void Graphics::DrawArc(const Pen& pen, const RectF& r, float start, float sweep) {
    StrokeOpen(impl_->painter, pen, ArcPath(r, start, sweep, false));
}

void Graphics::DrawPie(const Pen& pen, const RectF& r, float start, float sweep) {
    StrokeClosed(impl_->painter, pen, ArcPath(r, start, sweep, true));
}

void Graphics::DrawLine(const Pen& pen, PointF from, PointF to) {
    QPainterPath path;
    path.moveTo(from.x, from.y);
    path.lineTo(to.x, to.y);
    StrokeOpen(impl_->painter, pen, path);
}

void Graphics::DrawBezier(const Pen& pen, PointF p0, PointF p1, PointF p2, PointF p3) {
    QPainterPath path;
    path.moveTo(p0.x, p0.y);
    path.cubicTo(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    StrokeOpen(impl_->painter, pen, path);
}

void Graphics::DrawPolygon(const Pen& pen, std::span<const PointF> points) {
    // Outlines need at least two points, while FillPolygon hands any count to PolygonPath.
    if (points.size() >= 2)
        StrokeClosed(impl_->painter, pen, PolygonPath(points));
}

void Graphics::DrawCurve(const Pen& pen, std::span<const PointF> points, float tension) {
    StrokeOpen(impl_->painter, pen, CurvePath(points, tension, false));
}

void Graphics::FillRectangle(const Brush& brush, const RectF& r) {
    Fill(impl_->painter, brush, RectPath(r));
}

void Graphics::FillEllipse(const Brush& brush, const RectF& r) {
    Fill(impl_->painter, brush, EllipsePath(r));
}

void Graphics::FillPie(const Brush& brush, const RectF& r, float start, float sweep) {
    Fill(impl_->painter, brush, ArcPath(r, start, sweep, true));
}

void Graphics::FillPolygon(const Brush& brush, std::span<const PointF> points) {
    Fill(impl_->painter, brush, PolygonPath(points));
}

void Graphics::FillClosedCurve(const Brush& brush, std::span<const PointF> points, float tension) {
    Fill(impl_->painter, brush, CurvePath(points, tension, true));
}

void Graphics::DrawImage(const Bitmap& image, const RECT& dst) {
    // The image is scaled to dst using the smooth pixmap filtering turned on in the constructor,
    // and blended over the target by its alpha.
    if (impl_->painter.isActive() && !dst.IsEmpty())
        impl_->painter.drawImage(QRect(dst.left, dst.top, dst.Width(), dst.Height()),
                                 ImageOf(image));
}
