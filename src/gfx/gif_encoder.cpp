// GIF through giflib, with the palette chosen and the pixels dithered by libimagequant.
#include "gfx/gif_encoder.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <memory>

namespace {

// Turns a C library's free function into a unique_ptr deleter, so each handle below is released on
// every early return.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using LiqAttr = std::unique_ptr<liq_attr, Deleter<liq_attr, liq_attr_destroy>>;
using LiqImage = std::unique_ptr<liq_image, Deleter<liq_image, liq_image_destroy>>;
using LiqResult = std::unique_ptr<liq_result, Deleter<liq_result, liq_result_destroy>>;
using ColorMap = std::unique_ptr<ColorMapObject, Deleter<ColorMapObject, GifFreeMapObject>>;

// giflib's output callback: appends each chunk to the byte vector given to EGifOpen as user data
// and reports the whole length as written.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// GIF colour tables hold a power of two entries, at least 2; e.g. a palette of 5 colours needs 8,
// and 1 colour needs 2.
int PowerOfTwoAtLeast(int n) {
    int size = 2;
    while (size < n)
        size *= 2;
    return size;
}

// Writes the indexed picture; the transparent index is -1 when there is none.
bool WriteGif(const std::vector<std::uint8_t>& indices, int width, int height,
              const liq_palette& palette, int transparent, std::vector<std::uint8_t>& out,
              QString* error) {
    const int colours = PowerOfTwoAtLeast(int(palette.count));
    ColorMap map(GifMakeMapObject(colours, nullptr));
    if (!map) {
        *error = "out of memory";
        return false;
    }
    // Slots past the palette's count are padded with black; the pixel indices, all taken from the
    // palette or remapped within it, never refer to them.
    for (int i = 0; i < colours; ++i) {
        const liq_color c = i < int(palette.count) ? palette.entries[i] : liq_color{0, 0, 0, 0};
        map->Colors[i] = GifColorType{c.r, c.g, c.b};
    }
    int status = 0;
    // AppendBytes reaches out through UserData, so out must outlive gif.
    GifFileType* gif = EGifOpen(&out, AppendBytes, &status);
    if (!gif) {
        *error = QString("cannot start GIF: %1").arg(GifErrorString(status));
        return false;
    }
    // Colour resolution 8, background index 0, and the global colour map; the image descriptor
    // below passes no map of its own, so this one serves the picture.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map.get()) == GIF_OK;
    if (ok && transparent >= 0) {
        // The graphics control extension must precede the image descriptor to apply to it; it
        // carries only the transparent index, with no delay and unspecified disposal.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, transparent};
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    // Rows go top to bottom, not interlaced, and writing stops at the first failure.
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType*>(&indices[std::size_t(y) * width]), width) ==
             GIF_OK;
    // Read before EGifCloseFile frees gif; a write error takes precedence over the close status in
    // the message.
    const int write_error = gif->Error;
    // The file is closed even after a failed write, so gif is always freed; a failed close also
    // fails the result.
    if (EGifCloseFile(gif, &status) != GIF_OK)
        ok = false;
    if (!ok)
        *error =
            QString("cannot write GIF: %1").arg(GifErrorString(write_error ? write_error : status));
    return ok;
}

}  // namespace

bool EncodeGif(const QImage& image, std::vector<std::uint8_t>& out, QString* error) {
    // The conversion fixes the byte order at R, G, B, A per pixel, which libimagequant's RGBA rows
    // expect.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    // GIF stores width and height in 16-bit fields, so 65535 is the largest side.
    if (rgba.isNull() || rgba.width() > 65535 || rgba.height() > 65535) {
        *error = "picture cannot be written as GIF";
        return false;
    }
    const int width = rgba.width(), height = rgba.height();
    LiqAttr attr(liq_attr_create());
    if (!attr) {
        *error = "out of memory";
        return false;
    }
    // The library only reads the rows.
    std::vector<void*> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = const_cast<uchar*>(rgba.constScanLine(y));
    // The image keeps pointers into rgba's rows, so rgba and rows must outlive input and the
    // remapping below.
    LiqImage input(liq_image_create_rgba_rows(attr.get(), rows.data(), width, height, 0));
    liq_result* raw_result = nullptr;
    if (!input || liq_image_quantize(input.get(), attr.get(), &raw_result) != LIQ_OK) {
        *error = "cannot choose a GIF palette";
        return false;
    }
    LiqResult result(raw_result);
    // Set on the result before remapping, since dithering happens when the picture is written out
    // as indices.
    liq_set_dithering_level(result.get(), 1.0f);
    std::vector<std::uint8_t> indices(std::size_t(width) * std::size_t(height));
    if (liq_write_remapped_image(result.get(), input.get(), indices.data(), indices.size()) !=
        LIQ_OK) {
        *error = "cannot map the picture to its GIF palette";
        return false;
    }
    const liq_palette* palette = liq_get_palette(result.get());
    // One palette entry stands for every mostly transparent pixel.
    int transparent = -1;
    // Each index maps to itself, except that every entry with alpha below 128 maps to the first
    // such entry; e.g. with entries 3 and 7 both below half, pixels of 7 become 3, and entry 7
    // goes unused.
    std::vector<std::uint8_t> remap(palette->count);
    for (unsigned i = 0; i < palette->count; ++i) {
        remap[i] = std::uint8_t(i);
        if (palette->entries[i].a < 128) {
            if (transparent < 0)
                transparent = int(i);
            remap[i] = std::uint8_t(transparent);
        }
    }
    if (transparent >= 0)
        for (std::uint8_t& index : indices)
            index = remap[index];
    // Cleared only here, so a later failure in WriteGif can leave partial bytes in out.
    out.clear();
    return WriteGif(indices, width, height, *palette, transparent, out, error);
}
