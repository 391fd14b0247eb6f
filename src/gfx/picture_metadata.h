// What a picture file says about how its pixels are to be shown: the EXIF orientation and
// the embedded colour profile. Read from the file's own structure (JPEG segments, PNG and
// WebP chunks, the TIFF first directory), never trusting an offset or a length: a damaged
// or hostile file yields the defaults.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct PictureMetadata {
    // EXIF orientation 1 to 8 (1: as stored); any other value in the file reads as 1.
    std::int32_t orientation = 1;
    // The ICC profile, empty when there is none or it is incomplete.
    std::vector<std::uint8_t> icc_profile;
    // A JPEG whose pixels are stored as CMYK (four components).
    bool cmyk_jpeg = false;
    // Such a JPEG written with an Adobe marker stores its inks inverted (0 = full ink).
    bool inverted_cmyk = false;
};

PictureMetadata ReadPictureMetadata(std::span<const std::uint8_t> file);

// The orientation held in an EXIF block (a TIFF structure, optionally after "Exif\0\0").
std::int32_t ExifBlockOrientation(std::span<const std::uint8_t> exif);

// Whether an orientation turns the picture a quarter, so that its upright width is the
// stored height.
inline bool OrientationSwapsSides(std::int32_t orientation) {
    return orientation >= 5 && orientation <= 8;
}
