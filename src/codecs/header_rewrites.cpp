/*
 * Rewrites two kinds of file header into forms that Qt's readers read correctly. An OS/2 bitmap
 * becomes a Windows bitmap whose palette states its own length. An icon becomes a one-picture icon
 * whose directory entry matches the picture's own header. RewriteHeaderForQt tries the bitmap
 * first and the icon second. Each rewrite returns an empty vector when the bytes are not its kind,
 * so an empty result means the file is used as it is. Small helpers read little- and big-endian
 * fields and append little-endian ones. Callers of the readers must keep at + n within the span.
 */
#include "codecs/header_rewrites.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using Bytes = std::span<const std::uint8_t>;

// Reads from the last byte down, shifting each into the low end. For example, bytes 0x34 0x12 with
// n = 2 give 0x1234.
std::uint32_t Little(Bytes b, std::size_t at, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = n; i-- > 0;)
        v = (v << 8) | b[at + i];
    return v;
}

// Used for the width and height in a PNG IHDR chunk, which are big-endian.
std::uint32_t Big32(Bytes b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Appends the low n bytes of v, lowest first.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// These are the sizes of the BMP file header, the OS/2 core header and the Windows info header.
constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kCoreHeader = 12;
constexpr std::size_t kInfoHeader = 40;

// The core-header size field at offset 14 tells an OS/2 bitmap apart from a Windows one. Here
// width, height and bit count are 2-byte fields, and the pixel offset is at 10.
std::vector<std::uint8_t> WindowsBitmapFromOs2(Bytes b) {
    if (b.size() < kFileHeader + kCoreHeader || b[0] != 'B' || b[1] != 'M' ||
        Little(b, 14, 4) != kCoreHeader)
        return {};
    const std::uint32_t width = Little(b, 18, 2), height = Little(b, 20, 2);
    const std::uint32_t bits = Little(b, 24, 2);
    const std::size_t pixels = Little(b, 10, 4);
    constexpr std::size_t kPalette = kFileHeader + kCoreHeader;
    // Checking pixels against b.size() here keeps the later b.size() - pixels and the palette
    // reads within the input.
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || pixels < kPalette ||
        pixels > b.size())
        return {};
    // The palette is what lies between the header and the pixels, at most a full one.
    const std::size_t colours =
        bits == 24 ? 0 : std::min<std::size_t>(std::size_t(1) << bits, (pixels - kPalette) / 3);
    // A palette bitmap with no room for even one 3-byte entry is refused.
    if (bits != 24 && colours == 0)
        return {};
    // With 8 bits and a pixel offset of 56, the palette holds min(256, 30 / 3) = 10 colours, so
    // the new offset is 14 + 40 + 40 = 94.
    const std::size_t offset = kFileHeader + kInfoHeader + 4 * colours;
    // The new file is the new header and 4-byte palette followed by every byte from the old pixel
    // offset on.
    const std::size_t size = offset + (b.size() - pixels);
    std::vector<std::uint8_t> out;
    out.reserve(size);
    out.insert(out.end(), {'B', 'M'});
    PutLittle(out, std::uint32_t(size), 4);
    PutLittle(out, 0, 4);
    PutLittle(out, std::uint32_t(offset), 4);
    // A header length of 40 marks the Windows info header.
    PutLittle(out, kInfoHeader, 4);
    PutLittle(out, width, 4);
    PutLittle(out, height, 4);
    PutLittle(out, 1, 2);  // planes
    PutLittle(out, bits, 2);
    PutLittle(out, 0, 4);  // no compression
    PutLittle(out, 0, 4);  // image size, implied
    PutLittle(out, 0, 4);  // resolution: none stated
    PutLittle(out, 0, 4);
    // Giving the colours used makes readers take only this many palette entries instead of the
    // full 2^bits.
    PutLittle(out, std::uint32_t(colours), 4);
    PutLittle(out, 0, 4);  // every colour important
    for (std::size_t i = 0; i < colours; ++i) {
        const std::size_t at = kPalette + 3 * i;
        // Each 3-byte entry gains a fourth byte of 0, giving the Windows 4-byte layout; the colour
        // bytes keep their order.
        out.insert(out.end(), {b[at], b[at + 1], b[at + 2], 0});
    }
    // The pixel bytes are copied unchanged.
    out.insert(out.end(), b.begin() + std::ptrdiff_t(pixels), b.end());
    return out;
}

// One picture of an icon, with the size and colour depth its own header states.
struct IconPicture {
    // The entry's offset is kept so that its colour, plane and bit-count bytes can be copied into
    // the rewritten directory.
    std::size_t entry = 0;  // where its directory entry is
    Bytes data;
    std::uint32_t width = 0, height = 0, bits = 0;
};

