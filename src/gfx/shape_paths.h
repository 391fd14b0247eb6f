// Outlines of the shapes as platform paths (drawing layer only).
#pragma once

#include <QPainterPath>
#include <span>

#include "gfx/geometry.h"
#include "gfx/shape_style.h"

QRectF ToQRectF(const RectF& r);

// An elliptic arc inside r from `start` over `sweep` degrees, clockwise from the positive x
// axis, measured as true angles on the ellipse. With `pie` the path runs from the centre
// and is closed.
QPainterPath ArcPath(const RectF& r, float start, float sweep, bool pie);
QPainterPath PolygonPath(std::span<const PointF> points);
QPainterPath CurvePath(std::span<const PointF> points, float tension, bool closed);

// The region covered by stroking an open path with the pen: flat-ended dashes plus the pen's
// cap at both ends of the path.
QPainterPath StrokeWithCaps(const QPainterPath& path, const Pen& pen);

// Dash lengths in pen widths; empty for solid.
QVector<qreal> DashPattern(DashStyle dash);
