// Pictures, stickers, masks and the card border are decoded at the size they are shown, and an
// export that needs more pixels decodes them again for itself. These tests hold that an export
// at the template's size then matches the export made from the full decodes (what every item
// held before) within a difference no eye sees: a PSNR of at least 40 dB, on the layouts of the
// picture benchmark (bench/picture_bench.sh) and on a scene of turned, masked and repeated
// pictures, a sticker and a card border.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "files/test_folder.h"
#include "gfx/graphics.h"
#include "gfx/image_codec.h"
#include "gfx/rotation.h"
#include "model/headless_owner.h"
#include "model/project.h"

namespace {

constexpr RECT kView{0, 0, 750, 500};
constexpr std::int32_t kTemplateW = 1500;
constexpr std::int32_t kTemplateH = 1000;

struct Lcg {
    std::uint32_t x;
    float Next(float limit) {
        x = x * 1664525u + 1013904223u;
        return float(x >> 8) / float(1u << 24) * limit;
    }
    Argb Colour(Argb alpha = 0xFF000000u) {
        return alpha | (Argb(Next(256)) << 16) | (Argb(Next(256)) << 8) | Argb(Next(256));
    }
};

// A picture with the detail of a photo: a gradient ground under hundreds of smooth shapes and
// thin lines. A sticker keeps a transparent ground.
std::unique_ptr<Bitmap> Busy(std::int32_t w, std::int32_t h, std::uint32_t seed, bool sticker) {
    auto bitmap = Bitmap::Create(w, h, sticker ? Bitmap::Kind::kTransparent : Bitmap::Kind::kOpaque);
    Lcg rng{seed};
    Graphics g(*bitmap);
    g.SetAntiAlias(true);
    const RectF whole{0, 0, float(w), float(h)};
    if (!sticker)
        g.FillRectangle(Brush::LinearGradient(whole, rng.Colour(), rng.Colour(), 2), whole);
    for (int i = 0; i < 300; ++i) {
        const float r = 5 + rng.Next(float(w) / 10);
        g.FillEllipse(Brush::Solid(rng.Colour(0xC0000000u)),
                      {rng.Next(float(w)), rng.Next(float(h)), r, r * (0.5f + rng.Next(1))});
    }
    for (int i = 0; i < 200; ++i)
        g.DrawLine(Pen{rng.Colour(), 1 + rng.Next(2)}, {rng.Next(float(w)), rng.Next(float(h))},
                   {rng.Next(float(w)), rng.Next(float(h))});
    return bitmap;
}

// A photo's softness: the busy picture drawn at a third of the size and enlarged, so that its
// edges are a few pixels wide as a camera's optics make them, not a single pixel.
std::unique_ptr<Bitmap> Photo(std::int32_t w, std::int32_t h, std::uint32_t seed) {
    return Busy(w / 3, h / 3, seed, false)->Scaled(w, h);
}

// White in an ellipse on black.
std::unique_ptr<Bitmap> Mask(std::int32_t w, std::int32_t h) {
    auto bitmap = Bitmap::Create(w, h);
    Graphics g(*bitmap);
    g.SetAntiAlias(true);
    g.FillEllipse(Brush::Solid(0xFFFFFFFFu), {float(w) / 10, float(h) / 10, float(w) * 0.8f,
                                              float(h) * 0.8f});
    return bitmap;
}

// A card border shown by brightness: a busy band around a black middle.
std::unique_ptr<Bitmap> Border(std::int32_t w, std::int32_t h) {
    auto bitmap = Busy(w, h, 99, false);
    Graphics g(*bitmap);
    g.FillRectangle(Brush::Solid(0xFF000000u),
                    {float(w) / 12, float(h) / 12, float(w) * 5 / 6, float(h) * 5 / 6});
    return bitmap;
}

double Psnr(const Bitmap& a, const Bitmap& b) {
    double sum = 0;
    for (std::int32_t y = 0; y < a.Height(); ++y) {
        for (std::int32_t x = 0; x < a.Width(); ++x) {
            const Argb p = a.PixelAt(x, y);
            const Argb q = b.PixelAt(x, y);
            for (const int shift : {0, 8, 16}) {
                const double d = double((p >> shift) & 0xFF) - double((q >> shift) & 0xFF);
                sum += d * d;
            }
        }
    }
    const double mse = sum / (3.0 * a.Width() * a.Height());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

struct Scene {
    HeadlessOwner owner;
    CProject project{owner};

    explicit Scene(const TestFolder& folder) {
        owner.view = kView;
        owner.app_folder = folder.path().string();
        project.CreateNewProject();
        project.width = kTemplateW;
        project.height = kTemplateH;
        project.CurrentLayer()->frame = false;
    }

    CItem& Add(std::int32_t kind, RECT rect, const std::string& file, std::int32_t angle = 0) {
        CItem& item = *project.AddItem(kind);
        item.rect = rect;
        item.image_file = file;
        item.angle = angle;
        item.reload_picture = true;
        item.reload_mask = true;
        return item;
    }

    // What every item held before: its pictures decoded at full size, then turned.
    void HoldFullDecodes() {
        const auto full = [](const std::string& path, std::int32_t angle) {
            std::unique_ptr<Bitmap> picture = DecodeImageFile(path);
            if (picture && angle != 0)
                RotatePicture(*picture, angle);
            return picture;
        };
        for (auto& owned : project.CurrentLayer()->items) {
            CItem& item = *owned;
            item.picture = full(item.image_file, item.angle);
            item.mask = item.mask_file.empty() ? nullptr : full(item.mask_file, item.angle);
            item.reload_picture = false;
            item.reload_mask = false;
        }
        CLayer& layer = *project.CurrentLayer();
        if (layer.frame) {
            layer.border_image = full(layer.img_file, 0);
            layer.border_dirty = false;
        }
    }

    std::unique_ptr<Bitmap> Export(const std::string& path) {
        std::string error;
        EXPECT_TRUE(project.SaveImage(path, kTemplateW, kTemplateH, {}, &error)) << error;
        return DecodeImageFile(path);
    }
};

// Exports the scene that `build` makes twice, at the template's size: from full decodes, and
// as it is now, shown in the view first at half that size, so that the export needs more
// pixels than the view holds. The PSNR between the two.
double ExportPsnr(const TestFolder& folder, const std::function<void(Scene&)>& build) {
    Scene reference(folder);
    build(reference);
    reference.HoldFullDecodes();
    const std::unique_ptr<Bitmap> expected = reference.Export(folder.File("full.png"));

    Scene scene(folder);
    build(scene);
    scene.project.Paint(kView);
    std::vector<std::int32_t> held;
    for (const auto& item : scene.project.CurrentLayer()->items) {
        EXPECT_NE(item->picture, nullptr);
        if (!item->picture)
            return 0;
        EXPECT_LT(item->picture->Width() * item->picture->Height(), 2400 * 1600 / 2)
            << "decoded near the size shown, not at the file's";
        held.push_back(item->picture->Width());
    }
    const std::unique_ptr<Bitmap> actual = scene.Export(folder.File("shown.png"));

    // The sharper pictures served that export alone: the view keeps its own.
    std::size_t i = 0;
    for (const auto& item : scene.project.CurrentLayer()->items)
        EXPECT_EQ(item->picture->Width(), held[i++]);

    EXPECT_TRUE(actual && expected);
    if (!actual || !expected || actual->Width() != expected->Width() ||
        actual->Height() != expected->Height())
        return 0;
    return Psnr(*actual, *expected);
}

TEST(PictureExportQuality, TheTenPictureBenchmarkLayoutMatchesFullDecodes) {
    TestFolder folder;
    std::vector<std::string> photos;
    for (std::uint32_t i = 0; i < 3; ++i) {
        photos.push_back(folder.File("p" + std::to_string(i) + ".jpg"));
        ASSERT_TRUE(SaveImageFile(*Photo(i == 1 ? 1600 : 2400, i == 1 ? 2400 : 1600, 10 + i),
                                  photos.back()));
    }
    // As make_picture_templates lays out the ten pictures, in view coordinates: 5 x 2, 5 pixels
    // apart.
    const auto grid = [&](std::int32_t cols, std::int32_t rows, std::size_t files) {
        return [=](Scene& scene) {
            const std::int32_t w = (kView.right - 5) / cols - 5;
            const std::int32_t h = (kView.bottom - 5) / rows - 5;
            for (std::int32_t i = 0; i < cols * rows; ++i) {
                const std::int32_t left = 5 + (i % cols) * (w + 5);
                const std::int32_t top = 5 + (i / cols) * (h + 5);
                scene.Add(kPicture, {left, top, left + w, top + h},
                          photos[std::size_t(i) % files]);
            }
        };
    };
    EXPECT_GE(ExportPsnr(folder, grid(5, 2, photos.size())), 40.0) << "ten pictures";
}

TEST(PictureExportQuality, TurnedMaskedAndRepeatedPicturesStickersAndBordersMatchFullDecodes) {
    TestFolder folder;
    const std::string a = folder.File("a.jpg");
    const std::string b = folder.File("b.jpg");
    const std::string sticker = folder.File("s.png");
    const std::string mask = folder.File("m.png");
    const std::string border = folder.File("border.png");
    ASSERT_TRUE(SaveImageFile(*Busy(2400, 1600, 1, false), a));
    ASSERT_TRUE(SaveImageFile(*Busy(1800, 2400, 2, false), b));
    ASSERT_TRUE(SaveImageFile(*Busy(1200, 1200, 3, true), sticker));
    ASSERT_TRUE(SaveImageFile(*Mask(1000, 1000), mask));
    ASSERT_TRUE(SaveImageFile(*Border(3000, 2000), border));
    const auto build = [&](Scene& scene) {
        CLayer& layer = *scene.project.CurrentLayer();
        layer.frame = true;
        layer.frame_type = kPictureBorder;
        layer.img_type = kBlackIsBackground;
        layer.img_file = border;
        layer.border_dirty = true;
        scene.Add(kPicture, {10, 10, 190, 130}, a);
        scene.Add(kPicture, {200, 10, 380, 130}, b, 90);
        scene.Add(kPicture, {390, 10, 570, 250}, a, 17);
        scene.Add(kPicture, {580, 10, 740, 130}, b).mask_file = mask;
        for (std::int32_t i = 0; i < 4; ++i)
            scene.Add(kPicture, {10 + 90 * i, 260, 90 + 90 * i, 320}, a);
        scene.Add(kSticker, {400, 260, 600, 460}, sticker);
        scene.Add(kPicture, {10, 340, 380, 490}, b, 270);
        scene.project.ClearSelection();
    };
    EXPECT_GE(ExportPsnr(folder, build), 40.0);
}

}  // namespace
