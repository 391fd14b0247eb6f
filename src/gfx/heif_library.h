// The HEIF library: libheif behind a C interface, in a shared library of its own
// (libdez-heif.so.0) that heif_decoder.cpp loads for the first HEIF or AVIF file. libheif
// brings its decoders and encoders (libde265, libx265, libaom, dav1d): about 6 ms to load,
// which a program that reads no such file does not pay.
#pragma once

#include <cstddef>

extern "C" {

// The primary picture of a file, as its header tells.
struct DezHeifHeader {
    int width, height;  // as libheif turns and mirrors it by the file's own boxes
    int alpha;          // 1: decoded as RGBA, 0: as RGB
    int display_p3;     // coded colour primaries are Display P3's (and no ICC profile says more)
};

// Whether the first bytes (12 suffice) are those of a HEIF or AVIF file.
using DezHeifLooksLike = int(const unsigned char* bytes, std::size_t size);
// Opens the file's primary picture, refusing sides over `max_side`; the bytes must outlive the
// handle. Null with the reason in `error` (at most `error_size` bytes with the closing 0).
using DezHeifOpen = void*(const unsigned char* bytes, std::size_t size, int max_side,
                          DezHeifHeader* header, char* error, std::size_t error_size);
// The picture's ICC profile or EXIF block (the latter starting with the offset of its TIFF
// header): returns its size and copies it when `capacity` is enough; 0 when it has none.
using DezHeifBlock = std::size_t(void* file, unsigned char* out, std::size_t capacity);
// Decodes the picture: RGB or RGBA rows of `*stride` bytes, valid until the file is closed.
// 0 with the reason in `error` on failure.
using DezHeifDecode = int(void* file, const unsigned char** pixels, int* width, int* height,
                          int* stride, char* error, std::size_t error_size);
using DezHeifClose = void(void* file);
}

// The names under which the library exports them.
inline constexpr char kDezHeifLooksLike[] = "dez_heif_looks_like";
inline constexpr char kDezHeifOpen[] = "dez_heif_open";
inline constexpr char kDezHeifIcc[] = "dez_heif_icc";
inline constexpr char kDezHeifExif[] = "dez_heif_exif";
inline constexpr char kDezHeifDecode[] = "dez_heif_decode";
inline constexpr char kDezHeifClose[] = "dez_heif_close";
