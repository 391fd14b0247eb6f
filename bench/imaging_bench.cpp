// Every pixel operation on a 1920 x 1080 buffer beside a memcpy of the same pixel bytes.
// Each iteration starts from the same random picture (restored outside the timing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "imaging/adjustments.h"
#include "imaging/compositing.h"
#include "imaging/dib_copy.h"
#include "imaging/filters.h"
#include "imaging/hsl.h"
#include "imaging/keying.h"

namespace {

// Both benchmark files use this size, and every buffer here is created at it, so one byte count
// fits them all.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Each row gets kWidth * 3 bytes, each the low byte of one mt19937 draw, so a given seed gives the
// same picture on every run. Any bytes a row holds past kWidth * 3 stay as Create left them.
Dib RandomPicture(unsigned seed) {
    Dib dib = Dib::Create(kWidth, kHeight);
    std::mt19937 engine(seed);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth * 3; ++x)
            dib.Row(y)[x] = std::uint8_t(engine());
    return dib;
}

// Function-local statics are built on the first call and shared after it. The seeds 1, 2 and 3
// keep the source, the second operand and the mask different pictures.
const Dib& Source() {
    static const Dib dib = RandomPicture(1);
    return dib;
}
const Dib& Other() {
    static const Dib dib = RandomPicture(2);
    return dib;
}
const Dib& Mask() {
    static const Dib dib = RandomPicture(3);
    return dib;
}

// A placeholder mask as templates have them: white inside an ellipse, black outside.
const Dib& EllipseMask() {
    // The ellipse is centred at (960, 540) with semi-axes 0.45 * 1920 = 864 and 0.45 * 1080 = 486.
    // Along the middle row, columns 96 to 1824 come out white.
    static const Dib dib = [] {
        Dib mask = Dib::Create(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const double dx = (x - kWidth / 2) / (0.45 * kWidth);
                const double dy = (y - kHeight / 2) / (0.45 * kHeight);
                // All three bytes of a pixel get the same value, so reading any one channel of
                // this mask is enough.
                std::fill_n(mask.Row(y) + 3 * x, 3, dx * dx + dy * dy <= 1.0 ? 255 : 0);
            }
        return mask;
    }();
    return dib;
}

// A photo on a blue screen: the subject (no blue excess) inside an ellipse, the screen around it.
const Dib& ScreenPhoto() {
    // Inside the ellipse, byte 0 is lowered to at most byte 2, so no subject pixel has a blue
    // excess. Outside it, every pixel becomes the fixed screen colour 255, 40, 30.
    static const Dib dib = [] {
        Dib photo = RandomPicture(4);
        const Dib& inside = EllipseMask();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                std::uint8_t* p = photo.Row(y) + 3 * x;
                // Only the first byte of the mask pixel is tested, since EllipseMask writes all
                // three alike.
                if (inside.Row(y)[3 * x] != 0) {
                    p[0] = std::min(p[0], p[2]);
                } else {
                    p[0] = 255;
                    p[1] = 40;
                    p[2] = 30;
                }
            }
        return photo;
    }();
    return dib;
}

// Stride times height counts any row padding, so one memcpy restores the whole buffer, and every
// benchmark reports the same byte count.
std::size_t PixelBytes() {
    return std::size_t(Source().Stride()) * kHeight;
}

