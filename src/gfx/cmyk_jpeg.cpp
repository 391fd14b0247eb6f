// CMYK JPEGs through libjpeg, so that their inks reach the colour conversion untouched.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "gfx/bitmap.h"
#include "gfx/colour_conversion.h"
#include "gfx/extra_decoders.h"
#include "gfx/picture_orientation.h"

namespace {

// OnError casts the error manager pointer back to this whole struct, so base must stay the first
// member.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats the message into the buffer, then jumps back to the setjmp in RunDecoder instead of
// returning into libjpeg.
[[noreturn]] void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// libjpeg warnings and trace messages are ignored.
void OnMessage(j_common_ptr, int) {}

// Everything between setjmp and the end lives in the caller's frame or is plain data, so a
// jump out of libjpeg leaves nothing undestroyed. 0 on success, 1 on a libjpeg error, 2 when
// the picture is refused by its size.
int RunDecoder(jpeg_decompress_struct& info, ErrorManager& errors,
               std::span<const std::uint8_t> bytes, bool sideways, const ReductionChooser& choose,
               std::vector<std::uint8_t>& pixels, QSize& full) {
    // This is non-zero only when OnError jumps back here.
    if (setjmp(errors.jump))
        return 1;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Refused as not CMYK, leaving the message empty; DecodeCmykJpeg turns an empty message into
    // its fallback text.
    if (info.num_components != 4)
        return 1;
    const QSize stored(int(info.image_width), int(info.image_height));
    // The chooser sees the upright size: a picture stored as 6000 x 4000 with a sideways
    // orientation is offered as 4000 x 6000.
    full = sideways ? stored.transposed() : stored;
    const int reduction = choose(full);
    if (reduction == 0)
        return 2;
    info.out_color_space = JCS_CMYK;
    info.scale_num = 1;
    // libjpeg scales by 1/reduction, so a reduction of 4 turns 8000 x 6000 into 2000 x 1500.
    info.scale_denom = unsigned(reduction);
    jpeg_calc_output_dimensions(&info);
    if (!Bitmap::SizeAllowed(info.output_width, info.output_height))
        return 2;
    // Each pixel takes four bytes, one per ink, packed without row padding.
    const std::size_t stride = std::size_t(info.output_width) * 4;
    pixels.resize(stride * info.output_height);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return 0;
}

}  // namespace

DecodedPicture DecodeCmykJpeg(std::span<const std::uint8_t> bytes, const PictureMetadata& meta,
                              const ReductionChooser& choose) {
    DecodedPicture result;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    std::vector<std::uint8_t> pixels;
    const int status = RunDecoder(info, errors, bytes, OrientationSwapsSides(meta.orientation),
                                  choose, pixels, result.full);
    // These are read while the decompressor still exists. They are only used when the status is 0.
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    jpeg_destroy_decompress(&info);
    if (status == 1) {
        // The message is filled only when libjpeg itself failed. A refusal in RunDecoder leaves it
        // zero-initialised.
        result.error = errors.message[0] ? errors.message : "not a CMYK JPEG picture";
        return result;
    }
    if (status == 2) {
        result.error = "beyond the size limit";
        return result;
    }
    // The stride matches the tight packing that RunDecoder used.
    QImage image = CmykToSrgb(pixels.data(), width, height, std::size_t(width) * 4,
                              meta.inverted_cmyk, meta.icc_profile);
    if (image.isNull()) {
        result.error = "out of memory";
        return result;
    }
    // The orientation is applied after colour conversion, to the finished sRGB image.
    result.image = TurnUpright(std::move(image), meta.orientation);
    return result;
}
