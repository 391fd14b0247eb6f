/*
 * Exercises CProject::LoadItemPictures end to end on files written into a TestFolder. WritePicture
 * saves a picture whose left half is red and right half blue, so turned or scaled output can be
 * checked by its pixels. The fixture points the owner's application folder at the test folder. Add
 * sets both rect and rect2 and raises reload_picture, so the next load reads the file.
 */
#include "files/picture_loading.h"

#include <gtest/gtest.h>

#include "files/file_key.h"
#include "files/picture_cache.h"
#include "files/scrambled_container.h"
#include "files/test_folder.h"
#include "gfx/image_codec.h"
#include "gfx/pixel_drawing.h"
#include "model/headless_owner.h"
#include "model/project.h"

namespace {

// A picture file of the given size: red on the left half, blue on the right.
std::string WritePicture(const TestFolder& folder, const std::string& name, std::int32_t w,
                         std::int32_t h) {
    auto bitmap = Bitmap::Create(w, h);
    FillSolidRect(*bitmap, {0, 0, w / 2, h}, RGB(255, 0, 0));
    FillSolidRect(*bitmap, {w / 2, 0, w, h}, RGB(0, 0, 255));
    const std::string path = folder.File(name);
    EXPECT_TRUE(SaveImageFile(*bitmap, path));
    return path;
}

struct PictureLoadingTest : ::testing::Test {
    TestFolder folder;
    HeadlessOwner owner;
    CProject project{owner};

    PictureLoadingTest() {
        owner.app_folder = folder.path().string();
        project.CreateNewProject();
    }

