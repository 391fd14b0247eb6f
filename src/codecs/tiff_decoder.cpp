// TIFF pictures through libtiff, which is loaded for the first TIFF file (tiff_library.h). The
// orientation and the colour profile come from the picture's metadata, as for other formats.
#include <QImage>
#include <cstring>
#include <memory>
#include <vector>

#include "codecs/colour_conversion.h"
#include "codecs/extra_decoders.h"
#include "codecs/picture_orientation.h"
#include "codecs/tiff_library.h"
#include "gfx/bitmap.h"
#include "platform/optional_library.h"

namespace {

// The TIFF library's functions; null, with the reason, when it cannot be loaded.
struct TiffLibrary {
    const DezTiffFunctions* functions = nullptr;
    std::string error;
};

// Loads the library on the first call and keeps the outcome in a function-local static, which C++
// initialises once even with concurrent callers. A failed load is therefore kept too, with its
// reason, and is not retried for later files.
const TiffLibrary& Library() {
    static const TiffLibrary library = [] {
        TiffLibrary loaded;
        void* opened = OpenOptionalLibrary(
            DEZ_TIFF_LIBRARY, reinterpret_cast<const void*>(&DecodeTiff), loaded.error);
        if (!opened)
            return loaded;
        // A library that opens but lacks this getter symbol is refused with its own reason, so a
        // library of the same name built elsewhere is never called through the table.
        const auto get = reinterpret_cast<DezTiffFunctionsGetter*>(
            OptionalLibrarySymbol(opened, kDezTiffFunctions));
        if (get)
            loaded.functions = get();
        else
            loaded.error = DEZ_TIFF_LIBRARY " is not Dez's TIFF library";
        return loaded;
    }();
    return library;
}

// The deleter carries the function table because closing goes through the loaded library.
// std::unique_ptr calls it only on a non-null file, so the default with a null table is never
// invoked.
struct FileClose {
    const DezTiffFunctions* functions;
    void operator()(void* file) const { functions->close(file); }
};

// A TIFF file opened, with its upright size; no file, with the reason, when it cannot be.
struct OpenedTiff {
    std::unique_ptr<void, FileClose> file{nullptr, FileClose{nullptr}};
    DezTiffHeader header{};
    // The upright size: the header's stored size, with the sides swapped when the orientation
    // turns the picture a quarter. For example, a 37 x 23 file tagged 6 gives 23 x 37. It stays a
    // default, invalid QSize when opening fails.
    QSize full;
    std::string error;
};

// libtiff's allocations are bounded by the largest picture Dez takes, at 8 bytes a pixel.
constexpr std::size_t kMostAllocation = std::size_t(Bitmap::kMaxPixels) * 8;

// Every failure path returns with a null file and a reason in error. Callers test the file, or
// pass the error on, before using the header or full.
OpenedTiff OpenTiff(std::span<const std::uint8_t> bytes, std::int32_t orientation) {
    OpenedTiff opened;
    const TiffLibrary& library = Library();
    if (!library.functions) {
        opened.error = "TIFF pictures cannot be read here (" + library.error + ")";
        return opened;
    }
    // Zeroed so that the reason reads as an empty string if open fails without writing one.
    char error[256] = {};
    opened.file = std::unique_ptr<void, FileClose>(
        library.functions->open(bytes.data(), bytes.size(), kMostAllocation, &opened.header, error,
                                sizeof error),
        FileClose{library.functions});
    if (!opened.file) {
        opened.error = error;
        return opened;
    }
    opened.full = QSize(opened.header.width, opened.header.height);
    if (OrientationSwapsSides(orientation))
        opened.full.transpose();
    return opened;
}

// Layouts other than 16-bit RGBA use the 8-bit formats. The alpha kind picks straight,
// premultiplied or an X format whose fourth channel is ignored.
QImage::Format FormatOf(const DezTiffHeader& header) {
    const bool deep = header.layout == kDezTiffRgba16;
    switch (header.alpha) {
        case kDezTiffStraight:
            return deep ? QImage::Format_RGBA64 : QImage::Format_RGBA8888;
        case kDezTiffPremultiplied:
            return deep ? QImage::Format_RGBA64_Premultiplied
                        : QImage::Format_RGBA8888_Premultiplied;
        default:
            return deep ? QImage::Format_RGBX64 : QImage::Format_RGBX8888;
    }
}

// The decoded picture in sRGB, still as stored; null with the reason on failure.
QImage DecodeOpened(OpenedTiff& opened, const PictureMetadata& meta, std::string& error) {
    const DezTiffHeader& header = opened.header;
    const int width = header.width, height = header.height;
    char reason[256] = {};
    // Decodes the whole picture into the given buffer at the given row stride and copies the
    // library's reason into error when it fails.
    const auto decode = [&](unsigned char* pixels, std::size_t stride) {
        if (Library().functions->decode(opened.file.get(), pixels, stride, reason, sizeof reason))
            return true;
        error = reason;
        return false;
    };
    // CMYK has no QImage format, so the inks go into a packed buffer of 4 bytes a pixel and are
    // converted with the picture's profile. For example, 37 x 23 gives a stride of 148 and 3404
    // bytes.
    if (header.layout == kDezTiffCmyk8) {
        std::vector<std::uint8_t> inks;
        const std::size_t stride = std::size_t(width) * 4;
        inks.resize(stride * std::size_t(height));
        if (!decode(inks.data(), stride))
            return {};
        QImage image = CmykToSrgb(inks.data(), width, height, stride, false, meta.icc_profile);
        if (image.isNull())
            error = "out of memory";
        return image;
    }
    const QImage::Format format = header.layout == kDezTiffGrey8    ? QImage::Format_Grayscale8
                                  : header.layout == kDezTiffGrey16 ? QImage::Format_Grayscale16
                                                                    : FormatOf(header);
    QImage image(width, height, format);
    if (image.isNull()) {
        error = "out of memory";
        return {};
    }
    // The library writes into the QImage's own memory at its bytesPerLine. That stride can exceed
    // width times pixel size, because QImage pads rows to 4 bytes.
    if (!decode(image.bits(), std::size_t(image.bytesPerLine())))
        return {};
    return ConvertToSrgb(std::move(image), meta.icc_profile);
}

}  // namespace

