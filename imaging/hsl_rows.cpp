#include "imaging/hsl_rows.h"

#include <cstring>

#include "imaging/hsl.h"
#include "imaging/hsl_avx512.h"
#include "imaging/kernel_tier.h"

#if defined(__GNUC__) && !defined(__clang__)

// The helpers take and return 32-byte vectors, whose calling convention differs with and
// without AVX; they are always inlined into the kernel (whichever target it is built for), so
// no such call is ever made, and the warning about that convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#define DEZ_LANES_HELPER inline __attribute__((always_inline))
// Eight double lanes fill one AVX-512 register or two AVX2 ones.
#if defined(__x86_64__) && defined(__ELF__)
#define DEZ_LANES_KERNEL __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define DEZ_LANES_KERNEL
#endif

namespace {

// Eight pixels at a time in double lanes. Every branch of the per-pixel conversion becomes a
// select between values computed with the same operations in the same order, so each lane
// gets exactly the result of RGBToHSL, the scaling and HSLToRGB. Where the branches differ
// only in their operands (the hue's and the saturation's quotients), the operands are selected
// first and divided once.
constexpr int kLanes = 8;
using Doubles = double __attribute__((vector_size(8 * kLanes)));
using Longs = std::int64_t __attribute__((vector_size(8 * kLanes)));
using Ints = std::int32_t __attribute__((vector_size(4 * kLanes)));
using Bytes = std::uint8_t __attribute__((vector_size(4 * kLanes)));

// The eight pixels (24 bytes) at p as 0x00RRGGBB.
DEZ_LANES_HELPER Ints LoadPixels(const std::uint8_t* p) {
    Bytes bytes{};
    std::memcpy(&bytes, p, 3 * kLanes);
    constexpr int z = 31;  // a byte that stays zero
    const Bytes spread =
        __builtin_shufflevector(bytes, bytes, 0, 1, 2, z, 3, 4, 5, z, 6, 7, 8, z, 9, 10, 11, z, 12,
                                13, 14, z, 15, 16, 17, z, 18, 19, 20, z, 21, 22, 23, z);
    return Ints(spread);
}

DEZ_LANES_HELPER void StorePixels(std::uint8_t* p, Ints pixels) {
    const Bytes bytes = Bytes(pixels);
    const Bytes packed =
        __builtin_shufflevector(bytes, bytes, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18,
                                20, 21, 22, 24, 25, 26, 28, 29, 30, 0, 0, 0, 0, 0, 0, 0, 0);
    std::memcpy(p, &packed, 3 * kLanes);
}

DEZ_LANES_HELPER bool AnyLane(Ints v) {
    std::uint64_t words[sizeof v / 8];
    std::memcpy(words, &v, sizeof v);
    std::uint64_t any = 0;
    for (std::uint64_t w : words)
        any |= w;
    return any != 0;
}

DEZ_LANES_HELPER Doubles Scaled(Ints channel) {
    return __builtin_convertvector(channel, Doubles) * (1.0 / 255.0);
}

DEZ_LANES_HELPER Doubles Splat(double v) {
    return Doubles{} + v;
}

DEZ_LANES_HELPER Doubles HueToRgbLanes(Doubles m1, Doubles m2, Doubles h) {
    h = h < 0 ? h + 1 : h;
    h = h > 1 ? h - 1 : h;
    // The rising and the falling ramp differ only in their operand: select it, compute once.
    const Longs rises = 6 * h < 1;
    const Doubles ramp = m1 + (m2 - m1) * (rises ? h : 2.0 / 3.0 - h) * 6;
    return rises ? ramp : 2 * h < 1 ? m2 : 3 * h < 2 ? ramp : m1;
}

// value * 255 truncated and clamped to 0 .. 255 (NaN gives 0).
DEZ_LANES_HELPER Ints ToChannelLanes(Doubles v) {
    const Doubles scaled = v * 255.0;
    const Doubles limited = scaled >= 255.0 ? Splat(255.0) : scaled > 0.0 ? scaled : Splat(0.0);
    return __builtin_convertvector(limited, Ints);
}

DEZ_LANES_KERNEL void HueSaturationBlocks(std::uint8_t* p, std::size_t blocks, std::int32_t fh,
                                          std::int32_t fs) {
    for (std::size_t q = 0; q < blocks; ++q, p += 3 * kLanes) {
        const Ints pixels = LoadPixels(p);
        const Doubles b = Scaled(pixels & 255), g = Scaled(pixels >> 8 & 255),
                      r = Scaled(pixels >> 16);
        const Doubles mx0 = r > g ? r : g;
        const Doubles max = mx0 > b ? mx0 : b;
        const Doubles mn0 = r < g ? r : g;
        const Doubles min = mn0 < b ? mn0 : b;
        const Doubles l = (max + min) / 2;
        const Doubles d = max - min;
        Doubles s = d / (l < 0.5 ? max + min : 2 - max - min);
        const Doubles quotient = (r == max ? g - b : g != max ? r - g : b - r) / d;
        Doubles h = r == max ? quotient : g != max ? 4 + quotient : 2 + quotient;
        h = h / 6;
        h = h < 0 ? h + 1 : h;
        s = max == min ? Splat(0.0) : s;
        h = max == min ? Splat(0.0) : h;
        if (fh != 128)
            h = double(fh) * h * 0.0078125;
        if (fs != 128)
            s = double(fs) * s * 0.0078125;
        const Doubles m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
        const Doubles m1 = 2 * l - m2;
        Ints out = ToChannelLanes(HueToRgbLanes(m1, m2, h - 1.0 / 3.0)) |
                   ToChannelLanes(HueToRgbLanes(m1, m2, h)) << 8 |
                   ToChannelLanes(HueToRgbLanes(m1, m2, h + 1.0 / 3.0)) << 16;
        // Saturation 0 gives the lightness grey; most blocks have no such pixel.
        const Ints no_saturation = __builtin_convertvector(s == 0, Ints);
        if (AnyLane(no_saturation))
            out = no_saturation ? ToChannelLanes(l) * 0x010101 : out;
        StorePixels(p, out);
    }
}

}  // namespace

void HueSaturationRow(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs) {
    const std::size_t done =
        ActiveKernelTier() == KernelTier::kAvx512 ? HueSaturationAvx512(p, width, fh, fs) : 0;
    p += 3 * done;
    width -= done;
    HueSaturationBlocks(p, width / kLanes, fh, fs);
    HueSaturationPixels(p + 3 * kLanes * (width / kLanes), width % kLanes, fh, fs);
}

#else

void HueSaturationRow(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs) {
    HueSaturationPixels(p, width, fh, fs);
}

#endif

void HueSaturationPixels(std::uint8_t* p, std::size_t width, std::int32_t fh, std::int32_t fs) {
    for (std::size_t x = 0; x < width; ++x, p += 3) {
        double h, s, l;
        RGBToHSL(RGB(p[2], p[1], p[0]), h, s, l);
        if (fh != 128)
            h = fh * h * 0.0078125;
        if (fs != 128)
            s = fs * s * 0.0078125;
        const COLORREF c = HSLToRGB(h, l, s);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }
}
