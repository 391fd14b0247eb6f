// The painter behind a Graphics (drawing layer only).
#pragma once

#include <QImage>
#include <QPainter>

#include "gfx/graphics.h"

struct Graphics::Impl {
    explicit Impl(QImage& image) : painter(&image) {}
    QPainter painter;
};