// Input shorter than four bytes matches no start and is not TIFF.
bool LooksLikeTiff(std::span<const std::uint8_t> bytes) {
    // Classic TIFF (42) and BigTIFF (43), in either byte order.
    static constexpr std::uint8_t kStarts[][4] = {
        {'I', 'I', 42, 0}, {'M', 'M', 0, 42}, {'I', 'I', 43, 0}, {'M', 'M', 0, 43}};
    for (const auto& start : kStarts)
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), start, 4) == 0)
            return true;
    return false;
}

// Reads only what opening needs, the header and its size, without decoding pixels. On failure it
// returns the invalid QSize with the reason.
QSize TiffUprightSize(std::span<const std::uint8_t> bytes, const PictureMetadata& meta,
                      std::string& error) {
    OpenedTiff opened = OpenTiff(bytes, meta.orientation);
    error = std::move(opened.error);
    return opened.full;
}

DecodedPicture DecodeTiff(std::span<const std::uint8_t> bytes, const PictureMetadata& meta,
                          const ReductionChooser& choose) {
    DecodedPicture result;
    OpenedTiff opened = OpenTiff(bytes, meta.orientation);
    if (!opened.file) {
        result.error = std::move(opened.error);
        return result;
    }
    result.full = opened.full;
    // The chooser sees the upright size, and only a zero answer is acted on here: it refuses the
    // picture before any pixel memory is allocated.
    if (choose(result.full) == 0) {
        result.error = "beyond the size limit";
        return result;
    }
    QImage image = DecodeOpened(opened, meta, result.error);
    if (image.isNull())
        return result;
    // Resolution is copied only when both axes are known and positive, so a file without it keeps
    // the QImage defaults.
    if (opened.header.dots_per_metre_x > 0 && opened.header.dots_per_metre_y > 0) {
        image.setDotsPerMeterX(opened.header.dots_per_metre_x);
        image.setDotsPerMeterY(opened.header.dots_per_metre_y);
    }
    // Turning comes last, after colour conversion, so conversion works on the stored layout that
    // the header describes.
    result.image = TurnUpright(std::move(image), meta.orientation);
    return result;
}
