#include "model/face_placement.h"

#include <algorithm>
#include <cmath>

namespace {

// The offset of the photo's near edge from the window's along one axis: `wanted` brought
// into the range that keeps the faces [lo, hi] inside a window of `side`, then into the range
// that keeps a photo of `length` covering it. Offsets are zero or negative.
double Offset(double wanted, double side, double length, double lo, double hi) {
    if (hi - lo <= side)
        wanted = std::clamp(wanted, -lo, side - hi);
    else
        wanted = (side - lo - hi) / 2;  // the faces do not fit: centre them
    return std::clamp(wanted, side - length, 0.0);
}

}  // namespace

std::optional<RECT> PlaceAroundFaces(const RECT& window, std::int32_t picture_width,
                                     std::int32_t picture_height, std::span<const FaceBox> faces) {
    const double w = window.Width(), h = window.Height();
    if (faces.empty() || w <= 0 || h <= 0 || picture_width <= 0 || picture_height <= 0)
        return std::nullopt;
    const double scale = std::max(w / picture_width, h / picture_height);
    // Rounded up, so that the photo never falls a pixel short of the window.
    const double length_x = std::max(w, std::ceil(picture_width * scale - 1e-9));
    const double length_y = std::max(h, std::ceil(picture_height * scale - 1e-9));
    double left = faces[0].x, right = left, top = faces[0].y, bottom = top, eyes = 0;
    for (const FaceBox& face : faces) {
        left = std::min(left, face.x);
        right = std::max(right, face.x + face.width);
        top = std::min(top, face.y);
        bottom = std::max(bottom, face.y + face.height);
        eyes += face.y + kEyeLine * face.height;
    }
    eyes /= double(faces.size());
    const double dx = Offset(w / 2 - (left + right) / 2 * scale, w, length_x, left * scale,
                             right * scale);
    const double dy = Offset(h / 3 - eyes * scale, h, length_y, top * scale, bottom * scale);
    RECT placed;
    placed.left = window.left + std::int32_t(std::lround(dx));
    placed.top = window.top + std::int32_t(std::lround(dy));
    placed.right = placed.left + std::int32_t(length_x);
    placed.bottom = placed.top + std::int32_t(length_y);
    // Rounding the offset must not uncover the window's far edges.
    if (placed.right < window.right)
        placed.Offset(window.right - placed.right, 0);
    if (placed.bottom < window.bottom)
        placed.Offset(0, window.bottom - placed.bottom);
    return placed;
}
