// The TIFF library: libtiff behind a C interface, in a shared library of its own
// (libdez-tiff.so.0) that tiff_decoder.cpp loads for the first TIFF file. libtiff brings its
// codecs (WebP, LERC, JBIG, zstd, ...) with it, which a program that reads no TIFF file does
// not load.
#pragma once

#include <cstddef>

extern "C" {

// How a picture's pixels are handed over: rows of `stride` bytes, each pixel its samples in
// this order, 16-bit samples in the machine's byte order.
enum DezTiffLayout : int {
    kDezTiffGrey8,   // one 8-bit grey sample
    kDezTiffGrey16,  // one 16-bit grey sample
    kDezTiffRgba8,   // red, green, blue, alpha: 8 bits each
    kDezTiffRgba16,  // red, green, blue, alpha: 16 bits each
    kDezTiffCmyk8,   // cyan, magenta, yellow, black inks: 8 bits each, 0 = no ink
};

// What the alpha samples of kDezTiffRgba8 and kDezTiffRgba16 hold.
enum DezTiffAlpha : int {
    kDezTiffOpaque,         // nothing: they are the largest value
    kDezTiffStraight,       // coverage, the colour samples not multiplied by it
    kDezTiffPremultiplied,  // coverage, the colour samples multiplied by it
};

// The first picture of a file, as its directory tells.
struct DezTiffHeader {
    int width, height;                       // as stored, before any orientation
    int layout;                              // a DezTiffLayout
    int alpha;                               // a DezTiffAlpha
    int dots_per_metre_x, dots_per_metre_y;  // 0 when the file states no resolution
};

struct DezTiffFunctions {
    // Opens the first picture of a TIFF file; libtiff allocates at most `max_allocation`
    // bytes at once. The bytes must outlive the handle. Null with the reason in `error` (at
    // most `error_size` bytes with the closing 0).
    void* (*open)(const unsigned char* bytes, std::size_t size, std::size_t max_allocation,
                  DezTiffHeader* header, char* error, std::size_t error_size);
    // Decodes the picture into `pixels`, height rows of `stride` bytes in the header's layout
    // (kDezTiffRgba8 pictures need a stride of exactly 4 x width). 0 with the reason in
    // `error` on failure.
    int (*decode)(void* file, unsigned char* pixels, std::size_t stride, char* error,
                  std::size_t error_size);
    void (*close)(void* file);
};

// The library's one export: its functions.
using DezTiffFunctionsGetter = const DezTiffFunctions*();
}

inline constexpr char kDezTiffFunctions[] = "dez_tiff_functions";
