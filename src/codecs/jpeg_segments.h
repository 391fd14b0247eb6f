// The marker segments at the head of a JPEG file, walked the way libjpeg reads them. Private to
// the drawing layer's decoder and metadata reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

// How a walk of the segments ended.
enum class JpegWalkEnd {
    kImageData,   // at the first start of scan: the image data follows
    kEndOfImage,  // at an end-of-image marker before any image data
    kCutShort,    // the file ends, or a segment runs past its end, before either
    kDamaged,     // a segment states a length shorter than its length field
    kNotJpeg,     // the file does not start with a start-of-image marker
};

struct JpegWalk {
    JpegWalkEnd end = JpegWalkEnd::kNotJpeg;
    std::size_t image_data = 0;  // with kImageData: where the image data starts
};

// Calls visit(marker, body) for each segment that has a body (the bytes after its length),
// up to and including the first start of scan. Bytes that are not a marker where one must be
// are skipped, as libjpeg skips them with a warning ("extraneous bytes before marker"), and so
// are fill bytes; such a file decodes whole.
JpegWalk WalkJpegSegments(
    std::span<const std::uint8_t> bytes,
    const std::function<void(std::uint8_t marker, std::span<const std::uint8_t> body)>& visit);
