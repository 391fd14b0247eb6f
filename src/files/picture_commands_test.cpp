/*
 * Checks CProject's picture and mask commands against real files in a folder made for each test.
 * The fixture writes two one-byte files, which is enough for them to count as filled. Add clears
 * selected and reload_picture, so each test sets the selection and checks the flag itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/headless_owner.h"
#include "model/project.h"

namespace fs = std::filesystem;

namespace {

struct PictureCommandsTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};
    // The folder is named after the running test, so tests do not share files.
    fs::path dir = fs::temp_directory_path() /
                   ("dez_cmds_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::string photo1 = (dir / "p1.jpg").string();
    std::string photo2 = (dir / "p2.jpg").string();

    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(photo1) << "x";
        std::ofstream(photo2) << "x";
        project.CreateNewProject();
    }
    void TearDown() override { fs::remove_all(dir); }

    CItem* Add(std::int32_t kind, RECT rect) {
        CItem* item = project.AddItem(kind);
        item->rect = rect;
        item->selected = false;
        item->reload_picture = false;
        return item;
    }
};

// Nothing is selected, so the first call selects a, the first empty photo; once a is filled, the
// selection skips the text item and moves to b.
TEST_F(PictureCommandsTest, PhotosFillTheEmptyPlaceholdersInTurn) {
    project.mode = kUseMode;
    CItem* a = Add(kPhoto, {0, 0, 50, 40});
    Add(kText, {0, 0, 10, 10});
    CItem* b = Add(kPhoto, {60, 0, 110, 40});

    project.SetImageFile(photo1, kPhoto);
    EXPECT_EQ(a->image_file, photo1);
    EXPECT_TRUE(a->reload_picture);
    EXPECT_EQ(a->rect2, a->rect);
    EXPECT_FALSE(a->selected);
    EXPECT_TRUE(b->selected);

    project.SetImageFile(photo2, kPhoto);
    EXPECT_EQ(b->image_file, photo2);
    EXPECT_EQ(b->rect2, b->rect);
    // No empty placeholder is left: the selection stays where it was.
    EXPECT_TRUE(b->selected);
    EXPECT_EQ(project.SelectedCount(), 1);
    // Each call that gets past the early returns takes one snapshot.
    EXPECT_EQ(project.undo_history.size(), 2u);
}

TEST_F(PictureCommandsTest, KindRestrictsPicturesAndStickersOnly) {
    project.mode = kUseMode;
    CItem* picture = Add(kPicture, {0, 0, 10, 10});
    CItem* sticker = Add(kSticker, {0, 0, 10, 10});
    CItem* photo = Add(kPhoto, {5, 5, 30, 30});
    picture->selected = sticker->selected = photo->selected = true;

    // The sticker's type does not match kPicture, while the use-mode photo takes the file
    // regardless.
    project.SetImageFile(photo1, kPicture);
    EXPECT_EQ(picture->image_file, photo1);
    EXPECT_NE(sticker->image_file, photo1);
    EXPECT_EQ(photo->image_file, photo1);  // a photo takes the file whatever the kind
    EXPECT_EQ(photo->rect2, photo->rect);
}

TEST_F(PictureCommandsTest, NothingSelectedDoesNothingOutsideUseModePhotos) {
    CItem* photo = Add(kPhoto, {0, 0, 10, 10});
    CItem* picture = Add(kPicture, {0, 0, 10, 10});
    const std::string before = picture->image_file;
    project.SetImageFile(photo1, kPhoto);  // design mode
    project.SetImageFile(photo1, kPicture);
    // Of the three calls only this one passes the early returns and takes a snapshot, so the
    // history holds one entry.
    project.SetImageFile(photo1, -1);  // goes on, but nothing is selected
    EXPECT_EQ(photo->image_file, "");
    EXPECT_EQ(picture->image_file, before);
    EXPECT_EQ(project.undo_history.size(), 1u);

    // With no active layer, even a use-mode photo is refused.
    project.active_layer = -1;
    project.mode = kUseMode;
    project.SetImageFile(photo1, kPhoto);
    EXPECT_EQ(photo->image_file, "");
}

TEST_F(PictureCommandsTest, MaskGoesToEveryCellOfTheGroupAndSkipsOtherKinds) {
    // The queued owner answer makes AddMultiPhoto build one group of two items, as the asserts
    // below require.
    owner.group_answers.push_back(GroupValues{2, 1, 5, 5});
    project.AddMultiPhoto();
    ASSERT_EQ(project.groups.size(), 1u);
    const auto& ids = project.groups[0]->item_array;
    ASSERT_EQ(ids.size(), 2u);
    CItem* first = project.FindItem(std::int32_t(ids[0]));
    CItem* second = project.FindItem(std::int32_t(ids[1]));
    CItem* text = Add(kText, {0, 0, 10, 10});
    project.ClearSelection();
    // The text item is selected too but cannot take a mask; second is not selected and gets the
    // mask only through its group.
    first->selected = text->selected = true;
    first->reload_mask = second->reload_mask = false;

    project.SetMaskFile(photo1);
    EXPECT_EQ(first->mask_file, photo1);
    EXPECT_EQ(second->mask_file, photo1);
    EXPECT_TRUE(second->reload_mask);
    EXPECT_EQ(text->mask_file, "");

    // The same path again changes no flag.
    first->reload_mask = false;
    project.SetMaskFile(photo1);
    EXPECT_FALSE(first->reload_mask);
}

TEST_F(PictureCommandsTest, SelectNextEmptyPhotoLastLayerWins) {
    // full names an existing file and is skipped; empty_here is found on the first layer, then
    // overridden by empty_there on the new layer, whose named file does not exist.
    CItem* full = Add(kPhoto, {0, 0, 10, 10});
    full->image_file = photo1;
    CItem* empty_here = Add(kPhoto, {0, 0, 10, 10});
    project.AddNewLayer();
    CItem* empty_there = Add(kPhoto, {0, 0, 10, 10});
    empty_there->image_file = (dir / "missing.jpg").string();
    project.SelectNextEmptyPhoto();
    EXPECT_FALSE(empty_here->selected);
    EXPECT_TRUE(empty_there->selected);
    EXPECT_EQ(project.SelectedCount(), 1);
}

}  // namespace