// This is the baseline: a plain copy of the same bytes. ClobberMemory stops the compiler from
// dropping the copy as unused.
void BM_Memcpy(benchmark::State& state) {
    Dib work = Dib::Create(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(work.Bits(), Source().Bits(), PixelBytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(PixelBytes()));
}
BENCHMARK(BM_Memcpy);

// Runs `op` on a fresh copy of `source` (the random picture unless given) in each iteration.
void RunInPlace(benchmark::State& state, const std::function<void(Dib&)>& op,
                const Dib& source = Source()) {
    // The work buffer is allocated once, outside the loop, so allocation is never timed.
    Dib work = Dib::Create(kWidth, kHeight);
    for (auto _ : state) {
        // The restore runs with timing paused, so each operation starts from the same input and
        // only `op` is measured.
        state.PauseTiming();
        std::memcpy(work.Bits(), source.Bits(), PixelBytes());
        state.ResumeTiming();
        op(work);
        benchmark::ClobberMemory();
    }
    // Bytes are counted per iteration whatever `op` touches, so the rates compare directly with
    // BM_Memcpy.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(PixelBytes()));
}

// The arguments become the body of a lambda that captures nothing, with `d` as the work copy. Only
// statics such as Other() and Mask() can be used, and the source is always Source().
#define DEZ_BENCH_IN_PLACE(name, ...)                   \
    void BM_##name(benchmark::State& state) {           \
        RunInPlace(state, [](Dib& d) { __VA_ARGS__; }); \
    }                                                   \
    BENCHMARK(BM_##name)

// Single-pass integer operations.
DEZ_BENCH_IN_PLACE(InvertColours, InvertColours(d));
DEZ_BENCH_IN_PLACE(RedChannel, RedChannel(d));
DEZ_BENCH_IN_PLACE(AdjustBrightness, AdjustBrightness(d, 150));
DEZ_BENCH_IN_PLACE(AdjustContrast, AdjustContrast(d, 150));
DEZ_BENCH_IN_PLACE(AdjustRGB, AdjustRGB(d, 110, 90, 120));
DEZ_BENCH_IN_PLACE(MirrorTopBottom, MirrorTopBottom(d));
DEZ_BENCH_IN_PLACE(MirrorLeftRight, MirrorLeftRight(d));
DEZ_BENCH_IN_PLACE(Mosaic4, Mosaic(d, 4));
DEZ_BENCH_IN_PLACE(ReplaceColourDIB, ReplaceColourDIB(d, Other(), RGB(255, 255, 255)));
DEZ_BENCH_IN_PLACE(AddDIB, AddDIB(d, Other()));
DEZ_BENCH_IN_PLACE(ToGrey, ToGrey(d));
// Float blends.
DEZ_BENCH_IN_PLACE(BlendDIB, BlendDIB(d, Other(), 0.3f));
DEZ_BENCH_IN_PLACE(BlendDIBMasked, BlendDIB(d, Other(), 0.3f, &Mask()));
DEZ_BENCH_IN_PLACE(MaskBlendDIB, MaskBlendDIB(d, Other(), Mask(), false));
DEZ_BENCH_IN_PLACE(MaskBlendDIBEllipse, MaskBlendDIB(d, Other(), EllipseMask(), false));
DEZ_BENCH_IN_PLACE(BlendBorderDIB, BlendBorderDIB(d, Other(), true));
DEZ_BENCH_IN_PLACE(FramePixelsMasked, FramePixels(d, Other(), &Mask(), 0));
DEZ_BENCH_IN_PLACE(KeyOutBackground, KeyOutBackground(d, Other(), 0.5f, kKeyBlue));
// This one is written out because the macro cannot pass a source other than Source().
void BM_KeyOutScreenPhoto(benchmark::State& state) {
    RunInPlace(
        state, [](Dib& d) { KeyOutBackground(d, Other(), 0.5f, kKeyBlue); }, ScreenPhoto());
}
BENCHMARK(BM_KeyOutScreenPhoto);
// Neighbourhood filters.
DEZ_BENCH_IN_PLACE(Blur, Blur(d));
DEZ_BENCH_IN_PLACE(Emboss, Emboss(d));
// The rest.
DEZ_BENCH_IN_PLACE(AdjustHueSaturation, AdjustHueSaturation(d, 90, 130));
// Rand15 is built with seed 1 inside the timed body, so every iteration adds the same noise, and
// the construction is timed.
DEZ_BENCH_IN_PLACE(AddNoise, Rand15 r(1); AddNoise(d, {}, 10, r));
// DoNotOptimize keeps the returned full-size copy from being elided; it is discarded each
// iteration.
DEZ_BENCH_IN_PLACE(CopyDIBRect, benchmark::DoNotOptimize(CopyDIBRect(d, 0, 0, kWidth, kHeight)));

}  // namespace

BENCHMARK_MAIN();
