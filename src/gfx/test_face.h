// A drawn face that the face detector takes for one: skin, hair, eye sockets with dark eyes,
// brows, nose and mouth in a face's proportions. For tests that need a face where no real
// portrait is at hand.
#pragma once

#include "gfx/graphics.h"

// Draws a face `size` pixels wide centred on (cx, cy).
inline void DrawStandInFace(Bitmap& picture, float cx, float cy, float size) {
    Graphics g(picture);
    g.SetAntiAlias(true);
    const auto ellipse = [&](Argb colour, float x, float y, float rx, float ry) {
        g.FillEllipse(Brush::Solid(colour), RectF{cx + x - rx, cy + y - ry, 2 * rx, 2 * ry});
    };
    const auto box = [&](Argb colour, float x, float y, float w, float h) {
        g.FillRectangle(Brush::Solid(colour), RectF{cx + x, cy + y, w, h});
    };
    const float s = size;
    ellipse(MakeArgb(255, 40, 30, 25), 0, -0.3f * s, 0.52f * s, 0.42f * s);  // hair
    ellipse(MakeArgb(255, 225, 180, 150), 0, 0, 0.5f * s, 0.65f * s);       // skin
    for (const float side : {-1.0f, 1.0f}) {
        ellipse(MakeArgb(255, 150, 110, 95), side * 0.2f * s, -0.1f * s, 0.15f * s, 0.09f * s);
        ellipse(MakeArgb(255, 30, 25, 25), side * 0.2f * s, -0.1f * s, 0.08f * s, 0.045f * s);
        box(MakeArgb(255, 60, 40, 30), side * 0.22f * s - 0.11f * s, -0.22f * s, 0.22f * s,
            0.05f * s);
    }
    box(MakeArgb(255, 200, 150, 125), -0.04f * s, -0.05f * s, 0.08f * s, 0.2f * s);  // nose
    ellipse(MakeArgb(255, 150, 60, 60), 0, 0.3f * s, 0.16f * s, 0.05f * s);          // mouth
}
