// The TIFF library (see tiff_library.h), built as libdez-tiff.so.0.
//
// Grey, RGB and CMYK pictures of 8 or 16 bits, strips or tiles, chunky or planar, are read
// sample by sample, so that 16-bit pictures keep their depth until they are converted to sRGB
// and CMYK inks reach the colour conversion untouched. Every other kind (palettes, bilevel
// and 2- or 4-bit pictures, YCbCr, CIE Lab, ...) goes through libtiff's own conversion to
// 8-bit RGBA.
#include "codecs/tiff_library.h"

#include <tiffio.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The file's bytes, as libtiff reads them.
struct Stream {
    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
};

tmsize_t Read(thandle_t handle, void* out, tmsize_t n) {
    Stream& s = *static_cast<Stream*>(handle);
    const std::size_t count = std::min(std::size_t(std::max<tmsize_t>(n, 0)), s.size - s.at);
    std::memcpy(out, s.data + s.at, count);
    s.at += count;
    return tmsize_t(count);
}

tmsize_t Write(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    Stream& s = *static_cast<Stream*>(handle);
    const std::uint64_t base = whence == SEEK_CUR ? s.at : whence == SEEK_END ? s.size : 0;
    if (offset > s.size || base + offset > s.size)
        return toff_t(-1);
    s.at = std::size_t(base + offset);
    return s.at;
}

int Close(thandle_t) {
    return 0;
}

toff_t Size(thandle_t handle) {
    return static_cast<Stream*>(handle)->size;
}

int Map(thandle_t handle, void** base, toff_t* size) {
    const Stream& s = *static_cast<Stream*>(handle);
    *base = const_cast<unsigned char*>(s.data);
    *size = s.size;
    return 1;
}

void Unmap(thandle_t, void*, toff_t) {}

// How the samples of a grey, RGB or CMYK picture of 8 or 16 bits are read into the layout:
// each sample goes to `count` channels from `first` (grey to red, green and blue).
struct SampleTarget {
    int first = 0;
    int count = 0;
};

struct TiffFile {
    Stream stream;
    TIFF* tiff = nullptr;
    DezTiffHeader header{};
    char error[256] = {};
    // Read sample by sample when not empty; else through libtiff's RGBA conversion.
    std::vector<SampleTarget> targets;
    int channels = 0;  // of the layout
    bool planar = false;

    ~TiffFile() {
        if (tiff)
            TIFFClose(tiff);
    }
};

// Keeps the first error since the last call; libtiff's later ones follow from it.
int OnError(TIFF*, void* user, const char*, const char* format, va_list arguments) {
    TiffFile& file = *static_cast<TiffFile*>(user);
    if (!file.error[0])
        std::vsnprintf(file.error, sizeof file.error, format, arguments);
    return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

void Tell(const char* reason, char* error, std::size_t error_size) {
    if (error && error_size > 0)
        std::snprintf(error, error_size, "%s", reason && reason[0] ? reason : "unknown error");
}

int DotsPerMetre(float resolution, double per_unit) {
    const double value = double(resolution) * per_unit;
    return std::isfinite(value) && value > 0 && value < INT_MAX ? int(std::lround(value)) : 0;
}

// The resolution, as dots per metre; none when the file states no unit.
void ReadResolution(TIFF* tiff, DezTiffHeader& header) {
    std::uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    float x = 0, y = 0;
    if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) ||
        !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y))
        return;
    const double per_unit = unit == RESUNIT_CENTIMETER ? 100.0
                            : unit == RESUNIT_INCH     ? 100 / 2.54
                                                       : 0;
    header.dots_per_metre_x = DotsPerMetre(x, per_unit);
    header.dots_per_metre_y = DotsPerMetre(y, per_unit);
}

