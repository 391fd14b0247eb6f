// Sizing a rectangle to the proportions of an item's picture: the fit used when a picture is
// loaded and when a placed photo is zoomed, and the two rules of the sizing handles.
#pragma once

#include <cstdint>
#include <optional>

#include "imaging/types.h"
#include "model/image_object.h"
#include "model/item.h"

struct RectSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend constexpr bool operator==(const RectSize&, const RectSize&) = default;
};

// The item's rectangle follows its picture's proportions: it has a picture, and either
// `size_to_picture` is set or it is a photo placeholder.
bool FollowsPicture(const CItem& item);

// The size of `r` fitted to the item's picture (as turned). The width is kept when the
// truncated quotient picture-height / r-height is at least picture-width / r-width, else the
// height. Without a picture to follow, or with an empty side, the size of `r` unchanged.
RectSize FitRectToPicture(const CItem& item, const RECT& r);

// The height that keeps the picture's proportions at `width`, and the width at `height`.
// Nothing for a picture with an empty side or a result beyond 32 bits.
std::optional<std::int32_t> HeightForWidth(const ImageObject& picture, std::int32_t width);
std::optional<std::int32_t> WidthForHeight(const ImageObject& picture, std::int32_t height);