    CItem& Add(std::int32_t kind, RECT rect, const std::string& file) {
        CItem& item = *project.AddItem(kind);
        item.rect = item.rect2 = rect;
        item.image_file = file;
        item.reload_picture = true;
        return item;
    }
};

TEST_F(PictureLoadingTest, PlainSptIsShownAndLeftInContainerForm) {
    const std::string png = WritePicture(folder, "a.png", 40, 20);
    const std::string spt = folder.File("a.spt");
    // This is a plain copy of the PNG under a ".spt" name, which ReadPictureBytes finds already in
    // form and scrambles on disk.
    TestFolder::Write(spt, TestFolder::Read(png));
    CItem& item = Add(kPicture, {0, 0, 40, 20}, spt);
    project.LoadItemPictures(item);
    ASSERT_NE(item.picture, nullptr);
    EXPECT_EQ(item.orig_width, 40);
    EXPECT_TRUE(HasContainerMarker(TestFolder::Read(spt)));

    // Read again from its container form, and the file stays as it is.
    const std::string scrambled = TestFolder::Read(spt);
    item.reload_picture = true;
    // This load unscrambles in memory and writes nothing.
    project.LoadItemPictures(item);
    EXPECT_EQ(item.orig_height, 20);
    EXPECT_EQ(TestFolder::Read(spt), scrambled);
    EXPECT_EQ(folder.EntryCount(), 2u);  // no temporary file is left beside it
}

TEST_F(PictureLoadingTest, SptWithAnotherKeyOrUpperCaseNameIsNotUnscrambled) {
    const std::string png = WritePicture(folder, "a.png", 40, 20);
    std::string other;
    ASSERT_EQ(ScrambleBytes(TestFolder::Read(png), "another-key-00", other),
              ContainerStatus::kConverted);
    const std::string spt = folder.File("b.spt");
    TestFolder::Write(spt, other);
    CItem& item = Add(kPicture, {0, 0, 40, 20}, spt);
    project.LoadItemPictures(item);
    // Unscrambling with the current key fails, so the scrambled bytes reach the decoder and fail
    // there; the file on disk is untouched.
    EXPECT_EQ(item.picture, nullptr);
    EXPECT_EQ(item.orig_width, 0);
    EXPECT_EQ(TestFolder::Read(spt), other);

    std::string ours;
    ScrambleBytes(TestFolder::Read(png), *CurrentFileKey(), ours);
    const std::string upper = folder.File("c.SPT");
    TestFolder::Write(upper, ours);
    CItem& shouted = Add(kPicture, {0, 0, 40, 20}, upper);
    // The suffix test is exact-case, so c.SPT reaches the decoder still scrambled.
    project.LoadItemPictures(shouted);
    EXPECT_EQ(shouted.picture, nullptr);
}

TEST_F(PictureLoadingTest, MissingPictureEmptiesTheNameAndPlaceholdersLoadOnlyInUseMode) {
    CItem& missing = Add(kPicture, {0, 0, 10, 10}, folder.File("gone.jpg"));
    project.LoadItemPictures(missing);
    EXPECT_EQ(missing.image_file, "");
    EXPECT_EQ(missing.picture, nullptr);

    CItem& photo = Add(kPhoto, {0, 0, 40, 20}, WritePicture(folder, "p.png", 40, 20));
    // Outside use mode a photo placeholder is not loaded.
    project.LoadItemPictures(photo);
    EXPECT_EQ(photo.picture, nullptr);
    EXPECT_FALSE(photo.picture_dib);
    project.mode = kUseMode;
    photo.reload_picture = true;
    project.LoadItemPictures(photo);
    EXPECT_NE(photo.picture, nullptr);
    EXPECT_TRUE(photo.picture_dib);
}

TEST_F(PictureLoadingTest, PhotosAreFittedToTheirPictureAtFullSize) {
    project.mode = kUseMode;
    struct Case {
        std::int32_t w, h;
        RECT expected;
        std::int32_t decoded_width;  // JPEG decoded at 1/4 when that still covers the window
    };
    for (const Case c :
         {Case{3000, 2000, {0, 0, 450, 300}, 750}, Case{400, 300, {0, 0, 300, 225}, 400}}) {
        const std::string jpg = WritePicture(folder, "photo.jpg", c.w, c.h);
        CItem& photo = Add(kPhoto, {0, 0, 300, 300}, jpg);
        project.LoadItemPictures(photo);
        EXPECT_EQ(photo.rect2, c.expected) << c.w;
        EXPECT_EQ(photo.orig_width, c.w);
        EXPECT_EQ(DIBWidth(photo.picture_dib), c.expected.right);
        ASSERT_NE(photo.picture, nullptr);
        EXPECT_EQ(photo.picture->Width(), c.decoded_width);
    }
}

TEST_F(PictureLoadingTest, AReducedPhotoIsDecodedAgainWhenShownLarger) {
    project.mode = kUseMode;
    CItem& photo = Add(kPhoto, {0, 0, 200, 200}, WritePicture(folder, "big.jpg", 2400, 1600));
    project.LoadItemPictures(photo);
    ASSERT_NE(photo.picture, nullptr);
    const std::int32_t reduced = photo.picture->Width();
    EXPECT_LT(reduced, 2400);
    photo.rect2 = {0, 0, 1500, 1000};  // an export at a higher resolution
    photo.reload_picture = false;
    // With reload_picture off, rerender alone makes the load decode again at a size covering the
    // new rectangle, which is kept as set.
    photo.rerender = true;
    project.LoadItemPictures(photo);
    EXPECT_GE(photo.picture->Width(), 1500);
    EXPECT_EQ(photo.rect2, (RECT{0, 0, 1500, 1000}));
}

TEST_F(PictureLoadingTest, TurningByFortyFiveGivesTheBoundingBoxWithBlackCorners) {
    CItem& item = Add(kPicture, {0, 0, 100, 100}, WritePicture(folder, "sq.png", 100, 100));
    item.angle = 45;
    project.LoadItemPictures(item);
    ASSERT_NE(item.picture, nullptr);
    EXPECT_EQ(item.picture->Width(), 141);  // trunc(100 sin 45 + 100 cos 45), pi as 3.1415
    EXPECT_EQ(item.picture->Height(), 141);
    EXPECT_EQ(item.orig_width, 100);
    // Row 0 lies in a corner outside the turned square, which stays black.
    const std::uint8_t* corner = item.picture_dib.Row(0);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
    const std::uint8_t* centre = item.picture_dib.Row(50) + 3 * 50;
    EXPECT_GT(centre[0] + centre[2], 200);

    item.angle = 90;  // a quarter turn swaps the sides before sizing
    item.size_to_picture = true;
    item.image_file = WritePicture(folder, "wide.png", 80, 40);
    item.rect = {0, 0, 100, 100};
    item.reload_picture = true;
    project.LoadItemPictures(item);
    // 80 x 40 turned a quarter is 40 x 80; fitting 100 x 100 to it compares 80/100 = 0 with 40/100
    // = 0 and gives height 100 / 0.5 = 200.
    EXPECT_EQ(item.picture->Width(), 40);
    EXPECT_EQ(item.rect, (RECT{0, 0, 100, 200}));  // equal quotients keep the width
}

TEST_F(PictureLoadingTest, SizeChangedReportsThePictureOrTheOnlyPhoto) {
    CItem& item = Add(kPicture, {0, 0, 10, 10}, WritePicture(folder, "a.png", 64, 48));
    item.fit_canvas_to_picture = true;
    project.LoadItemPictures(item);
    // The picture's own size is reported once, and the request flag is cleared.
    EXPECT_EQ(owner.size_events, (std::vector<std::pair<int, int>>{{64, 48}}));
    EXPECT_FALSE(item.fit_canvas_to_picture);

    project.mode = kUseMode;
    project.fit_photo = true;
    CItem& photo = Add(kPhoto, {0, 0, 10, 10}, WritePicture(folder, "b.png", 30, 20));
    project.LoadItemPictures(photo);
    // In use mode with fit_photo, the one photo's size is reported.
    EXPECT_EQ(owner.size_events.back(), (std::pair<int, int>{30, 20}));
}

TEST_F(PictureLoadingTest, StickerAlphaBecomesItsMask) {
    auto bitmap = Bitmap::Create(20, 10, Bitmap::Kind::kTransparent);
    bitmap->Fill(0x00000000);
    // The left half is fully transparent and the right half opaque green.
    FillSolidRect(*bitmap, {10, 0, 20, 10}, RGB(0, 255, 0));
    const std::string path = folder.File("s.png");
    ASSERT_TRUE(SaveImageFile(*bitmap, path));
    CItem& sticker = Add(kSticker, {0, 0, 20, 10}, path);
    project.LoadItemPictures(sticker);
    ASSERT_TRUE(sticker.aux_dib);
    // At three bytes a pixel, x = 2 falls in the transparent half and x = 15 in the opaque one;
    // offset +1 is the green byte.
    EXPECT_EQ(sticker.aux_dib.Row(5)[3 * 2], 0);
    EXPECT_EQ(sticker.aux_dib.Row(5)[3 * 15], 255);
    EXPECT_EQ(sticker.picture_dib.Row(5)[3 * 15 + 1], 255);
}

TEST_F(PictureLoadingTest, PicturesStickersAndMasksAreDecodedAtTheirShownSizeOncePerFile) {
    owner.view = {0, 0, 800, 600};
    const std::string logo = WritePicture(folder, "logo.jpg", 1600, 1200);
    const std::size_t before = PictureCacheBytes();
    std::vector<CItem*> repeated;
    // Twenty items share one file and one shown size.
    for (int i = 0; i < 20; ++i) {
        CItem& item = Add(kPicture, {0, 0, 160, 120}, logo);
        project.LoadItemPictures(item);
        repeated.push_back(&item);
    }
    // 1/8 of 1600 x 1200 is 200 x 150, which still covers 160 x 120.
    for (const CItem* item : repeated) {
        ASSERT_NE(item->picture, nullptr);
        EXPECT_EQ(item->picture->Width(), 200);  // JPEG at 1/8
        EXPECT_EQ(item->orig_width, 1600);
        EXPECT_EQ(DIBWidth(item->picture_dib), 160);
    }
    // The cache grew by one 200 x 150 bitmap at four bytes a pixel.
    EXPECT_EQ(PictureCacheBytes() - before, 200u * 150 * 4) << "one decode for twenty items";

    // Other formats are scaled once decoded, to exactly the size they are stretched to.
    CItem& masked = *repeated[0];
    masked.mask_file = WritePicture(folder, "mask.png", 1000, 1000);
    masked.reload_mask = true;
    project.LoadItemPictures(masked);
    ASSERT_NE(masked.mask, nullptr);
    // The PNG mask is stretched to exactly the item's 160 x 120.
    EXPECT_EQ(masked.mask->Width(), 160);
    EXPECT_EQ(masked.mask->Height(), 120);
    EXPECT_EQ(DIBWidth(masked.aux_dib), 160);
    CItem& sticker = Add(kSticker, {0, 0, 100, 100}, WritePicture(folder, "s.png", 800, 800));
    project.LoadItemPictures(sticker);
    ASSERT_NE(sticker.picture, nullptr);
    EXPECT_EQ(sticker.picture->Width(), 100);

    // Never more than twice the view's largest side: 400 x 400 are enough for this one.
    owner.view = {0, 0, 200, 150};
    CItem& huge = Add(kPicture, {0, 0, 1000, 800}, logo);
    project.LoadItemPictures(huge);
    ASSERT_NE(huge.picture, nullptr);
    EXPECT_EQ(huge.picture->Width(), 800);  // 1/2: 1/4 leaves 300 rows
    // The picture_dib is still stretched to the full 1000-wide rectangle.
    EXPECT_EQ(DIBWidth(huge.picture_dib), 1000);
}

}  // namespace
