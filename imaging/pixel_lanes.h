// Sixteen pixels at a time as three planes of bytes (blue, green, red), for row kernels whose
// work is per pixel rather than per byte. Where the compiler has no vector shuffles,
// DEZ_PIXEL_LANES stays undefined and the kernels run their plain per-pixel loops only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && __has_builtin(__builtin_shufflevector)

#define DEZ_PIXEL_LANES 1

// Pixels per block, and bytes per block.
inline constexpr std::size_t kLanePixels = 16;
inline constexpr std::size_t kLaneBytes = 3 * kLanePixels;

using Lanes16 = std::uint8_t __attribute__((vector_size(16)));

inline Lanes16 LoadLanes(const std::uint8_t* p) {
    Lanes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreLanes(std::uint8_t* p, Lanes16 v) {
    std::memcpy(p, &v, sizeof v);
}

// True when any lane is non-zero.
inline bool AnyLane(Lanes16 v) {
    std::uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Sixteen constant shuffle indices from a constexpr function of the lane.
#define DEZ_SHUFFLE16(a, b, index)                                                            \
    __builtin_shufflevector(a, b, index(0), index(1), index(2), index(3), index(4), index(5), \
                            index(6), index(7), index(8), index(9), index(10), index(11),     \
                            index(12), index(13), index(14), index(15))

struct PixelPlanes {
    Lanes16 b, g, r;
};

// Byte kChannel (0 blue, 1 green, 2 red) of each of the 16 pixels in the 48 bytes v0, v1, v2.
template <int kChannel>
inline Lanes16 GatherPlane(Lanes16 v0, Lanes16 v1, Lanes16 v2) {
    // Lane i reads byte kChannel + 3 i: from v0 and v1 up to byte 31, then from v2.
    constexpr auto from_first = [](int i) {
        const int at = kChannel + 3 * i;
        return at < 32 ? at : 0;
    };
    constexpr auto with_last = [](int i) {
        const int at = kChannel + 3 * i;
        return at < 32 ? i : at - 32 + 16;
    };
    const Lanes16 first = DEZ_SHUFFLE16(v0, v1, from_first);
    return DEZ_SHUFFLE16(first, v2, with_last);
}

template <int kChannel>
inline Lanes16 LoadPlane(const std::uint8_t* p) {
    return GatherPlane<kChannel>(LoadLanes(p), LoadLanes(p + 16), LoadLanes(p + 32));
}

inline PixelPlanes LoadPlanes(const std::uint8_t* p) {
    const Lanes16 v0 = LoadLanes(p), v1 = LoadLanes(p + 16), v2 = LoadLanes(p + 32);
    return {GatherPlane<0>(v0, v1, v2), GatherPlane<1>(v0, v1, v2), GatherPlane<2>(v0, v1, v2)};
}

// Bytes 16 kPart .. 16 kPart + 15 of 16 pixels whose three channels all hold v's lane.
template <int kPart>
inline Lanes16 SpreadPart(Lanes16 v) {
    constexpr auto pixel = [](int i) { return (16 * kPart + i) / 3; };
    return DEZ_SHUFFLE16(v, v, pixel);
}

// The 16 pixels at p become greys: every channel of pixel i takes v[i].
inline void StoreGreys(std::uint8_t* p, Lanes16 v) {
    StoreLanes(p, SpreadPart<0>(v));
    StoreLanes(p + 16, SpreadPart<1>(v));
    StoreLanes(p + 32, SpreadPart<2>(v));
}

#endif
