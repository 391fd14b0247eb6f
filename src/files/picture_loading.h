// Reading template pictures: ".spt" files unscrambled in memory, photos decoded at the size
// they are shown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gfx/bitmap.h"
#include "gfx/image_codec.h"

class CProject;

// Pictures are refused beyond this file size before anything is decoded.
inline constexpr std::size_t kMaxPictureFileSize = std::size_t(256) << 20;

// The bytes of a picture file as the decoder takes them. A name ending in ".spt" (exact
// case) is unscrambled in memory with the file key; a ".spt" found plain is put back in
// container form on disk (written beside it and renamed over it). Empty, with the reason in
// `error`, when the file cannot be read, is not a regular file, is empty or is larger than
// kMaxPictureFileSize.
std::string ReadPictureBytes(const std::string& path, std::string* error = nullptr);

// The size at which a picture is shown once turned by `angle`; 0 x 0 for "as in the file".
// With `stretch`, the picture is stretched to exactly that size, its proportions not kept, and
// may be decoded at exactly that size.
struct ShownSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t angle = 0;
    bool stretch = false;
};

// Decodes a picture file, not yet turned. With a shown size the decoder may return a bitmap
// smaller than the file holds (JPEG scaled decoding, other formats scaled once decoded), but
// never smaller than needed to cover the shown size once turned; SourceWidth/SourceHeight
// keep the file's size. Nullptr when the file cannot be read or decoded (pictures beyond the
// bitmap limits are refused unread), with the reason in `error`: "cannot read PATH: ..." or
// "cannot decode PATH: ...".
std::unique_ptr<Bitmap> LoadPictureFile(const std::string& path, const ShownSize& shown = {},
                                        std::string* error = nullptr);

// The upright size of a picture file, read from its header: nothing is decoded. Nothing when
// the file cannot be read or is refused before decoding, with the reason in `error` as
// LoadPictureFile gives it.
std::optional<ImageSize> ReadPictureSize(const std::string& path, std::string* error = nullptr);

// The size a width x height picture takes when turned by `angle` whole degrees clockwise
// (the bounding box of the turned picture).
struct TurnedSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
TurnedSize TurnedPictureSize(std::int32_t width, std::int32_t height, std::int32_t angle);

// A width x height rectangle fitted to the proportions of a picture of `picture` pixels (as
// turned), so that the result does not depend on the size the picture was decoded at: the
// width is kept when the truncated quotient picture-height / height is at least
// picture-width / width, else the height. Unchanged with an empty side.
TurnedSize FitToPicture(std::int32_t width, std::int32_t height, TurnedSize picture);
