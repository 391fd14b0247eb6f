// Storage for a packed DIB, placed so that the pixel bytes after the 40-byte header start on a
// 64-byte boundary: the row kernels then read and write whole cache lines, and every row of a
// picture whose stride is a multiple of 64 bytes (1920 pixels wide, say) stays aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

template <class T>
struct PixelBlockAllocator {
    using value_type = T;
    static constexpr std::size_t kLine = 64;
    // The block starts this far into a line-aligned allocation: 24 bytes for the 40-byte header.
    static constexpr std::size_t kLead = kLine - 40 % kLine;

    PixelBlockAllocator() = default;
    template <class U>
    explicit PixelBlockAllocator(const PixelBlockAllocator<U>&) {}

    T* allocate(std::size_t n) {
        auto* base =
            static_cast<std::byte*>(::operator new(n * sizeof(T) + kLead, std::align_val_t(kLine)));
        return reinterpret_cast<T*>(base + kLead);
    }
    void deallocate(T* p, std::size_t) noexcept {
        ::operator delete(reinterpret_cast<std::byte*>(p) - kLead, std::align_val_t(kLine));
    }
    template <class U>
    bool operator==(const PixelBlockAllocator<U>&) const {
        return true;
    }
};

using PixelBlock = std::vector<std::uint8_t, PixelBlockAllocator<std::uint8_t>>;
