// A template of 160 x 100 pixels on a blue background, for tests of exports and of what is
// written through them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "codecs/image_codec.h"
#include "files/test_folder.h"
#include "gfx/pixel_drawing.h"
#include "model/headless_owner.h"
#include "model/project.h"

namespace export_test {

inline std::unique_ptr<Bitmap> Solid(std::int32_t w, std::int32_t h, COLORREF colour) {
    auto bitmap = Bitmap::Create(w, h);
    FillSolidRect(*bitmap, {0, 0, w, h}, colour);
    return bitmap;
}

inline COLORREF Colour(const Bitmap& image, std::int32_t x, std::int32_t y) {
    const Argb c = image.PixelAt(x, y);
    return RGB(ArgbRed(c), ArgbGreen(c), ArgbBlue(c));
}

struct ExportTest : ::testing::Test {
    TestFolder folder;
    HeadlessOwner owner;
    CProject project{owner};

    ExportTest() {
        owner.view = {0, 0, 160, 100};
        owner.app_folder = folder.path().string();
        project.CreateNewProject();
        project.width = 160;
        project.height = 100;
        project.init_color = RGB(0, 0, 255);
        project.CurrentLayer()->frame = false;
    }

    // A picture item showing one colour, its picture already loaded.
    CItem& AddPicture(RECT rect, COLORREF colour) {
        CItem& item = *project.AddItem(kPicture);
        item.image_file.clear();
        item.reload_picture = false;
        item.rect = rect;
        item.picture = Solid(16, 16, colour);
        return item;
    }
};

}  // namespace export_test
