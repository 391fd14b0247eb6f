// A picture that has a size and no pixels: lets tests give an item a picture.
#pragma once

#include <memory>

#include "model/image_object.h"

class FixedSizeImage : public ImageObject {
public:
    FixedSizeImage(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    static std::unique_ptr<ImageObject> Make(int width, int height) {
        return std::make_unique<FixedSizeImage>(width, height);
    }

private:
    int width_;
    int height_;
};
