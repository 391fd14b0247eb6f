/*
 * Draws the starter library's pictures, masks, stickers and borders into new bitmaps using only
 * shapes and gradients. Each public function passes a drawing lambda to DrawOpaque or
 * DrawTransparent. These create the bitmap, fill it, turn on anti-aliasing and run the lambda
 * once. Where a seed is taken, the lambda captures a Rand15 built from it by reference, so the
 * picture depends only on the size, the seed and the order of the Next calls. Moving or adding a
 * call shifts every later value. Star and heart outlines come from the two point helpers.
 */
#include "library_pictures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "gfx/graphics.h"
#include "imaging/rand15.h"

namespace {

// The background for the alpha-channel bitmaps, so any pixel left undrawn stays see-through.
constexpr Argb kTransparent = 0x00000000;

// Turns the double geometry used below into the float rectangle the Graphics calls take; the
// fields are x, y, width and height, not two corners.
RectF Box(double x, double y, double w, double h) {
    return {float(x), float(y), float(w), float(h)};
}

// A bitmap of the given size, filled, with one anti-aliased drawing pass over it.
template <typename Draw>
std::unique_ptr<Bitmap> DrawOn(std::int32_t w, std::int32_t h, Argb fill, Bitmap::Kind kind,
                               Draw draw) {
    // Create can fail; nullptr then goes back without drawing, and the resource writer reports it
    // as a failure to draw.
    std::unique_ptr<Bitmap> bitmap = Bitmap::Create(w, h, kind);
    if (!bitmap)
        return nullptr;
    // The fill happens before the Graphics exists, so every pixel the lambda leaves alone keeps
    // this colour.
    bitmap->Fill(fill);
    Graphics g(*bitmap);
    g.SetAntiAlias(true);
    draw(g);
    return bitmap;
}

template <typename Draw>
std::unique_ptr<Bitmap> DrawOpaque(std::int32_t w, std::int32_t h, Argb fill, Draw draw) {
    return DrawOn(w, h, fill, Bitmap::Kind::kOpaque, draw);
}

template <typename Draw>
std::unique_ptr<Bitmap> DrawTransparent(std::int32_t w, std::int32_t h, Draw draw) {
    return DrawOn(w, h, kTransparent, Bitmap::Kind::kTransparent, draw);
}

// Ten vertices alternating outer and inner radius, starting straight above the centre (screen y
// grows downward) and stepping 36 degrees; i = 0 gives (cx, cy - outer), i = 1 lies at -54 degrees
// on the inner radius.
std::vector<PointF> StarPoints(double cx, double cy, double outer, double inner) {
    std::vector<PointF> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points.push_back({float(cx + r * std::cos(a)), float(cy + r * std::sin(a))});
    }
    return points;
}

// Samples the parametric heart x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t - cos 4t at 64
// points. x spans -16 to 16, so dividing by 34 makes the heart about 32/34 of size wide. y is
// negated because screen y grows downward. At t = 0, y = 13 - 5 - 2 - 1 = 5, which puts the top
// notch at (cx, cy - 5 size / 34).
std::vector<PointF> HeartPoints(double cx, double cy, double size) {
    std::vector<PointF> points;
    for (int i = 0; i < 64; ++i) {
        const double t = 2 * std::numbers::pi * i / 64;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({float(cx + x * size / 34), float(cy - y * size / 34)});
    }
    return points;
}

}  // namespace

