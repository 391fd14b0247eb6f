/*
 * Builds QPainterPaths for the drawing layer's shapes: arcs and pies from a bounding box and
 * angles, closed polygons, and cardinal-spline curves via CardinalSplineBeziers. StrokeWithCaps
 * turns a path into a pen outline. The stroke itself always has flat ends. Cap shapes are then
 * built at the start of the first subpath and the end of the last, and united with the outline, so
 * caps follow LineCap, including a triangle cap.
 */
#include "gfx/shape_paths.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "gfx/cardinal_spline.h"

namespace {

// The parametric angle of the point that lies at true angle `degrees` on an ellipse with
// radii rx, ry, kept on the same turn as `degrees`.
double ParametricAngle(double degrees, double rx, double ry) {
    // With a degenerate radius there is no ellipse to correct for, so the angle is used as given.
    if (rx <= 0 || ry <= 0)
        return degrees;
    const double radians = degrees * std::numbers::pi / 180.0;
    // A point at parameter t is (rx cos t, ry sin t), so the true angle θ needs tan t = rx sin θ /
    // (ry cos θ), which atan2(sin θ / ry, cos θ / rx) gives in the right quadrant.
    const double t =
        std::atan2(std::sin(radians) / ry, std::cos(radians) / rx) * 180.0 / std::numbers::pi;
    // atan2 answers in -180 to 180, so whole turns are added back: degrees 400 gives t = 40, and
    // 40 + 360 * round(360 / 360) = 400.
    return t + 360.0 * std::round((degrees - t) / 360.0);
}

// The direction in which the path leaves its start (at_end false) or end (at_end true),
// pointing outward; nullopt for a path without length.
std::optional<QPointF> OutwardDirection(const QPolygonF& line, bool at_end) {
    // Skips points within 1e-6 of the tip, so a repeated end point does not leave a zero
    // direction.
    if (line.size() < 2)
        return std::nullopt;
    const QPointF tip = at_end ? line.back() : line.front();
    for (qsizetype k = 1; k < line.size(); ++k) {
        const QPointF other = at_end ? line[line.size() - 1 - k] : line[k];
        const QPointF d = tip - other;
        const double length = std::hypot(d.x(), d.y());
        if (length > 1e-6)
            return d / length;
    }
    return std::nullopt;
}

QPainterPath CapAt(QPointF tip, QPointF out, double half, LineCap cap) {
    // n is the tip direction turned a quarter. The square cap reaches half a width beyond the tip
    // and the triangle cap comes to a point there; the round cap is a circle of half the width
    // centred on the tip. kFlat adds nothing.
    const QPointF n(-out.y(), out.x());
    QPainterPath shape;
    switch (cap) {
        case LineCap::kSquare:
            shape.addPolygon(QPolygonF{tip + n * half, tip + n * half + out * half,
                                       tip - n * half + out * half, tip - n * half});
            break;
        case LineCap::kRound:
            shape.addEllipse(tip, half, half);
            break;
        case LineCap::kTriangle:
            shape.addPolygon(QPolygonF{tip + n * half, tip + out * half, tip - n * half});
            break;
        case LineCap::kFlat:
            break;
    }
    shape.closeSubpath();
    return shape;
}

}  // namespace

QRectF ToQRectF(const RectF& r) {
    return QRectF(r.x, r.y, r.width, r.height);
}

QPainterPath ArcPath(const RectF& r, float start, float sweep, bool pie) {
    const QRectF box = ToQRectF(r);
    const double clamped = std::clamp(double(sweep), -360.0, 360.0);
    const double rx = box.width() / 2, ry = box.height() / 2;
    const double from = ParametricAngle(start, rx, ry);
    double to = ParametricAngle(double(start) + clamped, rx, ry);
    // A full sweep maps start and start + 360 to the same parametric angle, which would draw
    // nothing, so the full ±360 is taken directly.
    if (std::abs(clamped) >= 360.0)
        to = from + clamped;
    // Clockwise on screen is the negative direction of the platform's angles.
    QPainterPath path;
    // A pie starts at the centre, arcTo draws the radius out to the arc, and closeSubpath draws
    // the second radius. A plain arc only moves its start onto the ellipse, without a line.
    if (pie)
        path.moveTo(box.center());
    else
        path.arcMoveTo(box, -from);
    path.arcTo(box, -from, -(to - from));
    if (pie)
        path.closeSubpath();
    return path;
}

QPainterPath PolygonPath(std::span<const PointF> points) {
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    path.closeSubpath();
    return path;
}

QPainterPath CurvePath(std::span<const PointF> points, float tension, bool closed) {
    const std::vector<PointF> beziers = CardinalSplineBeziers(points, tension, closed);
    QPainterPath path;
    if (beziers.empty())
        return path;
    path.moveTo(beziers[0].x, beziers[0].y);
    // beziers holds a start point, then one triple per piece: two control points and the end. The
    // loop stops when fewer than three points remain.
    for (std::size_t i = 1; i + 2 < beziers.size(); i += 3)
        path.cubicTo(beziers[i].x, beziers[i].y, beziers[i + 1].x, beziers[i + 1].y,
                     beziers[i + 2].x, beziers[i + 2].y);
    if (closed)
        path.closeSubpath();
    return path;
}

// Dash and gap lengths, in units of the stroke width.
QVector<qreal> DashPattern(DashStyle dash) {
    switch (dash) {
        case DashStyle::kDash:
            return {3, 1};
        case DashStyle::kDot:
            return {1, 1};
        case DashStyle::kDashDot:
            return {3, 1, 1, 1};
        case DashStyle::kDashDotDot:
            return {3, 1, 1, 1, 1, 1};
        case DashStyle::kSolid:
            break;
    }
    return {};
}

QPainterPath StrokeWithCaps(const QPainterPath& path, const Pen& pen) {
    // Widths below one are drawn one wide.
    const double width = std::max(1.0f, pen.width);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    // The stroker always ends flat, dashes included, so the chosen cap is added by hand only at
    // the path's two open ends.
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    if (pen.dash != DashStyle::kSolid)
        stroker.setDashPattern(DashPattern(pen.dash));
    QPainterPath outline = stroker.createStroke(path);
    if (pen.cap == LineCap::kFlat)
        return outline;
    // toSubpathPolygons flattens curves into lines. Caps go only on the first subpath's start and
    // the last subpath's end, and not on the ends between them.
    const QList<QPolygonF> lines = path.toSubpathPolygons();
    if (lines.isEmpty())
        return outline;
    QPainterPath caps;
    caps.setFillRule(Qt::WindingFill);
    for (const bool at_end : {false, true}) {
        const QPolygonF& line = at_end ? lines.back() : lines.front();
        if (const auto out = OutwardDirection(line, at_end))
            caps.addPath(CapAt(at_end ? line.back() : line.front(), *out, width / 2, pen.cap));
    }
    // Uniting merges cap and outline into one shape, so their overlap is not filled twice and no
    // seam shows.
    return outline.united(caps);
}
