// Decoders for what Qt's image readers do not cover: CMYK JPEGs (whose inks Qt would turn to
// RGB without a colour profile), TIFF pictures of every kind and HEIF/AVIF pictures. Private
// to the drawing layer's decoder.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "codecs/picture_metadata.h"

struct DecodedPicture {
    QImage image;  // already upright and in sRGB; null on failure
    QSize full;    // the upright size of the picture in the file
    std::string error;
};

// Picks the reduction (1, 2, 4 or 8) for a picture of the given upright size in its file;
// 0 refuses the picture as too large.
using ReductionChooser = std::function<int(QSize full)>;

// A CMYK JPEG through libjpeg at a reduced size, its inks converted to sRGB through its
// profile (or a standard one), then turned upright.
DecodedPicture DecodeCmykJpeg(std::span<const std::uint8_t> bytes, const PictureMetadata& meta,
                              const ReductionChooser& choose);

// Whether the bytes start like a HEIF or AVIF file.
bool LooksLikeHeif(std::span<const std::uint8_t> bytes);

// The upright size of a HEIF/AVIF file's primary picture, read without decoding it; invalid,
// with the reason in `error`, when the file cannot be opened.
QSize HeifUprightSize(std::span<const std::uint8_t> bytes, std::string& error);

// The primary picture of a HEIF/AVIF file through libheif, turned and mirrored as the file
// says and converted to sRGB.
DecodedPicture DecodeHeif(std::span<const std::uint8_t> bytes, const ReductionChooser& choose);

// Whether the bytes start like a TIFF file (BigTIFF included).
bool LooksLikeTiff(std::span<const std::uint8_t> bytes);

// The upright size of a TIFF file's first picture, read from its directory without decoding
// it; invalid, with the reason in `error`, when the file cannot be opened or read.
QSize TiffUprightSize(std::span<const std::uint8_t> bytes, const PictureMetadata& meta,
                      std::string& error);

// The first picture of a TIFF file through libtiff, 16-bit pictures converted to sRGB before
// they are reduced to 8 bits and CMYK inks through the picture's profile (or a standard one),
// then turned upright; it keeps the resolution the file states.
DecodedPicture DecodeTiff(std::span<const std::uint8_t> bytes, const PictureMetadata& meta,
                          const ReductionChooser& choose);
