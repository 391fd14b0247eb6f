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

// Card border kinds (`frame_type`, stored as is).
enum BorderKind : std::int32_t {
    kPictureBorder = 0,  // a picture over the card, laid as `img_type` says
    kSolidBorder = 1,    // a rectangle of `frame_col`, `frame_width` wide
};

// How a border picture is laid over the card (`img_type`, stored as is).
enum BorderPictureKind : std::int32_t {
    kBlackIsBackground = 0,  // blended by brightness: the black parts let the card through
    kWhiteIsBackground = 1,  // the white parts let the card through
    kAlphaPicture = 2,       // drawn with its own alpha channel
};

class CLayer {
public:
    virtual ~CLayer() = default;

    std::int32_t num_id = 0;
    std::string str_id;
    // Back to front: index 0 is drawn first.
    std::vector<std::unique_ptr<CItem>> items;
    bool frame = true;
    std::int32_t frame_type = kPictureBorder;
    std::string img_file;
    std::int32_t img_type = kWhiteIsBackground;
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
