// A page of the template: an ordered stack of items and the card border settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/dib.h"
#include "imaging/types.h"
#include "model/image_object.h"
#include "model/item.h"

class CLayer {
public:
    virtual ~CLayer() = default;

    std::int32_t num_id = 0;
    std::string str_id;
    // Back to front: index 0 is drawn first.
    std::vector<std::unique_ptr<CItem>> items;
    bool frame = true;
    std::int32_t frame_type = 0;
    std::string img_file;
    std::int32_t img_type = 1;
    COLORREF frame_col = 0;
    std::int32_t frame_width = 0;
    float alpha = 0.0f;
    bool border_dirty = false;
    Dib border_dib;
    std::unique_ptr<ImageObject> border_image;
};

// A grid of photo placeholders; the items live on a layer and are named by id.
class CMultiPhoto {
public:
    virtual ~CMultiPhoto() = default;

    std::int32_t col = 0;
    std::int32_t row = 0;
    std::int32_t xGap = 0;
    std::int32_t yGap = 0;
    RECT rect;
    std::vector<std::uint32_t> item_array;
};
