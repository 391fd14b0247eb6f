/*
 * Fits a template's size into a square limit, keeping proportions; 64-bit products keep limit
 * times side from overflowing.
 */
#include "template_view.h"

#include <cstdint>

QSize TemplateViewSize(int width, int height, int limit) {
    if (width <= 0 || height <= 0 || limit <= 0)
        return {};
    if (width <= limit && height <= limit)
        return {width, height};
    if (width > height)
        return {limit, int(std::int64_t(limit) * height / width)};
    return {int(std::int64_t(limit) * width / height), limit};
}
