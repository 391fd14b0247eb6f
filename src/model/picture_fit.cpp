/*
 * Fits an item's rectangle to its picture's proportions. FitRectToPicture requires FollowsPicture
 * and two non-zero sides, uses integer quotients of picture side over rectangle side to choose
 * which side to keep, and derives the other side through HeightForWidth or WidthForHeight. These
 * divide or multiply by the width/height ratio and truncate. Any failure returns the rectangle's
 * own size.
 */
#include "model/picture_fit.h"

#include <cmath>
#include <limits>

namespace {

// trunc(value), or nothing when it does not fit 32 bits (or is not a number).
std::optional<std::int32_t> Truncate(double value) {
    const double t = std::trunc(value);
    // Written as a negated range test, so NaN fails it along with out-of-range values.
    if (!(t >= std::numeric_limits<std::int32_t>::min() &&
          t <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int32_t(t);
}

bool HasArea(const ImageObject& picture) {
    return picture.Width() > 0 && picture.Height() > 0;
}

double Ratio(const ImageObject& picture) {
    return double(picture.Width()) / double(picture.Height());
}

}  // namespace

bool FollowsPicture(const CItem& item) {
    return item.picture && (item.size_to_picture || item.type == kPhoto);
}

RectSize FitRectToPicture(const CItem& item, const RECT& r) {
    const RectSize unchanged{r.Width(), r.Height()};
    if (!FollowsPicture(item) || unchanged.width == 0 || unchanged.height == 0)
        return unchanged;
    const ImageObject& picture = *item.picture;
    if (!HasArea(picture))
        return unchanged;

    // Integer quotients. For a 3000 by 2000 picture in a 300 by 300 rectangle, qx = 10 and qy = 6,
    // so the height is kept and the width becomes 300 × 1.5 = 450.
    const std::int64_t qx = picture.Width() / std::int64_t(unchanged.width);
    const std::int64_t qy = picture.Height() / std::int64_t(unchanged.height);
    if (qy >= qx) {
        const auto height = HeightForWidth(picture, unchanged.width);
        return height ? RectSize{unchanged.width, *height} : unchanged;
    }
    const auto width = WidthForHeight(picture, unchanged.height);
    return width ? RectSize{*width, unchanged.height} : unchanged;
}

std::optional<std::int32_t> HeightForWidth(const ImageObject& picture, std::int32_t width) {
    if (!HasArea(picture))
        return std::nullopt;
    // HasArea makes the ratio finite and non-zero. For 400 by 300 at width 101, 101 / 1.333 is
    // 75.75, truncated to 75.
    return Truncate(width / Ratio(picture));
}

std::optional<std::int32_t> WidthForHeight(const ImageObject& picture, std::int32_t height) {
    if (!HasArea(picture))
        return std::nullopt;
    return Truncate(height * Ratio(picture));
}
