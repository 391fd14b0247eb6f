// HEIF and AVIF pictures through libheif, which is loaded for the first such file
// (heif_library.h). libheif applies the file's own turn and mirror boxes as it decodes; a file
// without them may still say how it is turned by its EXIF orientation, as pictures converted
// from camera JPEGs do.
#include <QColorSpace>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/colour_conversion.h"
#include "gfx/extra_decoders.h"
#include "gfx/heif_library.h"
#include "gfx/optional_library.h"
#include "gfx/picture_orientation.h"

namespace {

// The HEIF library's functions; all null, with the reason, when it cannot be loaded.
struct HeifLibrary {
    DezHeifLooksLike* looks_like = nullptr;
    DezHeifOpen* open = nullptr;
    DezHeifBlock* icc = nullptr;
    DezHeifBlock* exif = nullptr;
    DezHeifDecode* decode = nullptr;
    DezHeifClose* close = nullptr;
    std::string error;
};

const HeifLibrary& Library() {
    static const HeifLibrary library = [] {
        HeifLibrary loaded;
        void* opened = OpenOptionalLibrary(
            DEZ_HEIF_LIBRARY, reinterpret_cast<const void*>(&DecodeHeif), loaded.error);
        if (!opened)
            return loaded;
        const auto symbol = [&](const char* name) { return OptionalLibrarySymbol(opened, name); };
        loaded.looks_like = reinterpret_cast<DezHeifLooksLike*>(symbol(kDezHeifLooksLike));
        loaded.open = reinterpret_cast<DezHeifOpen*>(symbol(kDezHeifOpen));
        loaded.icc = reinterpret_cast<DezHeifBlock*>(symbol(kDezHeifIcc));
        loaded.exif = reinterpret_cast<DezHeifBlock*>(symbol(kDezHeifExif));
        loaded.decode = reinterpret_cast<DezHeifDecode*>(symbol(kDezHeifDecode));
        loaded.close = reinterpret_cast<DezHeifClose*>(symbol(kDezHeifClose));
        if (!loaded.looks_like || !loaded.open || !loaded.icc || !loaded.exif || !loaded.decode ||
            !loaded.close) {
            loaded = {};
            loaded.error = DEZ_HEIF_LIBRARY " is not Dez's HEIF library";
        }
        return loaded;
    }();
    return library;
}

struct FileClose {
    DezHeifClose* close;
    void operator()(void* file) const { close(file); }
};

// An ICC profile or EXIF block of the file; empty when it has none.
std::vector<std::uint8_t> Block(DezHeifBlock* read, void* file) {
    std::vector<std::uint8_t> block(read(file, nullptr, 0));
    if (!block.empty() && read(file, block.data(), block.size()) != block.size())
        block.clear();
    return block;
}

// A picture described by coded colour primaries: Display P3 (the usual phone picture) is
// converted; BT.709 primaries are sRGB's own; others are left.
QImage ConvertDisplayP3(QImage image) {
    image.setColorSpace(
        QColorSpace(QColorSpace::Primaries::DciP3D65, QColorSpace::TransferFunction::SRgb));
    image.convertToColorSpace(QColorSpace::SRgb);
    image.setColorSpace(QColorSpace());
    return image;
}

// Whether the file holds a turn ('irot') or mirror ('imir') property box: nine bytes, its
// size, its type and one value. Such a file is turned by libheif and its EXIF orientation,
// which tells the same, is not applied again.
bool HasTransformBoxes(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSize[] = {0, 0, 0, 9};
    for (const char* type : {"irot", "imir"}) {
        std::uint8_t box[8] = {};
        std::memcpy(box, kSize, 4);
        std::memcpy(box + 4, type, 4);
        if (std::search(bytes.begin(), bytes.end(), std::begin(box), std::end(box)) != bytes.end())
            return true;
    }
    return false;
}

// The orientation in the picture's EXIF block; such a block starts with the offset of its
// TIFF header.
std::int32_t ExifOrientation(const std::vector<std::uint8_t>& exif) {
    if (exif.size() < 4)
        return 1;
    const std::size_t offset = std::size_t(exif[0]) << 24 | std::size_t(exif[1]) << 16 |
                               std::size_t(exif[2]) << 8 | exif[3];
    if (offset > exif.size() - 4)
        return 1;
    return ExifBlockOrientation(std::span(exif).subspan(4 + offset));
}

// A HEIF file opened, with its upright size; no file, with the reason, when it cannot be.
struct OpenedHeif {
    std::unique_ptr<void, FileClose> file{nullptr, FileClose{nullptr}};
    DezHeifHeader header{};
    std::int32_t orientation = 1;
    QSize full;
    std::string error;
};

OpenedHeif OpenHeif(std::span<const std::uint8_t> bytes) {
    OpenedHeif opened;
    const HeifLibrary& library = Library();
    if (!library.open) {
        opened.error = "HEIF pictures cannot be read here (" + library.error + ")";
        return opened;
    }
    char error[256] = {};
    opened.file =
        std::unique_ptr<void, FileClose>(library.open(bytes.data(), bytes.size(), Bitmap::kMaxSide,
                                                      &opened.header, error, sizeof error),
                                         FileClose{library.close});
    if (!opened.file) {
        opened.error = error;
        return opened;
    }
    opened.orientation =
        HasTransformBoxes(bytes) ? 1 : ExifOrientation(Block(library.exif, opened.file.get()));
    opened.full = QSize(opened.header.width, opened.header.height);
    if (OrientationSwapsSides(opened.orientation))
        opened.full.transpose();
    return opened;
}

}  // namespace

