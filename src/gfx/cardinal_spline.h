// Cardinal splines as cubic Bezier segments. For the segment from P[i] to P[i+1] the control
// points are P[i] + t/3 (P[i+1] - P[i-1]) and P[i+1] - t/3 (P[i+2] - P[i]); an open curve
// repeats its end points beyond its ends, a closed one wraps around. Tension 0 gives straight
// segments, 0.5 the classic smooth curve.
#pragma once

#include <span>
#include <vector>

#include "gfx/geometry.h"

// The start point, then three points (control, control, end) per segment: n - 1 segments
// for an open curve of n points, n for a closed one. Empty for fewer than two points.
std::vector<PointF> CardinalSplineBeziers(std::span<const PointF> points, float tension,
                                          bool closed);
