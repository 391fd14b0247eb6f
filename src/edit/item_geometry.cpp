/*
 * Geometry helpers on items: finding a photo's group, moving an item together with its points,
 * panning a placed photo's rect2 inside its rect, and adding an extent to an edge without
 * overflowing 32 bits.
 */
#include "edit/item_geometry.h"

#include <limits>
#include <utility>

CMultiPhoto* GroupOfPhoto(const CProject& project, const CItem& item) {
    if (item.type != kPhoto)
        return nullptr;
    const std::int32_t g = project.GroupOfItem(item);
    return g < 0 ? nullptr : project.groups[std::size_t(g)].get();
}

void MoveItemBy(CItem& item, std::int32_t dx, std::int32_t dy) {
    if (!IsPointShape(item.type)) {
        item.rect.Offset(dx, dy);
        return;
    }
    // Points are x, y pairs. The i + 1 < size test skips a trailing odd value instead of reading
    // past the end.
    for (std::size_t i = 0; i + 1 < item.pt_arr.size(); i += 2) {
        item.pt_arr[i] += dx;
        item.pt_arr[i + 1] += dy;
    }
    item.rect.Offset(dx, dy);
}

bool CoversHorizontally(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.right >= inner.right;
}

bool CoversVertically(const RECT& outer, const RECT& inner) {
    return outer.top <= inner.top && outer.bottom >= inner.bottom;
}

void PanPlacedPhoto(CItem& item, std::int32_t dx, std::int32_t dy) {
    RECT& photo = item.rect2;
    photo.left += dx;
    photo.right += dx;
    // Each axis is tried and undone on its own, so a diagonal pan still moves along an axis that
    // stays covered. For example, a photo exactly as wide as its window never moves horizontally.
    if (!CoversHorizontally(photo, item.rect)) {
        photo.left -= dx;
        photo.right -= dx;
    }
    photo.top += dy;
    photo.bottom += dy;
    if (!CoversVertically(photo, item.rect)) {
        photo.top -= dy;
        photo.bottom -= dy;
    }
}

void NormalizeRect(RECT& r) {
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}

std::optional<std::int32_t> FarEdge(std::int32_t near, std::optional<std::int32_t> extent) {
    if (!extent)
        return std::nullopt;
    // The sum is taken in 64 bits. For example, a near edge of 2147483000 plus an extent of 1000
    // exceeds the 32-bit maximum and yields nullopt.
    const std::int64_t edge = std::int64_t(near) + *extent;
    if (edge < std::numeric_limits<std::int32_t>::min() ||
        edge > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(edge);
}
