// One element on a layer: picture, photo placeholder, text, effect, sticker or shape.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/dib.h"
#include "imaging/types.h"
#include "model/image_object.h"

// Item kinds (`type`).
enum ItemKind : std::int32_t {
    kPicture = 0,
    kPhoto = 1,
    kText = 2,
    kEffect = 3,
    kSticker = 4,
    kRectangle = 5,
    kEllipse = 6,
    kArc = 7,
    kPie = 8,
    kLine = 9,
    kPolyline = 10,
    kCurve = 11,
    kBezier = 12,
    kPolygon = 13,
};

// Kinds 9 and above keep their geometry in `pt_arr`.
constexpr bool IsPointShape(std::int32_t type) {
    return type >= kLine;
}
constexpr bool IsShape(std::int32_t type) {
    return type >= kRectangle;
}

// Shape fills (`fill_type`, stored as is). From kGradientFill on, the code less kGradientFill
// is the direction of the gradient.
enum FillKind : std::int32_t {
    kNoFill = 0,  // outlined only
    kSolidFill = 1,
    kHatchFill = 2,  // in the hatch style `brush_type`
    kGradientFill = 3,
};

// Shape outlines (`pen_type` and `pen_cap`, stored as is); any other code draws solid or flat.
enum PenKind : std::int32_t {
    kSolidPen = 0,
    kDashPen = 1,
    kDotPen = 2,
    kDashDotPen = 3,
    kDashDotDotPen = 4,
};
enum PenCap : std::int32_t {
    kFlatCap = 0,
    kSquareCap = 1,
    kRoundCap = 2,
    kTriangleCap = 3,
};

// Fields carry the project-file keys that store them; defaults are the constructor's.
class CItem {
public:
    virtual ~CItem() = default;

    std::int32_t type = -1;
    std::int32_t num_id = 0;
    std::string str_id;
    RECT rect;
    RECT rect2;
    std::int32_t orig_width = 0;
    std::int32_t orig_height = 0;
    std::int32_t angle = 0;
    std::int32_t angle2 = 0;
    std::int32_t from_arc = 0;
    std::int32_t to_arc = 0;
    std::vector<std::int32_t> pt_arr;
    std::int32_t fill_type = kNoFill;
    std::int32_t brush_type = 0;
    std::int32_t pen_type = kSolidPen;
    std::int32_t pen_cap = kFlatCap;
    float tension = 0.0f;
    std::string image_file;
    std::string mask_file;
    Dib picture_dib;
    std::unique_ptr<ImageObject> picture;
    Dib aux_dib;
    std::unique_ptr<ImageObject> mask;
    std::int32_t brightness = 100;
    std::int32_t contrast = 100;
    std::int32_t hue = 100;
    std::int32_t saturation = 100;
    std::int32_t red = 100;
    std::int32_t green = 100;
    std::int32_t blue = 100;
    std::string text;
    std::string face_name;
    bool scale_font = false;
    std::int32_t font_height = 20;
    bool cu = false;    // bold
    bool xie = false;   // italic
    bool xia = false;   // underline
    bool shan = false;  // strikeout
    bool shadow = false;
    COLORREF text_color = 0xFFFFFF;
    std::int32_t align = 0;
    bool dig_image = false;
    float alpha = 0.0f;
    bool drop_color = false;
    COLORREF color_key = 0xFF0000;
    std::int32_t effect_type = 0;
    bool frame = false;
    std::int32_t frame_w = 6;
    std::int32_t shadow_w = 1;
    COLORREF frame_color = 0x00FFFF;
    bool size_to_picture = false;
    bool selected = false;
    bool reload_picture = false;
    bool rerender = false;
    bool reload_mask = false;
    bool fit_canvas_to_picture = false;
};

// The bounding box of the points of `pt_arr`; all zero without a point.
RECT PointsBoundingBox(const std::vector<std::int32_t>& pt_arr);
