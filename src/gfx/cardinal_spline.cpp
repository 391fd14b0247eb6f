/*
 * Turns a list of points into the start point plus Bezier control points, building one segment at
 * a time. A lambda looks up neighbours and either wraps or clamps indices that fall beyond the
 * ends.
 */
#include "gfx/cardinal_spline.h"

#include <algorithm>
#include <cstddef>

std::vector<PointF> CardinalSplineBeziers(std::span<const PointF> points, float tension,
                                          bool closed) {
    const std::size_t n = points.size();
    std::vector<PointF> out;
    if (n < 2)
        return out;
    const auto at = [&](std::ptrdiff_t i) -> PointF {
        // This is a positive modulo. With n = 4, index -1 gives 3 and index 4 gives 0, so the last
        // segment of a closed curve returns to the first point.
        if (closed)
            return points[std::size_t((i % std::ptrdiff_t(n) + std::ptrdiff_t(n)) %
                                      std::ptrdiff_t(n))];
        // Clamping makes index -1 read point 0 and index n read point n - 1.
        return points[std::size_t(std::clamp(i, std::ptrdiff_t(0), std::ptrdiff_t(n) - 1))];
    };
    const float k = tension / 3.0f;
    const std::size_t segments = closed ? n : n - 1;
    out.reserve(1 + 3 * segments);
    out.push_back(points[0]);
    for (std::size_t s = 0; s < segments; ++s) {
        const auto i = std::ptrdiff_t(s);
        const PointF before = at(i - 1), from = at(i), to = at(i + 1), after = at(i + 2);
        out.push_back({from.x + k * (to.x - before.x), from.y + k * (to.y - before.y)});
        out.push_back({to.x - k * (after.x - from.x), to.y - k * (after.y - from.y)});
        out.push_back(to);
    }
    return out;
}
