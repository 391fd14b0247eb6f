// Vector drawing, text and images on a bitmap, like a painter opened on it for one item.
// Open one Graphics per drawing job and let it go out of scope when done; while it is open,
// the plain canvas operations (canvas.h, dib_conversion.h) may still be used on the same
// bitmap.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "gfx/bitmap.h"
#include "gfx/colour.h"
#include "gfx/geometry.h"
#include "gfx/shape_style.h"
#include "gfx/text_style.h"
#include "imaging/types.h"

class Graphics {
public:
    explicit Graphics(Bitmap& target);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Smooth edges for shapes (off by default); text is always anti-aliased.
    void SetAntiAlias(bool on);

    // Outlines. Angles are degrees clockwise from the positive x axis; `sweep` runs clockwise
    // when positive. Arcs follow the true angle on the ellipse.
    void DrawRectangle(const Pen& pen, const RectF& r);
    void DrawEllipse(const Pen& pen, const RectF& r);
    void DrawArc(const Pen& pen, const RectF& r, float start, float sweep);
    void DrawPie(const Pen& pen, const RectF& r, float start, float sweep);
    void DrawLine(const Pen& pen, PointF from, PointF to);
    void DrawBezier(const Pen& pen, PointF p0, PointF p1, PointF p2, PointF p3);
    void DrawPolygon(const Pen& pen, std::span<const PointF> points);
    // A cardinal spline through the points; tension 0 gives straight segments.
    void DrawCurve(const Pen& pen, std::span<const PointF> points, float tension);

    // Fills (alternate fill rule). Nothing happens with an invalid brush.
    void FillRectangle(const Brush& brush, const RectF& r);
    void FillEllipse(const Brush& brush, const RectF& r);
    void FillPie(const Brush& brush, const RectF& r, float start, float sweep);
    void FillPolygon(const Brush& brush, std::span<const PointF> points);
    void FillClosedCurve(const Brush& brush, std::span<const PointF> points, float tension);

    // The whole image stretched over dst with smooth filtering, composed by its alpha.
    void DrawImage(const Bitmap& image, const RECT& dst);

    // UTF-8 text in the layout rectangle, wrapped at word boundaries and clipped to it.
    void DrawString(std::string_view text, const FontSpec& font, const RectF& layout,
                    TextAlign align, Argb colour);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
