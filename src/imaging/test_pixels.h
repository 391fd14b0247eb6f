// Helpers for the pixel tests: small buffers from pixel lists, pixel access, random buffers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <hwy/targets.h>

#include "imaging/dib.h"
#include "imaging/pixel_path.h"

struct Px {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Px&, const Px&) = default;
};

inline Px GetPx(const Dib& dib, int x, int y) {
    const std::uint8_t* p = dib.Row(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

inline void SetPx(Dib& dib, int x, int y, Px c) {
    std::uint8_t* p = dib.Row(y) + 3 * x;
    p[0] = std::uint8_t(c.b);
    p[1] = std::uint8_t(c.g);
    p[2] = std::uint8_t(c.r);
}

// A width x height buffer from pixels listed row by row from the top.
inline Dib MakeDib(int width, int height, std::initializer_list<Px> pixels) {
    Dib dib = Dib::Create(width, height);
    int i = 0;
    for (const Px& c : pixels) {
        SetPx(dib, i % width, i / width, c);
        ++i;
    }
    return dib;
}

inline Dib OnePixel(Px c) {
    return MakeDib(1, 1, {c});
}

// Random pixel bytes (padding stays zero) from a fixed seed.
inline Dib RandomDib(int width, int height, unsigned seed) {
    Dib dib = Dib::Create(width, height);
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x)
            dib.Row(y)[x] = std::uint8_t(byte(engine));
    return dib;
}

inline Dib Clone(const Dib& dib) {
    return Dib::FromPacked(dib.Packed());
}

inline std::vector<std::uint8_t> PixelBytes(const Dib& dib) {
    return {dib.Packed().begin(), dib.Packed().end()};
}

// Runs `check` with the kernels' reference path, then once for each vector target that the
// library was built for and this processor has; the fastest path is restored afterwards.
template <class Check>
void ForEachPixelPath(Check check) {
    struct Restore {
        ~Restore() {
            hwy::SetSupportedTargetsForTest(0);
            SetPixelPath(PixelPath::kFastest);
        }
    } restore;
    SetPixelPath(PixelPath::kReference);
    {
        SCOPED_TRACE("reference path");
        check();
    }
    SetPixelPath(PixelPath::kFastest);
    for (const auto target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        SCOPED_TRACE(std::string("target ") + hwy::TargetName(target));
        check();
    }
}
