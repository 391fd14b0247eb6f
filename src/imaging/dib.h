// The one pixel buffer of the system: a packed 24-bit device-independent bitmap.
//
// Layout of the block: a 40-byte info header (width, height > 0 so rows run bottom-up,
// 1 plane, 24 bits, no compression), no colour table, then H rows of
// ((W * 24 + 31) / 32) * 4 bytes, each pixel blue, green, red.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/pixel_block.h"
#include "imaging/types.h"

class Dib {
public:
    // Largest side and largest block accepted; anything larger is "no buffer".
    static constexpr std::int32_t kMaxSide = 32767;
    static constexpr std::size_t kMaxBytes = std::size_t(768) << 20;
    static constexpr std::size_t kHeaderSize = 40;

    Dib() = default;  // no buffer
    Dib(Dib&&) noexcept = default;
    Dib& operator=(Dib&&) noexcept = default;
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    // A zero-filled 24-bit buffer; no buffer for a size of 0, a negative or too large size,
    // or when memory runs out.
    static Dib Create(std::int32_t width, std::int32_t height);
    // A copy of a packed DIB from elsewhere (any header form and depth the readers accept);
    // no buffer when the stated sizes do not fit the bytes.
    static Dib FromPacked(std::span<const std::uint8_t> block);

    static constexpr std::int32_t StrideFor(std::int32_t width) {
        return ((width * 24 + 31) / 32) * 4;
    }

    explicit operator bool() const { return !block_.empty(); }
    std::int32_t Width() const;
    std::int32_t Height() const;
    std::int32_t Stride() const { return StrideFor(Width()); }

    // First pixel byte (after header and colour table).
    std::uint8_t* Bits();
    const std::uint8_t* Bits() const;
    // True for the buffers the system creates: 40-byte header, 24 bits, uncompressed,
    // rows bottom-up. The pixel operations work only on these and leave other buffers alone.
    bool IsPixelBuffer() const;

    // Pixel row y counted from the top of the image (24-bit buffers).
    std::uint8_t* Row(std::int32_t y) { return Bits() + std::size_t(Height() - 1 - y) * Stride(); }
    const std::uint8_t* Row(std::int32_t y) const {
        return Bits() + std::size_t(Height() - 1 - y) * Stride();
    }

    const PixelBlock& Packed() const { return block_; }
    std::uint8_t* Header() { return block_.data(); }
    const std::uint8_t* Header() const { return block_.data(); }

private:
    PixelBlock block_;
};

using HDIB = Dib;

// Readers; they also accept foreign DIBs with other depths and the 12-byte core header.
std::int32_t DIBWidth(const Dib& dib);
std::int32_t DIBHeight(const Dib& dib);
// The header pointers must belong to a buffer that `Dib` accepted. PaletteSize saturates
// instead of wrapping when a colours-used field is absurdly large.
std::uint32_t DIBNumColors(const std::uint8_t* header);
std::uint32_t PaletteSize(const std::uint8_t* header);
const std::uint8_t* FindDIBBits(const std::uint8_t* header);