bool LooksLikeHeif(std::span<const std::uint8_t> bytes) {
    // Every HEIF file starts with its file type box: other pictures do not load the library.
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 4, "ftyp", 4) != 0)
        return false;
    const HeifLibrary& library = Library();
    // Without the library such a file is still taken for HEIF, and refused with the reason.
    return !library.looks_like || library.looks_like(bytes.data(), bytes.size());
}

QSize HeifUprightSize(std::span<const std::uint8_t> bytes, std::string& error) {
    OpenedHeif opened = OpenHeif(bytes);
    error = std::move(opened.error);
    return opened.full;
}

DecodedPicture DecodeHeif(std::span<const std::uint8_t> bytes, const ReductionChooser& choose) {
    DecodedPicture result;
    const HeifLibrary& library = Library();
    OpenedHeif opened = OpenHeif(bytes);
    if (!opened.file) {
        result.error = std::move(opened.error);
        return result;
    }
    result.full = opened.full;
    if (choose(result.full) == 0) {
        result.error = "beyond the size limit";
        return result;
    }
    char error[256] = {};
    const std::uint8_t* plane = nullptr;
    int width = 0, height = 0, stride = 0;
    if (!library.decode(opened.file.get(), &plane, &width, &height, &stride, error, sizeof error)) {
        result.error = error;
        return result;
    }
    if (!plane || !Bitmap::SizeAllowed(width, height)) {
        result.error = "no picture in the file";
        return result;
    }
    // The stated size is all a reader of the header sees: a picture coded at another size is
    // damaged.
    if (width != opened.header.width || height != opened.header.height) {
        result.error = "the picture is coded at another size than the file states";
        return result;
    }
    QImage image(width, height,
                 opened.header.alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull()) {
        result.error = "out of memory";
        return result;
    }
    const std::size_t row = std::size_t(width) * (opened.header.alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), plane + std::size_t(stride) * std::size_t(y), row);
    const std::vector<std::uint8_t> icc = Block(library.icc, opened.file.get());
    if (!icc.empty())
        image = ConvertToSrgb(std::move(image), icc);
    else if (opened.header.display_p3)
        image = ConvertDisplayP3(std::move(image));
    result.image = TurnUpright(std::move(image), opened.orientation);
    result.full = result.image.size();
    return result;
}
