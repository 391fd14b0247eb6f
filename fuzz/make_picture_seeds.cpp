// Writes the seed corpus of the picture fuzzer: a small picture in every format the decoder
// reads (WebP, HEIC and AVIF included), JPEG and PNG with an EXIF orientation, a CMYK JPEG, the
// same JPEG as a scrambled ".spt", and broken and oversized headers.
#include <QBuffer>
#include <QImage>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <libheif/heif.h>
#include <zlib.h>

#include "codecs/image_codec.h"
#include "files/file_key.h"
#include "files/scrambled_container.h"
#include "gfx/pixel_drawing.h"

namespace {

// Bytes are written unchanged in binary mode. A file that cannot be opened is skipped silently.
void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

// The encoded bytes go into a std::string so the header helpers below can slice and join them.
std::string Encoded(const Bitmap& bitmap, ImageFormat format) {
    std::vector<std::uint8_t> bytes;
    EncodeImage(bitmap, format, {}, bytes);
    return {bytes.begin(), bytes.end()};
}

// Most significant byte first, as PNG stores chunk lengths and CRCs; 26 gives the bytes 0, 0, 0,
// 26.
std::string BigEndian32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// An EXIF block (a little-endian TIFF header and one directory) that says "turned a quarter".
const std::string kExifOrientation6("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                                    "\0\0\0\0",
                                    32);

std::string JpegWithExif(const std::string& jpeg) {
    // The APP1 segment goes right after the two-byte start-of-image marker. Its length counts its
    // own two length bytes plus the block: 32 + 2 = 34, written as 0x00 then 0x22.
    const std::size_t length = kExifOrientation6.size() + 2;
    return jpeg.substr(0, 2) + "\xFF\xE1" + char(length >> 8) + char(length & 0xFF) +
           kExifOrientation6 + jpeg.substr(2);
}

std::string PngWithExif(const std::string& png) {
    // The first six bytes of the block are dropped, since a PNG eXIf chunk holds the TIFF data
    // alone.
    const std::string body = "eXIf" + kExifOrientation6.substr(6);
    // The CRC covers the chunk type and data but not the length. body therefore starts with the
    // four type bytes, and the length written is body.size() - 4 = 26.
    const auto crc = std::uint32_t(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    // After the signature and the header chunk (8 + 25 bytes).
    return png.substr(0, 33) + BigEndian32(std::uint32_t(body.size() - 4)) + body +
           BigEndian32(crc) + png.substr(33);
}

std::string WebpOf(const Bitmap& bitmap) {
    // The pixels go through a QImage because WebP is written by Qt's image writer at quality 60.
    // When Qt has no WebP writer, save fails and seed.webp is written empty.
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, bitmap.PixelAt(x, y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "webp", 60);
    return bytes.toStdString();
}

// Four inks in an 8 x 8 CMYK JPEG, as press files store them.
std::string CmykJpeg() {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // jpeg_mem_dest allocates the output buffer itself. Its bytes are copied out before the
    // compressor is destroyed and the buffer freed.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = info.image_height = 8;
    info.input_components = 4;
    // The colour space is set before jpeg_set_defaults, which picks the JPEG colour space from it.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // Every one of the eight scanlines reuses one 32-byte row (8 pixels × 4 inks), with samples
    // stepping by 8 from 0 to 248.
    std::uint8_t row[32];
    for (int i = 0; i < 32; ++i)
        row[i] = std::uint8_t(i * 8);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// libheif's write callback appends each piece it is given to the std::string passed to
// heif_context_write.
heif_error AppendTo(heif_context*, const void* data, std::size_t size, void* target) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// The bitmap encoded by libheif; empty when this machine has no encoder for the format.
std::string HeifOf(const Bitmap& bitmap, heif_compression_format format) {
    std::string bytes;
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    // The steps stop at the first failure and leave bytes empty. The interleaved plane is added
    // with 8 bits per channel.
    if (heif_context_get_encoder_for_format(context, format, &encoder).code == heif_error_Ok &&
        heif_image_create(bitmap.Width(), bitmap.Height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &image)
                .code == heif_error_Ok &&
        heif_image_add_plane(image, heif_channel_interleaved, bitmap.Width(), bitmap.Height(), 8)
                .code == heif_error_Ok) {
        int stride = 0;
        std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const Argb c = bitmap.PixelAt(x, y);
                // Three bytes per pixel. Each row starts at its stride, which may be wider than 3
                // × width.
                std::uint8_t* p = plane + y * stride + 3 * x;
                p[0] = ArgbRed(c);
                p[1] = ArgbGreen(c);
                p[2] = ArgbBlue(c);
            }
        heif_encoder_set_lossy_quality(encoder, 50);
        heif_writer writer{1, AppendTo};
        // An encode or write failure discards any partial output, so the caller sees an empty
        // string.
        if (heif_context_encode_image(context, image, encoder, nullptr, nullptr).code !=
                heif_error_Ok ||
            heif_context_write(context, &writer, &bytes).code != heif_error_Ok)
            bytes.clear();
    }
    // The image and encoder stay null when their step failed, so only what was created is
    // released.
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    // The bitmap is 24 × 16, with a red left half and a blue right half.
    const auto bitmap = Bitmap::Create(24, 16);
    FillSolidRect(*bitmap, {0, 0, 12, 16}, RGB(200, 30, 30));
    FillSolidRect(*bitmap, {12, 0, 24, 16}, RGB(30, 30, 200));
    const struct {
        const char* name;
        ImageFormat format;
    } formats[] = {{"seed.jpg", ImageFormat::kJpeg}, {"seed.png", ImageFormat::kPng},
                   {"seed.bmp", ImageFormat::kBmp},  {"seed.gif", ImageFormat::kGif},
                   {"seed.tif", ImageFormat::kTiff}, {"seed.ico", ImageFormat::kIco}};
    for (const auto& f : formats)
        Write(folder, f.name, Encoded(*bitmap, f.format));

    // This one JPEG serves turned.jpg, the scrambled .spt and cut.jpg.
    const std::string jpeg = Encoded(*bitmap, ImageFormat::kJpeg);
    Write(folder, "turned.jpg", JpegWithExif(jpeg));
    Write(folder, "turned.png", PngWithExif(Encoded(*bitmap, ImageFormat::kPng)));
    Write(folder, "cmyk.jpg", CmykJpeg());
    Write(folder, "seed.webp", WebpOf(*bitmap));
    for (const auto& [name, format] : {std::pair{"seed.heic", heif_compression_HEVC},
                                       std::pair{"seed.avif", heif_compression_AV1}}) {
        // A format is written only when this machine can encode it. name + 5 skips "seed.", so the
        // first half of the file becomes cut.heic or cut.avif.
        const std::string heif = HeifOf(*bitmap, format);
        if (!heif.empty()) {
            Write(folder, name, heif);
            Write(folder, std::string("cut.") + (name + 5), heif.substr(0, heif.size() / 2));
        }
    }
    std::string scrambled;
    // The .spt is written only when scrambling reports kConverted.
    if (ScrambleBytes(jpeg, kDefaultFileKey, scrambled) == ContainerStatus::kConverted)
        Write(folder, "seed.spt", scrambled);
    // The first half of the JPEG makes a file cut off midway.
    Write(folder, "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    // A PNG header that states 100000 x 100000 pixels and holds none.
    Write(folder, "huge.png",
          std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x02\0\0\0"
                      "\x27\x30\x9c\x9f",
                      33));
    Write(folder, "empty", "");
    return 0;
}