// Decides how the picture is read: sample by sample (filling `targets`) or through libtiff's
// RGBA conversion. False, with the reason, when neither can read it.
bool Plan(TiffFile& file) {
    TIFF* tiff = file.tiff;
    std::uint16_t bits = 1, samples = 1, format = SAMPLEFORMAT_UINT, planar = PLANARCONFIG_CONTIG;
    std::uint16_t ink_set = INKSET_CMYK, photometric = 0, extra_count = 0;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &ink_set);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extra_count, &extra);
    const bool has_photometric = TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) != 0;
    int colour = 0;  // samples of colour
    if (has_photometric && photometric == PHOTOMETRIC_MINISBLACK)
        colour = 1;
    else if (has_photometric && photometric == PHOTOMETRIC_RGB)
        colour = 3;
    else if (has_photometric && photometric == PHOTOMETRIC_SEPARATED && ink_set == INKSET_CMYK &&
             bits == 8)
        colour = 4;
    if (colour > 0 && samples >= colour && format == SAMPLEFORMAT_UINT &&
        (bits == 8 || bits == 16)) {
        // The first extra sample is alpha when it says so; an unspecified one is left out.
        const bool alpha =
            colour < 4 && samples > colour && extra_count > 0 && extra &&
            (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
        file.targets.assign(samples, SampleTarget{});
        for (int s = 0; s < colour; ++s)
            file.targets[std::size_t(s)] = {s, 1};
        DezTiffHeader& header = file.header;
        if (colour == 4) {
            header.layout = kDezTiffCmyk8;
        } else if (colour == 1 && !alpha) {
            header.layout = bits == 8 ? kDezTiffGrey8 : kDezTiffGrey16;
        } else {
            header.layout = bits == 8 ? kDezTiffRgba8 : kDezTiffRgba16;
            if (colour == 1)
                file.targets[0] = {0, 3};
        }
        if (alpha) {
            file.targets[std::size_t(colour)] = {3, 1};
            header.alpha =
                extra[0] == EXTRASAMPLE_ASSOCALPHA ? kDezTiffPremultiplied : kDezTiffStraight;
        }
        file.channels = header.layout == kDezTiffGrey8 || header.layout == kDezTiffGrey16 ? 1 : 4;
        file.planar = planar == PLANARCONFIG_SEPARATE;
        return true;
    }
    char reason[1024] = {};
    if (!TIFFRGBAImageOK(tiff, reason)) {
        Tell(reason, file.error, sizeof file.error);
        return false;
    }
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageBegin(&image, tiff, 0, reason)) {
        Tell(reason, file.error, sizeof file.error);
        return false;
    }
    file.header.layout = kDezTiffRgba8;
    file.header.alpha = image.alpha ? kDezTiffPremultiplied : kDezTiffOpaque;
    TIFFRGBAImageEnd(&image);
    return true;
}

// Reads the picture strip by strip or tile by tile (a strip being a tile as wide as the
// picture), each plane of a planar picture in turn, and puts every sample where its targets
// say.
template <typename Sample>
bool ReadSamples(TiffFile& file, unsigned char* pixels, std::size_t stride) {
    TIFF* tiff = file.tiff;
    const auto width = std::uint32_t(file.header.width);
    const auto height = std::uint32_t(file.header.height);
    const bool tiled = TIFFIsTiled(tiff);
    std::uint32_t block_width = width, block_height = height;
    if (tiled) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &block_width);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &block_height);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &block_height);
        block_height = std::min(block_height, height);
    }
    const tmsize_t block_size = tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
    if (block_width == 0 || block_height == 0 || block_size <= 0)
        return false;
    const std::size_t samples = file.targets.size();
    const std::size_t planes = file.planar ? samples : 1;
    const std::size_t per_pixel = file.planar ? 1 : samples;
    const std::size_t block_row = std::size_t(block_width) * per_pixel;
    std::vector<Sample> block(std::size_t(block_size) / sizeof(Sample) + 1);
    for (std::size_t row = 0; row < height; ++row)
        std::memset(pixels + stride * row, 0xFF,
                    std::size_t(width) * file.channels * sizeof(Sample));
    for (std::size_t plane = 0; plane < planes; ++plane) {
        for (std::uint32_t y = 0; y < height; y += block_height) {
            for (std::uint32_t x = 0; x < width; x += block_width) {
                const auto p = std::uint16_t(plane);
                const tmsize_t read =
                    tiled ? TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, x, y, 0, p),
                                                block.data(), block_size)
                          : TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, y, p), block.data(),
                                                 block_size);
                const std::uint32_t rows = std::min(block_height, height - y);
                const std::uint32_t columns = std::min(block_width, width - x);
                if (read < 0 || std::size_t(read) / sizeof(Sample) <
                                    (rows - 1) * block_row + columns * per_pixel) {
                    return false;
                }
                for (std::uint32_t r = 0; r < rows; ++r) {
                    const Sample* in = block.data() + r * block_row;
                    auto* out = reinterpret_cast<Sample*>(pixels + stride * (y + r)) +
                                std::size_t(x) * file.channels;
                    for (std::uint32_t c = 0; c < columns;
                         ++c, in += per_pixel, out += file.channels) {
                        for (std::size_t k = 0; k < per_pixel; ++k) {
                            const SampleTarget& target = file.targets[plane + k];
                            for (int t = 0; t < target.count; ++t)
                                out[target.first + t] = in[k];
                        }
                    }
                }
            }
        }
    }
    return true;
}