std::unique_ptr<Bitmap> DrawLandscape(std::int32_t w, std::int32_t h, std::uint32_t seed) {
    Rand15 random(seed);
    // Next is called once for the sun and then four times per hill, always in this order.
    return DrawOpaque(w, h, 0xFF87CEEB, [&](Graphics& g) {
        g.FillRectangle(Brush::LinearGradient(Box(0, 0, w, h * 0.6), 0xFF3A7BD5, 0xFFE8F4FF, 1),
                        Box(0, 0, w, h * 0.6));
        const double sun = h * 0.14;
        // Next() % 20 is 0 to 19, so the sun's left edge falls between 0.60 w and 0.79 w.
        g.FillEllipse(Brush::Solid(0xFFFFD23F),
                      Box(w * (0.6 + random.Next() % 20 / 100.0), h * 0.12, sun, sun));
        // Each hill is a region running from the bottom-left corner up the left edge, across four
        // points at quarter widths and down the right edge. The second hill starts 0.08 h lower
        // and is drawn later, so it lies in front. For w = 800 the ridge points sit at x = 200,
        // 400, 600 and 800, each up to 0.12 h below top.
        for (int hill = 0; hill < 2; ++hill) {
            const double top = h * (0.45 + 0.08 * hill);
            std::vector<PointF> points{{0.0f, float(h)}, {0.0f, float(top + h * 0.08)}};
            for (int i = 1; i <= 4; ++i)
                points.push_back(
                    {float(w * i / 4.0), float(top + (random.Next() % 100) / 100.0 * h * 0.12)});
            points.push_back({float(w), float(h)});
            const Argb colour = hill == 0 ? 0xFF5E8C31 : 0xFF3F6E21;
            g.FillClosedCurve(Brush::Solid(colour), points, 0.4f);
        }
        // The lake is drawn last so it covers the foot of both hills.
        g.FillEllipse(
            Brush::LinearGradient(Box(0, h * 0.78, w, h * 0.2), 0xFF4FA3D9, 0xFF1D5F8A, 1),
            Box(w * 0.15, h * 0.8, w * 0.7, h * 0.16));
    });
}

std::unique_ptr<Bitmap> DrawFlowers(std::int32_t w, std::int32_t h, std::uint32_t seed) {
    Rand15 random(seed);
    return DrawOpaque(w, h, 0xFFFDE2E4, [&](Graphics& g) {
        g.FillRectangle(Brush::LinearGradient(Box(0, 0, w, h), 0xFFFFF1E6, 0xFFE2ECE9, 2),
                        Box(0, 0, w, h));
        static constexpr Argb kPetals[] = {0xFFE63946, 0xFFF4A261, 0xFF9B5DE5, 0xFFF15BB5};
        for (int flower = 0; flower < 7; ++flower) {
            // Each flower takes three Next values in order: centre x from 0.10 w to 0.89 w, centre
            // y from 0.15 h to 0.84 h, and a radius of 6 to 10 percent of the shorter side.
            const double cx = w * (0.1 + (random.Next() % 80) / 100.0);
            const double cy = h * (0.15 + (random.Next() % 70) / 100.0);
            const double r = std::min(w, h) * (0.06 + (random.Next() % 5) / 100.0);
            // The stem runs from the flower centre to the bottom edge. It is drawn first so the
            // petals and centre cover its top.
            g.DrawLine(Pen{0xFF2D6A4F, float(r / 5)}, {float(cx), float(cy)},
                       {float(cx), float(h)});
            // Colours cycle by flower index, so flowers 0 and 4 match.
            const Brush petal = Brush::Solid(kPetals[flower % 4]);
            // Draws six circles of diameter 1.2 r with centres r from the flower centre at
            // 60-degree steps. Neighbouring centres are r apart, so the petals overlap.
            for (int i = 0; i < 6; ++i) {
                const double a = i * std::numbers::pi / 3;
                g.FillEllipse(petal, Box(cx + r * std::cos(a) - r * 0.6,
                                         cy + r * std::sin(a) - r * 0.6, r * 1.2, r * 1.2));
            }
            g.FillEllipse(Brush::Solid(0xFFFFD166), Box(cx - r * 0.5, cy - r * 0.5, r, r));
        }
    });
}

