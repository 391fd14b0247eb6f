// Placing a photo in its placeholder around the faces in it: the photo covers the placeholder,
// every face stays inside it, and the eyes sit near the upper third where the photo allows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/types.h"

// A face found in a picture, in the picture's pixels (as shown, turned).
struct FaceBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Where the eyes lie in a face box, as a share of its height from its top.
inline constexpr double kEyeLine = 0.4;

// The rectangle of the placed photo (the item's `rect2`) for a placeholder `window` and a
// picture_width x picture_height picture holding `faces`: scaled to cover the window, then
// moved so that the faces are centred across, with their eyes on the window's upper third,
// as far as covering the window and keeping every face inside allow; when the faces span more
// than the window, they are centred. Nothing without faces or with an empty side.
std::optional<RECT> PlaceAroundFaces(const RECT& window, std::int32_t picture_width,
                                     std::int32_t picture_height, std::span<const FaceBox> faces);
