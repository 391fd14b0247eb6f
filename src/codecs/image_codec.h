// Reading and writing image files.
//
// Decoding looks at the content, not the name: JPEG (CMYK ones included), PNG, BMP, GIF (first
// frame), TIFF (first picture; 8 or 16 bits, strips or tiles, chunky or planar, grey, RGB,
// palette or CMYK, with or without alpha), ICO, WebP, HEIF/HEIC and AVIF. Every picture comes
// out as it is meant to be seen: turned by its EXIF orientation (or a HEIF file's own turn and
// mirror) and converted from its embedded colour profile to sRGB; its size is the upright
// size. A picture whose stated size is beyond Bitmap's limits (32767 a side, 100 megapixels)
// is refused from its header, before any pixel is decoded, so a decompression bomb costs
// nothing. JPEG pictures can be decoded at a reduced size (1/2, 1/4 or 1/8), far faster, when
// the caller only needs a smaller picture; other pictures are then scaled once decoded.
//
// Encoding picks the format by the last three characters of the path, lower-cased: bmp,
// jpg, spt (a JPEG), png, gif, tif, ico. JPEG is written at quality 100. An icon holds at
// most 256 x 256 pixels, so a larger picture is shrunk into that square, keeping its
// proportions. The file is written
// beside its final name and renamed into place, so a failure never leaves a partial file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/bitmap.h"

struct DecodeOptions {
    // When both are positive, a JPEG may be decoded at the smallest reduced size that still
    // covers min_width x min_height (the upright size; the picture keeps its proportions);
    // pictures that cannot be reduced while decoding are decoded whole, then scaled down by the
    // largest power of two that still covers it. SourceWidth() and SourceHeight() of the result
    // give the upright size in the file.
    std::int32_t min_width = 0;
    std::int32_t min_height = 0;
    // Pictures decoded whole are scaled to exactly min_width x min_height instead, proportions
    // not kept, when they are larger both ways: one resampling, the same as stretching the
    // whole picture to that size.
    bool stretch = false;
};

// Nullptr on failure, with the reason in *error when given. DecodeImageBytes also refuses a
// JPEG whose data is cut short, which the decoder would show with a grey part; stray bytes
// between its segments, which libjpeg skips with a warning, do not count.
std::unique_ptr<Bitmap> DecodeImageFile(const std::string& path, const DecodeOptions& options = {},
                                        std::string* error = nullptr);
std::unique_ptr<Bitmap> DecodeImageBytes(std::span<const std::uint8_t> bytes,
                                         const DecodeOptions& options = {},
                                         std::string* error = nullptr);

// The upright size of a picture (a HEIF file's own turn and mirror, or the EXIF orientation,
// applied), as DecodeImageBytes reports it: read from the header of JPEG, PNG, BMP, TIFF, WebP
// and HEIF/AVIF files without decoding a pixel; other formats, whose headers may state another
// size than the picture (GIF, ICO), are decoded. Refused, with the reason in *error, where
// DecodeImageBytes refuses a picture before decoding it: an unknown format, a JPEG or PNG cut
// short, a JPEG segment shorter than its own length field, a size beyond the limits even at
// the largest JPEG reduction.
struct ImageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes,
                                       std::string* error = nullptr);

enum class ImageFormat { kBmp, kJpeg, kPng, kGif, kTiff, kIco };

// The format for a path's extension; nullopt outside the table.
std::optional<ImageFormat> ImageFormatForPath(std::string_view path);

struct EncodeOptions {
    // Physical resolution written into JPEG, PNG, TIFF and BMP files; 0 keeps 96 dpi.
    std::int32_t dpi = 0;
    // JPEG, PNG and TIFF files say that their colours are sRGB (an embedded profile), so that
    // other programs show them as they were drawn.
    bool srgb_tag = true;
};

// The encoded file in memory; false with the reason in *error on failure.
bool EncodeImage(const Bitmap& bitmap, ImageFormat format, const EncodeOptions& options,
                 std::vector<std::uint8_t>& out, std::string* error = nullptr);

// Encodes by the path's extension and writes the file safely; false with the reason in
// *error on failure (unknown extension, encoder error, unwritable path).
bool SaveImageFile(const Bitmap& bitmap, const std::string& path, const EncodeOptions& options = {},
                   std::string* error = nullptr);