// An icon directory has a 6-byte header followed by one 16-byte entry per picture.
constexpr std::size_t kIconDirectory = 6;
constexpr std::size_t kIconEntry = 16;

// The picture of the directory entry at `entry`: a PNG file, or a bitmap without its file
// header whose height counts its mask too.
std::optional<IconPicture> IconPictureAt(Bytes b, std::size_t entry) {
    // Bytes 8 to 11 of an entry hold the data length and bytes 12 to 15 its offset. The check
    // compares length with size - offset after bounding offset, so it cannot overflow. Requiring
    // 24 bytes makes the PNG and bitmap fields below readable.
    const std::size_t length = Little(b, entry + 8, 4), offset = Little(b, entry + 12, 4);
    if (offset > b.size() || length > b.size() - offset || length < 24)
        return std::nullopt;
    IconPicture picture{entry, b.subspan(offset, length)};
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // PNG data keeps its IHDR width and height at bytes 16 and 20 and counts as 32 bits deep.
    if (std::memcmp(picture.data.data(), kPng, sizeof kPng) == 0) {
        picture.width = Big32(picture.data, 16);
        picture.height = Big32(picture.data, 20);
        picture.bits = 32;
    } else if (Little(picture.data, 0, 4) >= kInfoHeader) {
        const auto width = std::int32_t(Little(picture.data, 4, 4));
        const auto height = std::int32_t(Little(picture.data, 8, 4));
        if (width <= 0 || height <= 0)
            return std::nullopt;
        picture.width = std::uint32_t(width);
        picture.height = std::uint32_t(height) / 2;
        picture.bits = Little(picture.data, 14, 2);
    }
    // Data that is neither PNG nor a bitmap with a large enough header leaves the width at 0 and
    // is refused, as is a PNG stating a zero side.
    if (picture.width == 0 || picture.height == 0)
        return std::nullopt;
    return picture;
}

// Checks the reserved zero, a type of 1 or 2, a non-zero count, and enough bytes for every entry.
std::vector<std::uint8_t> SingleIcon(Bytes b) {
    if (b.size() < kIconDirectory || Little(b, 0, 2) != 0)
        return {};
    const std::uint32_t type = Little(b, 2, 2), count = Little(b, 4, 2);
    if ((type != 1 && type != 2) || count == 0 ||
        b.size() < kIconDirectory + kIconEntry * std::size_t(count))
        return {};
    std::optional<IconPicture> best;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<IconPicture> picture = IconPictureAt(b, kIconDirectory + kIconEntry * i);
        // Pictures are ranked by area, then by bit count. The area is computed in 64 bits because
        // PNG sides are 32-bit. A 48 x 32 picture (1536) beats a 16 x 16 one (256). The strict >
        // keeps the first of equal ranks.
        const auto rank = [](const IconPicture& p) {
            return std::pair(std::uint64_t(p.width) * p.height, p.bits);
        };
        // Entries whose data is out of range or unreadable are skipped, not fatal.
        if (picture && (!best || rank(*picture) > rank(*best)))
            best = picture;
    }
    if (!best)
        return {};
    // Keeps the reserved and type fields and sets the little-endian count to 1.
    std::vector<std::uint8_t> out(b.begin(), b.begin() + kIconDirectory);
    out[4] = 1;
    out[5] = 0;
    // A side of 256 or more is written 0, as the directory writes 256.
    out.push_back(best->width < 256 ? std::uint8_t(best->width) : 0);
    out.push_back(best->height < 256 ? std::uint8_t(best->height) : 0);
    // Bytes 2 to 7 of the entry are copied unchanged.
    out.insert(out.end(), b.begin() + std::ptrdiff_t(best->entry + 2),
               b.begin() + std::ptrdiff_t(best->entry + 8));  // colours, planes, bit count
    PutLittle(out, std::uint32_t(best->data.size()), 4);
    // The picture is placed right after the single entry, at offset 22.
    PutLittle(out, kIconDirectory + kIconEntry, 4);
    out.insert(out.end(), best->data.begin(), best->data.end());
    return out;
}

}  // namespace

// An OS/2 bitmap starts with BM, while an icon must start with two zero bytes, so at most one
// rewrite can apply.
std::vector<std::uint8_t> RewriteHeaderForQt(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> rewritten = WindowsBitmapFromOs2(bytes);
    if (rewritten.empty())
        rewritten = SingleIcon(bytes);
    return rewritten;
}
