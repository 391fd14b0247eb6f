// The size at which the preview shows a template of `width` × `height` on a screen of
// `screen_width` × `screen_height`: a template that fits keeps its size, a larger one is
// shrunk to the screen keeping its proportions.
#pragma once

#include <QSize>
#include <utility>

constexpr std::pair<int, int> PreviewSize(int width, int height, int screen_width,
                                          int screen_height) {
    if (width <= 0 || height <= 0 || screen_width <= 0 || screen_height <= 0)
        return {width, height};
    if (width <= screen_width && height <= screen_height)
        return {width, height};
    const double w = width;
    const double h = height;
    if (w / screen_width <= h / screen_height)
        return {int(screen_height * w / h), screen_height};
    return {screen_width, int(screen_width / (w / h))};
}

// The screen area previews fit templates into: the primary screen's available area.
QSize PreviewScreenSize();
