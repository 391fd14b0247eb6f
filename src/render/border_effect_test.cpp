/*
 * Renders small scenes through RenderFixture and reads pixels back to check effect items and layer
 * borders. An effect filters the canvas beneath it, weighted by its mask. Brightness borders cover
 * the card with their white or their black parts, and an alpha border lets items show through. An
 * unloadable border draws nothing, and SetFrameFile records an undo step.
 */
#include <gtest/gtest.h>

#include "gfx/pixel_drawing.h"
#include "render/render_fixture.h"

namespace {

using BorderEffectTest = RenderFixture;

// Expected wherever nothing covers the canvas, as the checks outside each item show.
constexpr COLORREF kBackground = RGB(10, 20, 30);

Dib SolidMask(std::int32_t w, std::int32_t h, std::uint8_t grey) {
    return CreateSolidDIB(w, h, RGB(grey, grey, grey));
}

TEST_F(BorderEffectTest, EffectItemFiltersWhatLiesBelowThroughItsMask) {
    CItem& invert = Add(kEffect, {20, 20, 60, 60});
    invert.effect_type = 2;
    Paint();
    // Effect 2 inverts each channel: 255 minus RGB(10, 20, 30) gives RGB(245, 235, 225).
    EXPECT_EQ(At(40, 40), RGB(245, 235, 225));
    EXPECT_EQ(At(70, 40), kBackground);

    invert.aux_dib = SolidMask(40, 40, 0);  // all black: the canvas stays as it was
    Paint();
    EXPECT_EQ(At(40, 40), kBackground);

    // A white mask applies the effect in full, the same as having no mask.
    invert.aux_dib = SolidMask(40, 40, 255);
    Paint();
    EXPECT_EQ(At(40, 40), RGB(245, 235, 225));

    invert.effect_type = -1;  // a negative code draws nothing at all
    Paint();
    EXPECT_EQ(At(40, 40), kBackground);
}

TEST_F(BorderEffectTest, EffectItemSeesTheItemsBelowIt) {
    AddSolidPicture(kPicture, {0, 0, 100, 100}, RGB(255, 0, 0));
    Add(kEffect, {50, 0, 150, 100}).effect_type = 3;  // grey: 0.59 on red
    Paint();
    // Over the red picture 255 × 0.59 rounds to 150. Left of x = 50 the red is untouched, and past
    // the picture the effect greys the background to 15.
    EXPECT_EQ(At(75, 50), RGB(150, 150, 150));
    EXPECT_EQ(At(25, 50), RGB(255, 0, 0));
    EXPECT_EQ(At(125, 50), RGB(15, 15, 15));
}

// A border picture of the view's size: white on the left half, black on the right.
std::unique_ptr<Bitmap> HalfWhiteBorder() {
    auto border = Bitmap::Create(200, 100);
    FillSolidRect(*border, {0, 0, 100, 100}, 0xFFFFFF);
    FillSolidRect(*border, {100, 0, 200, 100}, 0x000000);
    return border;
}

TEST_F(BorderEffectTest, BrightnessBorderCoversByItsBackgroundRule) {
    CLayer& layer = *project.CurrentLayer();
    layer.frame = true;
    layer.frame_type = kPictureBorder;
    layer.border_image = HalfWhiteBorder();

    layer.img_type = kBlackIsBackground;  // black is background: white parts cover the card
    Paint();
    EXPECT_EQ(At(50, 50), RGB(255, 255, 255));
    // The right half is black, which counts as background here, so the card shows through.
    EXPECT_EQ(At(150, 50), kBackground);

    layer.img_type = kWhiteIsBackground;  // white is background: dark parts cover the card
    Paint();
    EXPECT_EQ(At(50, 50), kBackground);
    EXPECT_EQ(At(150, 50), RGB(0, 0, 0));
}

TEST_F(BorderEffectTest, AlphaBorderShowsTheItemsThroughItsTransparentMiddle) {
    AddSolidPicture(kPicture, {0, 0, 200, 100}, RGB(0, 0, 255));
    CLayer& layer = *project.CurrentLayer();
    layer.frame = true;
    layer.frame_type = kPictureBorder;
    layer.img_type = kAlphaPicture;
    // The border is transparent except for a green band in its top two rows. Stretched from 20×10
    // over the 200×100 view, that band covers rows 0 to 19, so the point (100, 5) falls in it.
    auto border = Bitmap::Create(20, 10, Bitmap::Kind::kTransparent);
    border->Fill(0x00000000);
    FillSolidRect(*border, {0, 0, 20, 2}, RGB(0, 200, 0));
    layer.border_image = std::move(border);
    Paint();
    EXPECT_EQ(At(100, 5), RGB(0, 200, 0));
    EXPECT_EQ(At(100, 60), RGB(0, 0, 255));
}

TEST_F(BorderEffectTest, ABorderPictureThatCannotBeLoadedDrawsNoBorder) {
    CLayer& layer = *project.CurrentLayer();
    layer.frame = true;
    layer.frame_type = kPictureBorder;
    layer.img_file = "/nonexistent/border.png";
    layer.border_dirty = true;
    Paint();
    // The failed load still clears border_dirty, so it is not retried while the flag stays clear,
    // and border_image stays null.
    EXPECT_FALSE(layer.border_dirty);
    EXPECT_EQ(layer.border_image, nullptr);
    EXPECT_EQ(At(0, 0), kBackground);
}

TEST_F(BorderEffectTest, SetFrameFileMarksTheBorderForReloading) {
    CLayer& layer = *project.CurrentLayer();
    const std::size_t snapshots = project.undo_history.size();
    project.SetFrameFile("/cards/border.png");
    EXPECT_EQ(layer.img_file, "/cards/border.png");
    EXPECT_TRUE(layer.border_dirty);
    // SetFrameFile records exactly one undo snapshot and asks the owner to redraw.
    EXPECT_EQ(project.undo_history.size(), snapshots + 1);
    EXPECT_GT(owner.invalidations, 0);

    // With no active layer, SetFrameFile changes nothing, and the first layer keeps its file.
    project.active_layer = -1;
    project.SetFrameFile("/cards/other.png");
    EXPECT_EQ(layer.img_file, "/cards/border.png");
}

}  // namespace
