// HEIF and AVIF pictures through libheif. libheif applies the file's own turn and mirror
// boxes as it decodes; a file without them may still say how it is turned by its EXIF
// orientation, as pictures converted from camera JPEGs do.
#include <libheif/heif.h>

#include <QColorSpace>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/colour_conversion.h"
#include "gfx/extra_decoders.h"
#include "gfx/picture_orientation.h"

namespace {

// Deleters for std::unique_ptr, so every libheif object is released on each early return.
struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(const heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
    void operator()(const heif_image* i) const { heif_image_release(i); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};
struct NclxFree {
    void operator()(heif_color_profile_nclx* n) const { heif_nclx_color_profile_free(n); }
};

// Only a raw ICC profile ('prof' or 'rICC') is returned. Empty means none or unreadable, and the
// caller then tries the coded primaries.
std::vector<std::uint8_t> IccProfile(const heif_image_handle* handle) {
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    std::vector<std::uint8_t> icc(heif_image_handle_get_raw_color_profile_size(handle));
    if (icc.empty() || heif_image_handle_get_raw_color_profile(handle, icc.data()).code !=
                           heif_error_Ok)
        return {};
    return icc;
}

// A picture described by coded colour primaries: Display P3 (the usual phone picture) is
// converted; BT.709 primaries are sRGB's own; others are left.
QImage ConvertNclx(QImage image, const heif_image_handle* handle) {
    heif_color_profile_nclx* raw = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &raw).code != heif_error_Ok || !raw)
        return image;
    const std::unique_ptr<heif_color_profile_nclx, NclxFree> nclx(raw);
    // Only SMPTE EG 432-1 primaries, Display P3, are converted; every other set leaves the pixels
    // as decoded.
    if (nclx->color_primaries != heif_color_primaries_SMPTE_EG_432_1)
        return image;
    // The image is tagged as P3 so Qt can convert it. The tag is then cleared, leaving plain sRGB
    // pixels with no colour space attached.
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
    // The nine-byte size is big-endian. The pattern is searched over the whole file's bytes.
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
std::int32_t ExifOrientation(const heif_image_handle* handle) {
    heif_item_id id = 0;
    // Only the first Exif block is read. No block, or a short or unreadable one, gives orientation
    // 1.
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1)
        return 1;
    std::vector<std::uint8_t> exif(heif_image_handle_get_metadata_size(handle, id));
    if (exif.size() < 4 || heif_image_handle_get_metadata(handle, id, exif.data()).code !=
                               heif_error_Ok)
        return 1;
    // The first four bytes are a big-endian offset. An offset of 0 puts the TIFF header at index
    // 4.
    const std::size_t offset = std::size_t(exif[0]) << 24 | std::size_t(exif[1]) << 16 |
                               std::size_t(exif[2]) << 8 | exif[3];
    // The size is at least 4 here, so the subtraction cannot wrap. With 10 bytes an offset up to 6
    // passes, and 6 leaves an empty span.
    if (offset > exif.size() - 4)
        return 1;
    return ExifBlockOrientation(std::span(exif).subspan(4 + offset));
}

}  // namespace

// libheif judges from the first 12 bytes. A file it recognises but cannot decode still counts as
// HEIF.
bool LooksLikeHeif(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12)
        return false;
    const heif_filetype_result type = heif_check_filetype(bytes.data(), 12);
    return type == heif_filetype_yes_supported || type == heif_filetype_yes_unsupported;
}

DecodedPicture DecodeHeif(std::span<const std::uint8_t> bytes, const ReductionChooser& choose) {
    DecodedPicture result;
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context) {
        result.error = "out of memory";
        return result;
    }
    // libheif's size limit is set to Bitmap::kMaxSide before the file is read.
    heif_context_set_maximum_image_size_limit(context.get(), Bitmap::kMaxSide);
    // Nothing is copied, so bytes must outlive the context, which is freed on return.
    heif_error error =
        heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(),
                                                   nullptr);
    heif_image_handle* raw_handle = nullptr;
    if (error.code == heif_error_Ok)
        error = heif_context_get_primary_image_handle(context.get(), &raw_handle);
    if (error.code != heif_error_Ok) {
        result.error = error.message;
        return result;
    }
    const std::unique_ptr<const heif_image_handle, HandleRelease> handle(raw_handle);
    // A file with turn or mirror boxes is turned by libheif alone, so its EXIF orientation is
    // treated as 1.
    const std::int32_t orientation =
        HasTransformBoxes(bytes) ? 1 : ExifOrientation(handle.get());
    result.full = QSize(heif_image_handle_get_width(handle.get()),
                        heif_image_handle_get_height(handle.get()));
    // For an orientation that swaps sides, a picture stored as 4000 × 3000 is offered to the
    // chooser as 3000 × 4000.
    if (OrientationSwapsSides(orientation))
        result.full.transpose();
    // A zero from the chooser refuses the picture before any pixels are decoded.
    if (choose(result.full) == 0) {
        result.error = "beyond the size limit";
        return result;
    }
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    const std::unique_ptr<heif_decoding_options, OptionsFree> options(
        heif_decoding_options_alloc());
    // HDR is reduced to 8 bits, so the plane holds one byte per channel, as the row copy below
    // needs.
    options->convert_hdr_to_8bit = 1;
    heif_image* raw_image = nullptr;
    error = heif_decode_image(handle.get(), &raw_image, heif_colorspace_RGB,
                              alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                              options.get());
    if (error.code != heif_error_Ok || !raw_image) {
        result.error = error.message;
        return result;
    }
    const std::unique_ptr<const heif_image, ImageRelease> decoded(raw_image);
    int stride = 0;
    const std::uint8_t* plane =
        heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    // Width and height are taken from the decoded plane, not from the handle.
    const int width = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    if (!plane || !Bitmap::SizeAllowed(width, height)) {
        result.error = "no picture in the file";
        return result;
    }
    QImage image(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull()) {
        result.error = "out of memory";
        return result;
    }
    // The copy goes row by row because libheif's stride may be wider than the pixels. A row of 100
    // RGB pixels copies 300 bytes.
    const std::size_t row = std::size_t(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), plane + std::size_t(stride) * std::size_t(y), row);
    const std::vector<std::uint8_t> icc = IccProfile(handle.get());
    // An ICC profile takes precedence; coded primaries are used only when there is none.
    image = icc.empty() ? ConvertNclx(std::move(image), handle.get())
                        : ConvertToSrgb(std::move(image), icc);
    result.image = TurnUpright(std::move(image), orientation);
    // full is reset to the upright picture's size after turning.
    result.full = result.image.size();
    return result;
}