// Through libtiff's conversion: 8-bit RGBA, premultiplied, in the order stored (libtiff's own
// turning is switched off: the caller turns the picture by its orientation).
bool ReadRgba(TiffFile& file, unsigned char* pixels) {
    TIFFRGBAImage image{};
    char reason[1024] = {};
    if (!TIFFRGBAImageBegin(&image, file.tiff, 0, reason)) {
        Tell(reason, file.error, sizeof file.error);
        return false;
    }
    image.req_orientation = ORIENTATION_TOPLEFT;
    image.orientation = ORIENTATION_TOPLEFT;
    const auto width = std::uint32_t(file.header.width);
    const auto height = std::uint32_t(file.header.height);
    auto* raster = reinterpret_cast<std::uint32_t*>(pixels);
    const bool read = TIFFRGBAImageGet(&image, raster, width, height) != 0;
    TIFFRGBAImageEnd(&image);
    if (!read)
        return false;
    // libtiff packs red in the lowest byte of each 32-bit pixel; the layout wants bytes.
    const std::size_t count = std::size_t(width) * height;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t packed = raster[i];
        const unsigned char bytes[4] = {static_cast<unsigned char>(TIFFGetR(packed)),
                                        static_cast<unsigned char>(TIFFGetG(packed)),
                                        static_cast<unsigned char>(TIFFGetB(packed)),
                                        static_cast<unsigned char>(TIFFGetA(packed))};
        std::memcpy(pixels + 4 * i, bytes, 4);
    }
    return true;
}

void* Open(const unsigned char* bytes, std::size_t size, std::size_t max_allocation,
           DezTiffHeader* header, char* error, std::size_t error_size) {
    auto file = std::make_unique<TiffFile>();
    file->stream = {bytes, size};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) {
        Tell("out of memory", error, error_size);
        return nullptr;
    }
    TIFFOpenOptionsSetMaxSingleMemAlloc(options,
                                        tmsize_t(std::min<std::size_t>(max_allocation, INT64_MAX)));
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, file.get());
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, nullptr);
    file->tiff = TIFFClientOpenExt("picture", "r", &file->stream, Read, Write, Seek, Close, Size,
                                   Map, Unmap, options);
    TIFFOpenOptionsFree(options);
    if (!file->tiff) {
        Tell(file->error[0] ? file->error : "not a TIFF file", error, error_size);
        return nullptr;
    }
    std::uint32_t width = 0, height = 0;
    TIFFGetField(file->tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(file->tiff, TIFFTAG_IMAGELENGTH, &height);
    if (width == 0 || height == 0) {
        Tell("the picture has no size", error, error_size);
        return nullptr;
    }
    // Larger sides are beyond every limit all the same.
    file->header.width = int(std::min<std::uint32_t>(width, INT_MAX));
    file->header.height = int(std::min<std::uint32_t>(height, INT_MAX));
    ReadResolution(file->tiff, file->header);
    if (!Plan(*file)) {
        Tell(file->error, error, error_size);
        return nullptr;
    }
    *header = file->header;
    return file.release();
}

int Decode(void* opened, unsigned char* pixels, std::size_t stride, char* error,
           std::size_t error_size) {
    TiffFile& file = *static_cast<TiffFile*>(opened);
    file.error[0] = 0;
    bool read = false;
    if (file.targets.empty()) {
        if (stride != std::size_t(file.header.width) * 4) {
            Tell("wrong stride", error, error_size);
            return 0;
        }
        read = ReadRgba(file, pixels);
    } else if (file.header.layout == kDezTiffGrey16 || file.header.layout == kDezTiffRgba16) {
        read = ReadSamples<std::uint16_t>(file, pixels, stride);
    } else {
        read = ReadSamples<std::uint8_t>(file, pixels, stride);
    }
    if (!read)
        Tell(file.error[0] ? file.error : "the picture's data is damaged", error, error_size);
    return read;
}

void CloseFile(void* opened) {
    delete static_cast<TiffFile*>(opened);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const DezTiffFunctions* dez_tiff_functions() {
    static constexpr DezTiffFunctions kFunctions{Open, Decode, CloseFile};
    return &kFunctions;
}
