/*
 * Tests of picture, photo and sticker items painted over the fixture's background: the bounds of
 * translucency, masks, colour keys, keying, the border band, the shadow, the empty placeholder,
 * the window of a placed photo and both sticker modes.
 */
#include <gtest/gtest.h>

#include "render/render_fixture.h"

namespace {

using PictureItemsTest = RenderFixture;

constexpr COLORREF kBackground = RGB(10, 20, 30);
constexpr COLORREF kPictureColour = RGB(200, 100, 50);

// Half black (left), half white (right): a mask or a sticker's alpha.
Dib HalfMask(std::int32_t w, std::int32_t h) {
    // The buffer starts all black; the loop whitens the three bytes of each pixel from column w /
    // 2 on.
    Dib mask = CreateSolidDIB(w, h, 0);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                mask.Row(y)[3 * x + c] = 255;
    return mask;
}

void SetPixel(Dib& dib, std::int32_t x, std::int32_t y, COLORREF c) {
    // Rows hold three bytes per pixel in blue, green, red order, while a COLORREF keeps red in its
    // low byte.
    std::uint8_t* p = dib.Row(y) + 3 * x;
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

TEST_F(PictureItemsTest, TranslucencyAppliesOnlyInsideItsWindow) {
    struct Case {
        float alpha;
        COLORREF expected;
    };
    // 0.04 and 0.95 fall outside the translucent range and draw the picture as it is; 0.5 averages
    // it with the background.
    for (const Case c :
         {Case{0.04f, kPictureColour}, Case{0.5f, RGB(105, 60, 40)}, Case{0.95f, kPictureColour}}) {
        // Clearing the items on each round keeps the earlier pictures from lying under the new
        // one.
        project.CurrentLayer()->items.clear();
        AddSolidPicture(kPicture, {20, 20, 60, 60}, kPictureColour).alpha = c.alpha;
        Paint();
        EXPECT_EQ(At(40, 40), c.expected) << "alpha " << c.alpha;
    }
}

TEST_F(PictureItemsTest, MaskShowsTheCanvasWhereBlack) {
    CItem& item = AddSolidPicture(kPicture, {20, 20, 60, 60}, kPictureColour);
    item.aux_dib = HalfMask(40, 40);
    Paint();
    // (25, 40) is 5 pixels into the item, in the mask's black half; (55, 40) is 35 pixels in, in
    // its white half.
    EXPECT_EQ(At(25, 40), kBackground);
    EXPECT_EQ(At(55, 40), kPictureColour);

    item.alpha = 0.5f;  // white parts half translucent, black ones still the canvas
    Paint();
    EXPECT_EQ(At(25, 40), kBackground);
    EXPECT_EQ(At(55, 40), RGB(105, 60, 40));
}

TEST_F(PictureItemsTest, ColourKeyReplacesExactMatchesOnly) {
    CItem& item = AddSolidPicture(kPicture, {20, 20, 60, 60}, RGB(255, 255, 255));
    // Item pixels (0, 0) and (1, 0) land on screen at (20, 20) and (21, 20), and each differs from
    // the key in one channel.
    SetPixel(item.picture_dib, 0, 0, RGB(254, 255, 255));
    SetPixel(item.picture_dib, 1, 0, RGB(255, 255, 254));
    item.drop_color = true;
    item.color_key = 0xFFFFFF;
    Paint();
    EXPECT_EQ(At(40, 40), kBackground);
    EXPECT_EQ(At(20, 20), RGB(254, 255, 255));
    EXPECT_EQ(At(21, 20), RGB(255, 255, 254));
}

TEST_F(PictureItemsTest, KeyingReplacesTheBlueBackgroundWithTheCanvas) {
    project.init_color = RGB(255, 0, 0);
    CItem& item = AddSolidPicture(kPicture, {20, 20, 60, 60}, RGB(0, 0, 255));
    // Item pixel (20, 20) lands at (40, 40) on screen.
    SetPixel(item.picture_dib, 20, 20, RGB(100, 100, 110));  // blue leads by 10: kept
    SetPixel(item.picture_dib, 21, 20, RGB(100, 100, 111));  // by 11: keyed
    item.dig_image = true;
    Paint();
    EXPECT_EQ(At(25, 25), RGB(255, 0, 0));
    EXPECT_EQ(At(40, 40), RGB(100, 100, 110));
    EXPECT_EQ(At(41, 40), RGB(255, 0, 0));
}

TEST_F(PictureItemsTest, BorderBandAroundTheShrunkenPicture) {
    CItem& item = AddSolidPicture(kPicture, {20, 10, 120, 90}, kPictureColour);
    item.frame = true;
    item.frame_w = 6;
    item.frame_color = RGB(0, 255, 255);
    Paint();
    // A 100 x 80 item with a 6-pixel band keeps the picture in screen x 26 to 113 and y 16 to 83,
    // so (114, 84) is the first band pixel past it.
    EXPECT_EQ(At(20, 10), RGB(0, 255, 255));
    EXPECT_EQ(At(25, 50), RGB(0, 255, 255));
    EXPECT_EQ(At(114, 84), RGB(0, 255, 255));
    EXPECT_EQ(At(26, 16), kPictureColour);
    EXPECT_EQ(At(113, 83), kPictureColour);

    item.frame_w = 0;
    Paint();
    // A width below 1 returns the picture unchanged, so the corner shows the picture.
    EXPECT_EQ(At(20, 10), kPictureColour);
}

TEST_F(PictureItemsTest, ShadowDarkensTheCanvasBelowAndRight) {
    CItem& item = AddSolidPicture(kPicture, {20, 20, 60, 60}, kPictureColour);
    item.shadow = true;
    item.shadow_w = 5;
    Paint();
    // The shadow covers {25, 25, 65, 65}; (62, 62) and (62, 30) lie in it but outside the item,
    // and (66, 62) lies beyond it.
    EXPECT_EQ(At(62, 62), RGB(5, 10, 15));
    EXPECT_EQ(At(62, 30), RGB(5, 10, 15));
    EXPECT_EQ(At(66, 62), kBackground);
    // The item is painted after its shadow, so the overlap shows the picture.
    EXPECT_EQ(At(40, 40), kPictureColour);
}

TEST_F(PictureItemsTest, EmptyPlaceholderIsAGreyPanelWithItsLabel) {
    Add(kPhoto, {20, 20, 140, 80});
    Paint();
    EXPECT_EQ(At(21, 21), RGB(0x64, 0x64, 0x64));
    EXPECT_EQ(At(139, 79), RGB(0x64, 0x64, 0x64));
    bool label = false;
    for (std::int32_t y = 20; y < 80 && !label; ++y)
        for (std::int32_t x = 20; x < 140 && !label; ++x)
            label = GetRValue(At(x, y)) > 0x64 && At(x, y) != kBackground;
    EXPECT_TRUE(label) << "the white label lies on the panel";
}

TEST_F(PictureItemsTest, PlacedPhotoShowsThePartUnderItsWindowAndBlackBeyond) {
    project.mode = kUseMode;
    CItem& photo = Add(kPhoto, {20, 20, 60, 60});
    photo.rect2 = {0, 0, 60, 60};
    photo.picture_dib = CreateSolidDIB(60, 60, kPictureColour);
    SetPixel(photo.picture_dib, 20, 20, RGB(1, 2, 3));
    Paint();
    // A rect2 of {0, 0, 60, 60} puts the window at photo offset (20, 20), so photo pixel (20, 20)
    // shows at the window's corner.
    EXPECT_EQ(At(20, 20), RGB(1, 2, 3));
    EXPECT_EQ(At(59, 59), kPictureColour);

    photo.rect2 = {40, 40, 100, 100};  // now covers only the lower right of the window
    Paint();
    EXPECT_EQ(At(25, 25), RGB(0, 0, 0));
    EXPECT_EQ(At(45, 45), kPictureColour);
}

TEST_F(PictureItemsTest, StickerMasksByItsAlphaOrAddsWithCu) {
    CItem& sticker = AddSolidPicture(kSticker, {20, 20, 60, 60}, kPictureColour);
    sticker.aux_dib = HalfMask(40, 40);
    Paint();
    // The white right half of the alpha buffer shows the sticker, and the black left half shows
    // the canvas.
    EXPECT_EQ(At(25, 40), kBackground);
    EXPECT_EQ(At(55, 40), kPictureColour);

    sticker.aux_dib = Dib();
    Paint();
    EXPECT_EQ(At(55, 40), kBackground);  // without its alpha buffer a sticker draws nothing

    sticker.cu = true;
    sticker.picture_dib = CreateSolidDIB(40, 40, RGB(250, 100, 0));
    Paint();
    // With cu the colours add: (10, 20, 30) + (250, 100, 0) gives 260 for red, which shows as 255.
    EXPECT_EQ(At(40, 40), RGB(255, 120, 30));
}

}  // namespace
