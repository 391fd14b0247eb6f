// Geometric shapes: outlined with a pen or filled with a solid, hatch or gradient brush.
#include <vector>

#include "gfx/graphics.h"
#include "render/canvas.h"

namespace {

// Pairs consecutive values of pt_arr as (x, y) and drops an odd trailing value; for example {10,
// 10, 100, 50, 7} gives the two points (10, 10) and (100, 50).
std::vector<PointF> PointsOf(const CItem& item) {
    std::vector<PointF> points;
    for (std::size_t i = 0; i + 1 < item.pt_arr.size(); i += 2)
        points.push_back({float(item.pt_arr[i]), float(item.pt_arr[i + 1])});
    return points;
}

// Rectangle, ellipse, arc and pie are drawn from item.rect and return early. Every other type
// draws from pt_arr, and draws nothing with fewer than two points.
void Outline(Graphics& g, const CItem& item, Argb colour) {
    const Pen pen{colour, float(item.frame_w), DashStyleFromCode(item.pen_type),
                  LineCapFromCode(item.pen_cap)};
    const RectF box = ToRectF(item.rect);
    const std::vector<PointF> p = PointsOf(item);
    switch (item.type) {
        case kRectangle:
            g.DrawRectangle(pen, box);
            return;
        case kEllipse:
            g.DrawEllipse(pen, box);
            return;
        case kArc:
            g.DrawArc(pen, box, float(item.from_arc), float(item.to_arc));
            return;
        case kPie:
            g.DrawPie(pen, box, float(item.from_arc), float(item.to_arc));
            return;
        default:
            break;
    }
    if (p.size() < 2)
        return;
    // A kLine counts as a straight line only with exactly four values. A kLine with more points
    // falls through to the last branch and is drawn as a curve with item.tension.
    if (item.type == kLine && item.pt_arr.size() == 4)
        g.DrawLine(pen, p[0], p[1]);
    else if (item.type == kBezier)
        // The third and fourth points fall back to the last one when missing.
        g.DrawBezier(pen, p[0], p[1], p.size() >= 3 ? p[2] : p.back(),
                     p.size() >= 4 ? p[3] : p.back());
    else if (item.type == kPolygon)
        g.DrawPolygon(pen, p);
    else
        g.DrawCurve(pen, p, item.tension);
}

// The pen is never used here, so a filled shape gets no outline. For point shapes the gradient
// spans the bounding box of the points rather than item.rect.
void Fill(Graphics& g, const CItem& item, Argb colour1, Argb colour2) {
    const RectF box = ToRectF(item.rect);
    const RectF gradient_box =
        ToRectF(IsPointShape(item.type) ? PointsBoundingBox(item.pt_arr) : item.rect);
    Brush brush;
    if (item.fill_type == kSolidFill)
        brush = Brush::Solid(colour1);
    else if (item.fill_type == kHatchFill)
        brush = Brush::Hatch(item.brush_type, colour1, colour2);
    else
        brush =
            Brush::LinearGradient(gradient_box, colour1, colour2, item.fill_type - kGradientFill);
    const std::vector<PointF> p = PointsOf(item);
    switch (item.type) {
        case kRectangle:
            g.FillRectangle(brush, box);
            return;
        case kEllipse:
            g.FillEllipse(brush, box);
            return;
        case kPie:
            g.FillPie(brush, box, float(item.from_arc), float(item.to_arc));
            return;
        default:
            break;
    }
    if (p.size() < 2)
        return;  // an arc has no points and is never filled
    // Every point shape other than a polygon, including a line or a Bezier, is filled as a closed
    // curve through its points.
    if (item.type == kPolygon)
        g.FillPolygon(brush, p);
    else
        g.FillClosedCurve(brush, p, item.tension);
}

}  // namespace

// Draws nothing without a canvas. colour1 comes from text_color and colour2 from frame_color, both
// with the item's alpha. An outline uses only colour1.
void CProject::DrawShape(const CItem& item) {
    Bitmap* canvas = CanvasOf(*this);
    if (!canvas)
        return;
    Graphics g(*canvas);
    g.SetAntiAlias(true);
    const Argb colour1 = ArgbFromColorRef(item.text_color, item.alpha);
    const Argb colour2 = ArgbFromColorRef(item.frame_color, item.alpha);
    if (item.fill_type == kNoFill)
        Outline(g, item, colour1);
    else
        Fill(g, item, colour1, colour2);
}