std::unique_ptr<Bitmap> DrawPortraitScene(std::int32_t w, std::int32_t h, std::uint32_t seed) {
    Rand15 random(seed);
    // Two Next values go to the wall tint before the lambda runs, so the figure's position uses
    // the third.
    const Argb wall = 0xFF000000u | (Argb(random.Next()) << 8) | Argb(random.Next() % 256);
    return DrawOpaque(w, h, 0xFF2B2D42, [&](Graphics& g) {
        g.FillRectangle(Brush::LinearGradient(Box(0, 0, w, h), wall, 0xFF8D99AE, 1),
                        Box(0, 0, w, h));
        g.FillRectangle(Brush::LinearGradient(Box(w * 0.55, h * 0.1, w * 0.35, h * 0.45),
                                              0xFFFFFFFF, 0xFFBFD7EA, 2),
                        Box(w * 0.55, h * 0.1, w * 0.35, h * 0.45));
        g.FillRectangle(Brush::Hatch(4, 0x30000000, 0x00000000), Box(0, h * 0.8, w, h * 0.2));
        // For 1600 x 1200, head = 264, which gives a body 528 wide and a head 264 wide and 316.8
        // tall.
        const double head = std::min(w, h) * 0.22;
        const double cx = w * (0.3 + (random.Next() % 10) / 100.0);
        // The body ellipse reaches 1.15 h, past the bottom edge, so only its upper part shows. Its
        // gradient box is 0.5 h tall, shorter than the ellipse.
        g.FillEllipse(Brush::LinearGradient(Box(cx - head, h * 0.55, head * 2, h * 0.5), 0xFFE76F51,
                                            0xFF9D0208, 1),
                      Box(cx - head, h * 0.55, head * 2, h * 0.6));
        g.FillEllipse(Brush::LinearGradient(Box(cx - head / 2, h * 0.22, head, head * 1.2),
                                            0xFFFFD6A5, 0xFFE0A370, 0),
                      Box(cx - head / 2, h * 0.22, head, head * 1.2));
    });
}

std::unique_ptr<Bitmap> DrawOvalMask(std::int32_t w, std::int32_t h) {
    return DrawOpaque(w, h, 0xFF000000, [&](Graphics& g) {
        // Leaves a black margin of 4 percent on every side.
        g.FillEllipse(Brush::Solid(0xFFFFFFFF), Box(w * 0.04, h * 0.04, w * 0.92, h * 0.92));
    });
}

std::unique_ptr<Bitmap> DrawSoftMask(std::int32_t w, std::int32_t h) {
    return DrawOpaque(w, h, 0xFF000000, [&](Graphics& g) {
        constexpr int kSteps = 24;
        // Nested ellipses are drawn smaller and brighter each time, so brightness climbs from the
        // edge to the middle in 24 steps while the corners stay black. Integer division makes the
        // first ellipse 255 * 1 / 24 = 10 and the last one, inset 23/96 per side, 255.
        for (int i = 0; i < kSteps; ++i) {
            const double inset = 0.25 * i / kSteps;
            const auto grey = std::uint8_t(255 * (i + 1) / kSteps);
            g.FillEllipse(Brush::Solid(MakeArgb(255, grey, grey, grey)),
                          Box(w * inset, h * inset, w * (1 - 2 * inset), h * (1 - 2 * inset)));
        }
    });
}

std::unique_ptr<Bitmap> DrawStarMask(std::int32_t w, std::int32_t h) {
    return DrawOpaque(w, h, 0xFF000000, [&](Graphics& g) {
        // The top point lies r above the centre but the lower points only about 0.81 r below, so
        // the centre moves down 0.08 r. For 400 x 400 the star spans roughly y = 16 to 378.
        const double r = std::min(w, h) * 0.5;
        g.FillPolygon(Brush::Solid(0xFFFFFFFF),
                      StarPoints(w / 2.0, h / 2.0 + r * 0.08, r, r * 0.45));
    });
}

std::unique_ptr<Bitmap> DrawStarSticker(std::int32_t size) {
    return DrawTransparent(size, size, [&](Graphics& g) {
        const double r = size * 0.48;
        const auto points = StarPoints(size / 2.0, size / 2.0 + r * 0.08, r, r * 0.45);
        g.FillPolygon(Brush::LinearGradient(Box(0, 0, size, size), 0xFFFFE066, 0xFFF8961E, 1),
                      points);
        // The outline is drawn after the fill so it sits on top; its width is size / 40, which is
        // 6.4 at 256.
        g.DrawPolygon(Pen{0xFFB5651D, float(size) / 40}, points);
    });
}

