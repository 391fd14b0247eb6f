// Floating-point points and rectangles for drawing with sub-pixel precision.
#pragma once

#include "imaging/types.h"

struct PointF {
    float x = 0;
    float y = 0;
};

// Origin and size, as the shape and text operations take them.
struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

constexpr RectF ToRectF(const RECT& r) {
    return {float(r.left), float(r.top), float(r.Width()), float(r.Height())};
}
