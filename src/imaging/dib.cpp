/*
 * Reads, checks and builds packed device-independent bitmaps kept in one byte block: the header,
 * an optional colour table, then the pixel rows. The small helpers read and write little-endian
 * fields and pick field offsets by header form. A 12-byte core header has 16-bit width, height and
 * bit count at 4, 6 and 10; any other header is read with the 40-byte layout at 4, 8 and 14.
 * Create writes a 24-bit header. FromPacked copies a foreign block only when its header size,
 * dimensions, depth, colour table and rows all fit the bytes given. FindDIBBits finds the pixels
 * as header size plus colour-table size.
 */
#include "imaging/dib.h"

#include <cstring>
#include <new>

namespace {

constexpr std::size_t kCoreHeaderSize = 12;

std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
void WriteU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
void WriteU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

bool IsCoreHeader(const std::uint8_t* header) {
    return ReadU32(header) == kCoreHeaderSize;
}

std::int32_t HeaderWidth(const std::uint8_t* h) {
    // Core width and height are unsigned 16-bit values, so they are never negative; an info height
    // is signed and may be negative.
    return IsCoreHeader(h) ? ReadU16(h + 4) : std::int32_t(ReadU32(h + 4));
}
std::int32_t HeaderHeight(const std::uint8_t* h) {
    return IsCoreHeader(h) ? ReadU16(h + 6) : std::int32_t(ReadU32(h + 8));
}
std::uint16_t HeaderBitCount(const std::uint8_t* h) {
    return IsCoreHeader(h) ? ReadU16(h + 10) : ReadU16(h + 14);
}

// Colour-table bytes in 64 bits: a hostile colours-used field cannot wrap the sum.
std::uint64_t ColourTableBytes(const std::uint8_t* header) {
    // Core colour entries take 3 bytes and info entries 4: 16 entries give 48 or 64 bytes.
    return std::uint64_t(DIBNumColors(header)) * (IsCoreHeader(header) ? 3u : 4u);
}

}  // namespace

Dib Dib::Create(std::int32_t width, std::int32_t height) {
    Dib dib;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return dib;
    // Width 2, height 3: StrideFor(2) is 8, so the image is 24 bytes. kMaxBytes is checked
    // separately because kMaxSide squared is about 3.2 GB of pixels, and the side limit alone does
    // not bound it.
    const std::size_t image_size = std::size_t(StrideFor(width)) * std::size_t(height);
    if (image_size > kMaxBytes)
        return dib;
    try {
        // Zero-filling leaves the pixels black and the compression (16) and colours-used (32)
        // fields 0, which IsPixelBuffer and DIBNumColors rely on.
        dib.block_.assign(kHeaderSize + image_size, 0);
    } catch (const std::bad_alloc&) {
        return dib;
    }
    std::uint8_t* h = dib.block_.data();
    WriteU32(h, kHeaderSize);
    WriteU32(h + 4, std::uint32_t(width));
    WriteU32(h + 8, std::uint32_t(height));
    WriteU16(h + 12, 1);
    WriteU16(h + 14, 24);
    WriteU32(h + 20, std::uint32_t(image_size));
    return dib;
}

Dib Dib::FromPacked(std::span<const std::uint8_t> block) {
    Dib dib;
    if (block.size() < kCoreHeaderSize)
        return dib;
    const std::uint32_t header_size = ReadU32(block.data());
    // Only 12 or 40 up to the block size pass. The later reads reach offset 35 for an info header
    // and 11 for a core header, so all of them stay inside the block.
    if (header_size != kCoreHeaderSize && (header_size < kHeaderSize || header_size > block.size()))
        return dib;
    const std::int32_t w = HeaderWidth(block.data());
    const std::int32_t h = HeaderHeight(block.data());
    const std::uint16_t bits = HeaderBitCount(block.data());
    // A negative height (rows top-down) is accepted down to -kMaxSide; zero is refused.
    if (w <= 0 || h == 0 || w > kMaxSide || h > kMaxSide || h < -kMaxSide)
        return dib;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return dib;
    // Rows are padded to 4 bytes: 3 pixels at 8 bits is (24 + 31) / 32 = 1 word, or 4 bytes.
    const std::uint64_t stride = ((std::uint64_t(w) * bits + 31) / 32) * 4;
    const std::uint64_t rows = std::uint64_t(h < 0 ? -std::int64_t(h) : h);
    // The sum is taken in 64 bits so that a large colour table or row count cannot wrap past the
    // block size.
    const std::uint64_t needed =
        std::uint64_t(header_size) + ColourTableBytes(block.data()) + stride * rows;
    if (needed > block.size())
        return dib;
    try {
        // If allocation fails, block_ stays empty and the result is no buffer.
        dib.block_.assign(block.begin(), block.end());
    } catch (const std::bad_alloc&) {
    }
    return dib;
}

bool Dib::IsPixelBuffer() const {
    if (block_.empty())
        return false;
    const std::uint8_t* h = block_.data();
    // Offset 16 is the compression field. A core header fails the first test because its size
    // field is 12.
    return ReadU32(h) == kHeaderSize && HeaderBitCount(h) == 24 && ReadU32(h + 16) == 0 &&
           HeaderHeight(h) > 0;
}

std::int32_t Dib::Width() const {
    return block_.empty() ? 0 : HeaderWidth(block_.data());
}
std::int32_t Dib::Height() const {
    return block_.empty() ? 0 : HeaderHeight(block_.data());
}

std::uint8_t* Dib::Bits() {
    return block_.empty() ? nullptr : const_cast<std::uint8_t*>(FindDIBBits(block_.data()));
}
const std::uint8_t* Dib::Bits() const {
    return block_.empty() ? nullptr : FindDIBBits(block_.data());
}

std::int32_t DIBWidth(const Dib& dib) {
    return dib.Width();
}
std::int32_t DIBHeight(const Dib& dib) {
    return dib.Height();
}

std::uint32_t DIBNumColors(const std::uint8_t* header) {
    if (!IsCoreHeader(header)) {
        // Only info headers carry a colours-used field at offset 32; a non-zero value replaces the
        // depth's default.
        const std::uint32_t used = ReadU32(header + 32);
        if (used != 0)
            return used;
    }
    // Depths of 16, 24 and 32 bits get 0 entries and so no colour table.
    switch (HeaderBitCount(header)) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

std::uint32_t PaletteSize(const std::uint8_t* header) {
    const std::uint64_t bytes = ColourTableBytes(header);
    return bytes > UINT32_MAX ? UINT32_MAX : std::uint32_t(bytes);
}

const std::uint8_t* FindDIBBits(const std::uint8_t* header) {
    // For the 8-bit 40-byte header with no colours used, the pixels start at header + 40 + 1024.
    return header + ReadU32(header) + PaletteSize(header);
}
