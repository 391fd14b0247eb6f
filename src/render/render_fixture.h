// A project with one layer on a small headless view, painted into its screen buffer.
#pragma once

#include <gtest/gtest.h>

#include "gfx/bitmap.h"
#include "gfx/colour.h"
#include "imaging/dib_copy.h"
#include "model/headless_owner.h"
#include "model/project.h"

struct RenderFixture : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};

    RenderFixture() {
        owner.view = {0, 0, 200, 100};
        project.CreateNewProject();
        project.CurrentLayer()->frame = false;
        project.init_color = RGB(10, 20, 30);
    }

    CItem& Add(std::int32_t kind, RECT rect) {
        CItem& item = *project.AddItem(kind);
        item.rect = rect;
        item.selected = false;
        item.reload_picture = false;
        item.image_file.clear();
        return item;
    }
    // An image item whose display buffer is one colour, as if its picture had been loaded.
    CItem& AddSolidPicture(std::int32_t kind, RECT rect, COLORREF colour) {
        CItem& item = Add(kind, rect);
        item.picture_dib = CreateSolidDIB(rect.Width(), rect.Height(), colour);
        return item;
    }

    void Paint() { project.Paint(owner.view); }
    // The painted colour at (x, y) as 0x00BBGGRR.
    COLORREF At(std::int32_t x, std::int32_t y) const {
        const Argb c = AsBitmap(project.screen_buffer.get())->PixelAt(x, y);
        return RGB(ArgbRed(c), ArgbGreen(c), ArgbBlue(c));
    }
};
