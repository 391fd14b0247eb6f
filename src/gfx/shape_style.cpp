/*
 * Brushes are built only through the three factories, and each factory returns the default invalid
 * brush when its input is rejected; the two code converters fall back to solid and flat for codes
 * outside their ranges.
 */
#include "gfx/shape_style.h"

#include "gfx/hatch_styles.h"
#include "model/item.h"

DashStyle DashStyleFromCode(std::int32_t code) {
    // A code inside the range becomes the enum value itself, so the item codes are taken to be
    // numbered like DashStyle.
    return code >= kSolidPen && code <= kDashDotDotPen ? DashStyle(code) : DashStyle::kSolid;
}

LineCap LineCapFromCode(std::int32_t code) {
    return code >= kFlatCap && code <= kTriangleCap ? LineCap(code) : LineCap::kFlat;
}

Brush Brush::Solid(Argb colour) {
    Brush b;
    b.kind_ = Kind::kSolid;
    b.colour1_ = colour;
    return b;
}

Brush Brush::Hatch(std::int32_t style, Argb fore, Argb back) {
    Brush b;
    // An unknown style yields the default brush, whose kind stays kInvalid.
    if (HatchPatternOf(style) == nullptr)
        return b;
    b.kind_ = Kind::kHatch;
    b.hatch_style_ = style;
    b.colour1_ = fore;
    b.colour2_ = back;
    return b;
}

Brush Brush::LinearGradient(const RectF& rect, Argb colour1, Argb colour2, std::int32_t mode) {
    Brush b;
    // Modes 0 to 3 are the four GradientMode values. The negated comparisons also reject a NaN
    // width or height.
    if (mode < 0 || mode > 3 || !(rect.width > 0) || !(rect.height > 0))
        return b;
    b.kind_ = Kind::kGradient;
    b.rect_ = rect;
    b.colour1_ = colour1;
    b.colour2_ = colour2;
    b.mode_ = GradientMode(mode);
    return b;
}
