/*
 * Tests CProject::SaveAll through the batch fixture. They cover the folder built beside the path,
 * which item files are copied, the lower-cased extension, and the small thumbnail for other
 * extensions. They also cover the reasons failures give and the copying of paths stored on another
 * machine.
 */
#include <gtest/gtest.h>

#include "output/batch_test_support.h"

namespace {

using batch_test::BatchFixture;
using batch_test::Listing;

TEST(SaveAll, FolderProjectPreviewAndResources) {
    BatchFixture f(0);
    CLayer& layer = *f.project.CurrentLayer();
    // The fixture's first item is a picture, so both its image and its mask file are copied.
    layer.items[0]->image_file = f.scratch.Touch("lib/pic.jpg", "picture");
    layer.items[0]->mask_file = f.scratch.Touch("lib/mask.png", "mask");
    f.project.AddItem(kPhoto)->image_file = f.scratch.Touch("photos/ph.jpg", "photo");
    // A missing file is skipped without failing the save, so it is absent from the listing below.
    f.project.AddItem(kSticker)->image_file = f.scratch.File("lib/missing.png");
    // A text item's file is never copied, whatever it names.
    f.project.AddItem(kText)->image_file = f.scratch.Touch("lib/text.jpg");
    // Stored names that name no file of their own are never copied.
    f.project.AddItem(kPicture)->image_file = f.scratch.File("lib") + "/..";
    f.project.AddItem(kPicture)->image_file = f.scratch.File("lib") + "/.";
    f.project.AddNewLayer();
    // Items of every layer are walked, not only the current one's, so this second-layer picture is
    // copied too.
    f.project.AddItem(kPicture)->image_file = f.scratch.Touch("other/second.bmp", "2nd");

    std::string reason;
    std::filesystem::create_directories(f.scratch.File("out"));
    ASSERT_TRUE(f.project.SaveAll(f.scratch.File("out/card.crd"), &reason, f.context)) << reason;

    const std::string folder = f.scratch.File("out/card_card");
    // The folder "card_card" is the path without its extension, an underscore and the file name.
    // It holds the project, its preview and the resource folder "card".
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"card", "card.crd", "card.jpg"}));
    EXPECT_EQ(TestFolder::Read(folder + "/card.crd").substr(0, 8), "project:");
    // The fixture's writer records the size it was asked for, and a .crd preview asks for 0 by 0.
    EXPECT_EQ(TestFolder::Read(folder + "/card.jpg").substr(0, 10), "image 0x0:");
    EXPECT_EQ(Listing(folder + "/card"),
              (std::vector<std::string>{"mask.png", "ph.jpg", "pic.jpg", "second.bmp"}));
    EXPECT_EQ(TestFolder::Read(folder + "/card/pic.jpg"), "picture");
    EXPECT_EQ(TestFolder::Read(folder + "/card/mask.png"), "mask");
    // The project keeps pointing at its own template and pictures.
    EXPECT_EQ(f.project.project_file, f.scratch.File("template.crd"));
    EXPECT_EQ(layer.items[0]->image_file, f.scratch.File("lib/pic.jpg"));
}

TEST(SaveAll, OtherExtensionGivesASmallSptThumbnail) {
    BatchFixture f(1);
    std::string reason;
    ASSERT_TRUE(f.project.SaveAll(f.scratch.File("Card.XYZ"), &reason, f.context)) << reason;
    const std::string folder = f.scratch.File("Card_Card");
    // The extension is taken lower-cased.
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"Card", "Card.spt", "Card.xyz"}));
    EXPECT_EQ(TestFolder::Read(folder + "/Card.spt").substr(0, 14), "image 150x150:");
}

TEST(SaveAll, FailuresGiveAReasonAndLeaveNoHalfFile) {
    BatchFixture f(1);
    std::string reason;
    EXPECT_FALSE(f.project.SaveAll(f.scratch.File("no/such/folder/card.crd"), &reason, f.context));
    EXPECT_NE(reason.find("cannot create the folder"), std::string::npos) << reason;
    // A bare ".crd" leaves a file name of four characters or fewer, so SaveAll refuses before
    // creating anything.
    EXPECT_FALSE(f.project.SaveAll(f.scratch.File(".crd"), &reason, f.context));

    // The writer refuses the preview, so the project file already written remains but no resource
    // folder is made.
    f.writer.fail_on = "card.jpg";
    EXPECT_FALSE(f.project.SaveAll(f.scratch.File("card.crd"), &reason, f.context));
    EXPECT_EQ(reason, "refused by the test");
    EXPECT_EQ(Listing(f.scratch.File("card_card")), (std::vector<std::string>{"card.crd"}));
}

TEST(SaveAll, CopiesWhatTheLoaderFindsForAPathFromAnotherMachine) {
    BatchFixture f(0);
    f.owner.app_folder = f.scratch.File("app");
    f.scratch.Touch("app/pic_lib/flowers/a.jpg", "from the library");
    // A Windows path stored on another machine: the loader's lookup finds the file under the app
    // folder's pic_lib, and that file is copied under its own name a.jpg.
    f.project.CurrentLayer()->items[0]->image_file = "C:\\lib\\pic_lib\\flowers\\a.jpg";
    std::string reason;
    ASSERT_TRUE(f.project.SaveAll(f.scratch.File("card.crd"), &reason, f.context)) << reason;
    EXPECT_EQ(TestFolder::Read(f.scratch.File("card_card/card/a.jpg")), "from the library");
}

}  // namespace
