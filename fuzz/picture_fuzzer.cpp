// Fuzz target for picture loading: decoding by content (JPEG, CMYK JPEG, PNG, BMP, GIF, TIFF,
// ICO, WebP, HEIC, AVIF, with their orientation and colour profiles) at the file's size and at
// a reduced size, the ".spt" path through the scrambled container, and the conversions every
// decoded picture goes through before it is drawn, and the size read from a picture's header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codecs/image_codec.h"
#include "files/file_key.h"
#include "files/scrambled_container.h"
#include "gfx/dib_conversion.h"

namespace {

// Pictures above this many pixels are only decoded, not converted, to keep runs fast.
constexpr std::int64_t kLargestConverted = std::int64_t(1) << 22;

// The decoded picture's size in its file, or nothing when it is refused.
std::optional<ImageSize> Decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
    const std::unique_ptr<Bitmap> picture = DecodeImageBytes(bytes, options);
    if (!picture)
        return std::nullopt;
    const int w = picture->Width(), h = picture->Height();
    if (w <= 0 || h <= 0 || picture->SourceWidth() < w || picture->SourceHeight() < h)
        std::abort();
    const ImageSize source{picture->SourceWidth(), picture->SourceHeight()};
    if (std::int64_t(w) * h > kLargestConverted)
        return source;
    Dib colour, alpha;
    if (SplitAlphaBitmap(*picture, colour, alpha) && (colour.Width() != w || alpha.Height() != h))
        std::abort();
    BitmapToDIB(*picture, {-1, -1, w / 2 + 1, h / 2 + 1});
    return source;
}

// The size read from the header is the size the decoder reports, when both take the picture.
void CheckSizeRead(std::span<const std::uint8_t> bytes, const std::optional<ImageSize>& decoded) {
    const std::optional<ImageSize> size = ReadImageSize(bytes);
    if (!size)
        return;
    if (size->width <= 0 || size->height <= 0)
        std::abort();
    if (decoded && (decoded->width != size->width || decoded->height != size->height))
        std::abort();
}

void DecodeAtBothSizes(std::span<const std::uint8_t> bytes) {
    Decode(bytes, {});
    CheckSizeRead(bytes, Decode(bytes, {16, 12}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    DecodeAtBothSizes(bytes);
    // A ".spt" picture is unscrambled in memory before it is decoded.
    std::string plain;
    if (UnscrambleBytes({reinterpret_cast<const char*>(data), size}, kDefaultFileKey, plain) ==
        ContainerStatus::kConverted)
        DecodeAtBothSizes({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()});
    return 0;
}
