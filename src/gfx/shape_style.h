// How shapes are outlined and filled.
#pragma once

#include <cstdint>

#include "gfx/colour.h"
#include "gfx/geometry.h"

enum class DashStyle : std::int32_t { kSolid = 0, kDash, kDot, kDashDot, kDashDotDot };
enum class LineCap : std::int32_t { kFlat = 0, kSquare, kRound, kTriangle };

// The item codes PenKind and PenCap; any other code is solid or flat.
DashStyle DashStyleFromCode(std::int32_t code);
LineCap LineCapFromCode(std::int32_t code);

// A pen of `width` pixels centred on the outline. The cap is put on both ends of open
// figures; dashes themselves always end flat. Dash lengths are multiples of the width:
// dash 3 on 1 off, dot 1 on 1 off, dash-dot 3-1-1-1, dash-dot-dot 3-1-1-1-1-1.
struct Pen {
    Argb colour = 0xFF000000u;
    float width = 1.0f;
    DashStyle dash = DashStyle::kSolid;
    LineCap cap = LineCap::kFlat;
};

enum class GradientMode : std::int32_t {
    kHorizontal = 0,        // colour 1 at the left edge, colour 2 at the right
    kVertical = 1,          // top to bottom
    kForwardDiagonal = 2,   // upper left to lower right
    kBackwardDiagonal = 3,  // upper right to lower left
};

// A solid colour, a hatch (an 8 x 8 pattern of colour 1 on colour 2, anchored at the bitmap's
// origin) or a linear gradient over a rectangle, repeated beyond it. A brush made from an
// unknown hatch style or gradient mode, or a gradient over an empty rectangle, is invalid
// and fills nothing.
class Brush {
public:
    static Brush Solid(Argb colour);
    static Brush Hatch(std::int32_t style, Argb fore, Argb back);
    static Brush LinearGradient(const RectF& rect, Argb colour1, Argb colour2, std::int32_t mode);

    enum class Kind { kInvalid, kSolid, kHatch, kGradient };
    Kind kind() const { return kind_; }
    bool IsValid() const { return kind_ != Kind::kInvalid; }
    Argb colour1() const { return colour1_; }
    Argb colour2() const { return colour2_; }
    std::int32_t hatch_style() const { return hatch_style_; }
    GradientMode gradient_mode() const { return mode_; }
    const RectF& gradient_rect() const { return rect_; }

private:
    Kind kind_ = Kind::kInvalid;
    Argb colour1_ = 0;
    Argb colour2_ = 0;
    std::int32_t hatch_style_ = 0;
    GradientMode mode_ = GradientMode::kHorizontal;
    RectF rect_;
};