std::unique_ptr<Bitmap> DrawHeartSticker(std::int32_t size) {
    return DrawTransparent(size, size, [&](Graphics& g) {
        // Because the heart is about 0.85 of its size argument wide, 0.9 size keeps it inside the
        // square.
        const auto points = HeartPoints(size / 2.0, size / 2.0, size * 0.9);
        g.FillPolygon(Brush::LinearGradient(Box(0, 0, size, size), 0xFFFF4D6D, 0xFFC9184A, 2),
                      points);
        g.FillEllipse(Brush::Solid(0x80FFFFFF),
                      Box(size * 0.25, size * 0.25, size * 0.14, size * 0.1));
    });
}

std::unique_ptr<Bitmap> DrawBalloonSticker(std::int32_t w, std::int32_t h) {
    return DrawTransparent(w, h, [&](Graphics& g) {
        const double bw = w * 0.9;
        g.FillEllipse(Brush::LinearGradient(Box(0, 0, w, h * 0.7), 0xFF48CAE4, 0xFF0077B6, 2),
                      Box(w * 0.05, h * 0.02, bw, h * 0.66));
        // The string starts at 0.68 h, where the body ends (0.02 h + 0.66 h), and bends through
        // two middle points down to the bottom edge.
        const std::vector<PointF> tail{{float(w * 0.5), float(h * 0.68)},
                                       {float(w * 0.45), float(h * 0.8)},
                                       {float(w * 0.55), float(h * 0.9)},
                                       {float(w * 0.48), float(h * 0.99)}};
        g.DrawCurve(Pen{0xFF555555, float(w) / 60}, tail, 0.5f);
    });
}

std::unique_ptr<Bitmap> DrawAlphaBorder(std::int32_t w, std::int32_t h) {
    return DrawTransparent(w, h, [&](Graphics& g) {
        // For 1200 x 800 the band is 28 pixels.
        const double band = std::min(w, h) * 0.035;
        const Brush wood = Brush::LinearGradient(Box(0, 0, w, h), 0xFF6B1632, 0xFFB8325A, 1);
        g.FillRectangle(wood, Box(0, 0, w, band));
        g.FillRectangle(wood, Box(0, h - band, w, band));
        // The side bars fill only the space between the top and bottom bars, so no area is painted
        // twice.
        g.FillRectangle(wood, Box(0, band, band, h - 2 * band));
        g.FillRectangle(wood, Box(w - band, band, band, h - 2 * band));
        // A line of width band / 8 runs along the middle of the band. Nothing is drawn inside it,
        // so the centre stays transparent.
        g.DrawRectangle(Pen{0xFFE8C170, float(band / 8)},
                        Box(band / 2, band / 2, w - band, h - band));
    });
}

std::unique_ptr<Bitmap> DrawBrightnessBorder(std::int32_t w, std::int32_t h) {
    return DrawOpaque(w, h, 0xFFFFFFFF, [&](Graphics& g) {
        constexpr int kSteps = 16;
        // Sixteen nested ellipses start 12 percent beyond each side and shrink and darken inward,
        // from 255 - 15 = 240 down to black. The corners fall outside the first ellipse and stay
        // white, which leaves a bright band around a black middle.
        for (int i = 0; i < kSteps; ++i) {
            const double inset = 0.01 + 0.05 * i / kSteps;
            const auto grey = std::uint8_t(255 - 255 * (i + 1) / kSteps);
            g.FillEllipse(Brush::Solid(MakeArgb(255, grey, grey, grey)),
                          Box(w * inset - w * 0.12, h * inset - h * 0.12, w * (1.24 - 2 * inset),
                              h * (1.24 - 2 * inset)));
        }
    });
}
