// Painting a warm 1280 x 800 canvas of 30 items against a paint of the background alone, and
// decoding a 24-megapixel photo for a 300-pixel placeholder against a full decode.
//
// Run: build/release/bench/render_bench   (it needs no display)
#include <benchmark/benchmark.h>

#include <filesystem>

#include "codecs/image_codec.h"
#include "gfx/graphics.h"
#include "gfx/pixel_drawing.h"
#include "model/headless_owner.h"
#include "model/project.h"
#include "pictures/picture_loading.h"
#include "platform/gui_session.h"

namespace {

// The same rectangle serves as the owner's view and as the area each Paint covers.
constexpr RECT kView{0, 0, 1280, 800};

// An opaque bitmap is first filled with `a`; a transparent one is cleared to 0. Then an
// anti-aliased ellipse with a gradient from `a` to `b` spans the whole bitmap, so a transparent
// pattern is covered only inside the ellipse.
std::unique_ptr<Bitmap> Pattern(std::int32_t w, std::int32_t h, Argb a, Argb b,
                                Bitmap::Kind kind = Bitmap::Kind::kOpaque) {
    auto bitmap = Bitmap::Create(w, h, kind);
    bitmap->Fill(kind == Bitmap::Kind::kOpaque ? a : 0u);
    Graphics g(*bitmap);
    g.SetAntiAlias(true);
    g.FillEllipse(Brush::LinearGradient({0, 0, float(w), float(h)}, a, b, 2),
                  {0, 0, float(w), float(h)});
    return bitmap;
}

// `owner` is declared before `project`, so it is constructed first and destroyed last; the project
// holds it from construction on.
struct Scene {
    HeadlessOwner owner;
    CProject project{owner};

    // One Paint runs in the constructor, so the timed paints that follow start warm.
    explicit Scene(bool with_items) {
        owner.view = kView;
        project.CreateNewProject();
        project.CurrentLayer()->frame = false;
        if (with_items)
            AddItems();
        project.ClearSelection();
        project.Paint(kView);  // builds every cache
    }

    // The item names no file and has reload_picture cleared. Its rect and rect2 start equal.
    CItem& Add(std::int32_t kind, RECT rect) {
        CItem& item = *project.AddItem(kind);
        item.image_file.clear();
        item.reload_picture = false;
        item.rerender = true;
        item.rect = item.rect2 = rect;
        return item;
    }
    // The pattern is sized to the item's rect; only stickers get a transparent bitmap.
    CItem& AddPicture(std::int32_t kind, RECT rect) {
        CItem& item = Add(kind, rect);
        item.picture =
            Pattern(rect.Width(), rect.Height(), 0xFFE63946, 0xFF1D3557,
                    kind == kSticker ? Bitmap::Kind::kTransparent : Bitmap::Kind::kOpaque);
        return item;
    }

    // 20 plain items and 10 that combine with the canvas: 4 stickers (masked by their alpha),
    // 2 masked and 2 translucent pictures, 2 effect items.
    void AddItems() {
        // Eight 200 x 150 pictures sit in a row, 150 px apart from x = 20. With 2 photos, 5 texts
        // and 5 shapes, these make the 20 plain items.
        for (int i = 0; i < 8; ++i)
            AddPicture(kPicture, {20 + 150 * i, 20, 220 + 150 * i, 170});
        // The project is in use mode for every item added after this point.
        project.mode = kUseMode;
        for (int i = 0; i < 2; ++i) {
            CItem& photo = AddPicture(kPhoto, {20 + 260 * i, 200, 260 + 260 * i, 380});
            photo.rect2 = photo.rect;
        }
        for (int i = 0; i < 5; ++i) {
            CItem& text = Add(kText, {20 + 250 * i, 700, 260 + 250 * i, 760});
            text.text = "Happy Birthday 生日快乐";
            text.font_height = 24;
        }
        for (int i = 0; i < 5; ++i) {
            // Even i gives kEllipse and odd i gives kEllipse + (kRectangle - kEllipse), which is
            // kRectangle. fill_type runs 0, 1, 2, 0, 1.
            CItem& shape = Add(kEllipse + (i % 2) * (kRectangle - kEllipse),
                               {600 + 130 * i, 200, 720 + 130 * i, 300});
            shape.fill_type = i % 3;
            shape.brush_type = 4;
        }
        for (int i = 0; i < 4; ++i)
            AddPicture(kSticker, {40 + 130 * i, 420, 160 + 130 * i, 540});
        for (int i = 0; i < 2; ++i) {
            CItem& masked = AddPicture(kPicture, {600 + 220 * i, 340, 800 + 220 * i, 490});
            // The mask is 200 x 150, the same size as the item's rect.
            masked.mask = Pattern(200, 150, 0xFFFFFFFF, 0xFF000000);
        }
        for (int i = 0; i < 2; ++i)
            AddPicture(kPicture, {600 + 220 * i, 520, 800 + 220 * i, 670}).alpha = 0.5f;
        for (int i = 0; i < 2; ++i)
            Add(kEffect, {100 + 250 * i, 560, 300 + 250 * i, 690}).effect_type = 3 - i;
    }
};

// Background only, as the baseline for the thirty-item paint.
void BM_PaintBackgroundOnly(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state)
        scene.project.Paint(kView);
}
BENCHMARK(BM_PaintBackgroundOnly)->Unit(benchmark::kMillisecond);

void BM_PaintThirtyWarmItems(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state)
        scene.project.Paint(kView);
}
BENCHMARK(BM_PaintThirtyWarmItems)->Unit(benchmark::kMillisecond);

// A 6000 x 4000 JPEG, written once per run.
const std::string& BigPhoto() {
    // The file is written in the temporary directory on the first call only; later calls return
    // the same path. SaveImageFile's result is not checked.
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "dez_bench_24mp.jpg").string();
        auto photo = Pattern(6000, 4000, 0xFF2A9D8F, 0xFFE9C46A);
        SaveImageFile(*photo, file);
        return file;
    }();
    return path;
}

void BM_DecodePhotoFull(benchmark::State& state) {
    const std::string& path = BigPhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPictureFile(path));
}
BENCHMARK(BM_DecodePhotoFull)->Unit(benchmark::kMillisecond);

// The same file is decoded with a 300 x 300 ShownSize for the placeholder. DoNotOptimize keeps
// each result from being discarded unused.
void BM_DecodePhotoForPlaceholder(benchmark::State& state) {
    const std::string& path = BigPhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPictureFile(path, ShownSize{300, 300, 0}));
}
BENCHMARK(BM_DecodePhotoForPlaceholder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The session lives for all of main, across every benchmark.
    const GuiSession session;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The JPEG exists only if a decode benchmark ran; if it does not, remove returns false without
    // throwing.
    std::filesystem::remove(std::filesystem::temp_directory_path() / "dez_bench_24mp.jpg");
    return 0;
}
