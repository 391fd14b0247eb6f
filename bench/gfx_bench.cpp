// The platform layer: reduced-size JPEG decoding against a full decode of a 24-megapixel
// photo, the face search on the reduced picture, and the canvas read-back and paint-back that every combining item pays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "codecs/image_codec.h"
#include "faces/face_detection.h"
#include "gfx/dib_conversion.h"
#include "gfx/graphics.h"
#include "gfx/pixel_drawing.h"
#include "imaging/rand15.h"

namespace {

// A 6000 x 4000 picture with smooth shapes and a light grain, so that the file has about the
// size of a camera's 24-megapixel JPEG (the codec writes quality 100).
const std::vector<std::uint8_t>& PhotoJpeg() {
    static const std::vector<std::uint8_t> jpeg = [] {
        auto photo = Bitmap::Create(6000, 4000);
        {
            Graphics g(*photo);
            g.SetAntiAlias(true);
            g.FillRectangle(
                Brush::LinearGradient(RectF{0, 0, 6000, 4000}, 0xFF3060A0, 0xFFE0C080, 2),
                RectF{0, 0, 6000, 4000});
            for (int i = 0; i < 40; ++i)
                g.FillEllipse(Brush::Solid(MakeArgb(160, std::uint8_t(i * 6), 120,
                                                    std::uint8_t(250 - i * 6))),
                              RectF{float(i * 140), float((i * 97) % 3000), 900, 700});
        }
        Rand15 noise;
        const auto grain = [&](std::uint8_t c) {
            return std::uint8_t(std::clamp(int(c) + noise.Next() % 9 - 4, 0, 255));
        };
        for (int y = 0; y < 4000; ++y)
            for (int x = y % 2; x < 6000; x += 2) {
                const Argb p = photo->PixelAt(x, y);
                FillSolidRect(*photo, RECT{x, y, x + 1, y + 1},
                              RGB(grain(ArgbRed(p)), grain(ArgbGreen(p)), grain(ArgbBlue(p))));
            }
        std::vector<std::uint8_t> bytes;
        EncodeImage(*photo, ImageFormat::kJpeg, {}, bytes);
        return bytes;
    }();
    return jpeg;
}

void BM_JpegFullDecode(benchmark::State& state) {
    const auto& jpeg = PhotoJpeg();
    for (auto _ : state) {
        auto bitmap = DecodeImageBytes(jpeg);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["MB"] = double(jpeg.size()) / 1e6;
}
BENCHMARK(BM_JpegFullDecode)->Unit(benchmark::kMillisecond);

// Shown in a 300 x 300 placeholder: decoded at 1/8 (750 x 500).
void BM_JpegDecodeFor300Pixels(benchmark::State& state) {
    const auto& jpeg = PhotoJpeg();
    for (auto _ : state) {
        auto bitmap = DecodeImageBytes(jpeg, {300, 300});
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(BM_JpegDecodeFor300Pixels)->Unit(benchmark::kMillisecond);

// Decoding for 300 pixels and scaling to the placeholder, the whole cost of showing it.
void BM_JpegDecodeAndScaleTo300(benchmark::State& state) {
    const auto& jpeg = PhotoJpeg();
    for (auto _ : state) {
        auto bitmap = DecodeImageBytes(jpeg, {300, 300});
        Dib dib = RenderPictureDIB(*bitmap, 450, 300);
        benchmark::DoNotOptimize(dib);
    }
}
BENCHMARK(BM_JpegDecodeAndScaleTo300)->Unit(benchmark::kMillisecond);

// The face search that face-aware placement adds to the decode for a 300 x 300 placeholder;
// compare with BM_JpegDecodeFor300Pixels.
void BM_FindFacesFor300Pixels(benchmark::State& state) {
    if (!FaceDetectionBuiltIn()) {
        state.SkipWithError("this build has no face detection");
        return;
    }
    const auto bitmap = DecodeImageBytes(PhotoJpeg(), {300, 300});
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFaces(*bitmap));
}
BENCHMARK(BM_FindFacesFor300Pixels)->Unit(benchmark::kMillisecond);

// One item of 300 x 200 on a 1280 x 800 canvas: reading back only its rectangle against
// converting the whole canvas, and painting the result back.
void BM_CanvasReadBack(benchmark::State& state) {
    auto canvas = Bitmap::Create(1280, 800);
    const bool whole = state.range(0) != 0;
    for (auto _ : state) {
        Dib dib = whole ? BitmapToDIB(*canvas) : BitmapToDIB(*canvas, RECT{400, 300, 700, 500});
        benchmark::DoNotOptimize(dib);
    }
}
BENCHMARK(BM_CanvasReadBack)->Arg(0)->Arg(1)->ArgName("whole");

void BM_PaintDIBUnscaled(benchmark::State& state) {
    auto canvas = Bitmap::Create(1280, 800);
    const Dib dib = Dib::Create(300, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PaintDIB(*canvas, RECT{400, 300, 700, 500}, dib, RECT{0, 0, 300, 200}, true));
}
BENCHMARK(BM_PaintDIBUnscaled);

}  // namespace
