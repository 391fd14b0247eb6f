/*
 * Tests the stored-path helpers against files made under a temporary root. The root name carries
 * the random seed and the test name, so runs and tests do not collide. Touch creates the parent
 * folders and a one-byte file.
 */
#include "files/picture_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct PicturePathsTest : ::testing::Test {
    fs::path root =
        fs::temp_directory_path() /
        ("dez_paths_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string app = (root / "app").string();

    void SetUp() override { fs::create_directories(root / "app"); }
    void TearDown() override { fs::remove_all(root); }

    std::string Touch(const std::string& relative) {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path.string();
    }
};

TEST_F(PicturePathsTest, FileNameSplitsAtEitherSeparator) {
    EXPECT_EQ(StoredFileName("C:\\old\\res\\a.jpg"), "a.jpg");
    EXPECT_EQ(StoredFileName("/home/u/b.png"), "b.png");
    EXPECT_EQ(StoredFileName("C:\\mixed/dir\\c.bmp"), "c.bmp");
    EXPECT_EQ(StoredFileName("plain.gif"), "plain.gif");
    // A trailing separator leaves no file name.
    EXPECT_EQ(StoredFileName("ends\\"), "");
}

TEST_F(PicturePathsTest, AnExistingStoredPathWins) {
    const std::string direct = Touch("elsewhere/a.jpg");
    // The file is present in extern_res too, but the stored path exists and is returned first.
    Touch("app/extern_res/a.jpg");
    EXPECT_EQ(ResolvePicturePath(direct, app, ""), direct);
}

TEST_F(PicturePathsTest, ExternResComesBeforeTheProjectFolder) {
    const std::string project = (root / "work" / "card.crd").string();
    const std::string beside = Touch("work/card/a.jpg");
    // Only the project folder holds a.jpg at first; once extern_res has it, extern_res wins.
    EXPECT_EQ(ResolvePicturePath("D:\\gone\\a.jpg", app, project), beside);
    const std::string extern_res = Touch("app/extern_res/a.jpg");
    EXPECT_EQ(ResolvePicturePath("D:\\gone\\a.jpg", app, project), extern_res);
}

TEST_F(PicturePathsTest, LibraryMarkersWithEitherSeparator) {
    const std::string flowers = Touch("app/pic_lib/flowers/a.jpg");
    // The backslashed tail is converted, so the result uses forward slashes after app.
    EXPECT_EQ(ResolvePicturePath("C:\\old\\res\\pic_lib\\flowers\\a.jpg", app, ""),
              app + "/pic_lib/flowers/a.jpg");
    EXPECT_EQ(ResolvePicturePath("/old/res/pic_lib/flowers/a.jpg", app, ""), flowers);
    // The marker must be a whole folder name.
    EXPECT_EQ(ResolvePicturePath("C:\\old\\my_pic_lib\\flowers\\a.jpg", app, ""), "");
    const std::string mask = Touch("app/mask_lib/m.png");
    EXPECT_EQ(ResolvePicturePath("C:\\x\\mask_lib\\m.png", app, ""), app + "/mask_lib/m.png");
    EXPECT_TRUE(fs::exists(mask));
}

TEST_F(PicturePathsTest, MarkersAreTriedInOrderAndMissingGivesEmpty) {
    const std::string stored = "C:\\pic_lib\\photos\\p.jpg";
    // Neither marker's rebuilt path exists yet.
    EXPECT_EQ(ResolvePicturePath(stored, app, ""), "");
    Touch("app/photos/p.jpg");
    // Now the photos marker's path exists and is returned.
    EXPECT_EQ(ResolvePicturePath(stored, app, ""), app + "/photos/p.jpg");
    Touch("app/pic_lib/photos/p.jpg");
    // Now the pic_lib path exists and wins, since pic_lib is tried first.
    EXPECT_EQ(ResolvePicturePath(stored, app, ""), app + "/pic_lib/photos/p.jpg");
    // An empty stored path has no name and no marker.
    EXPECT_EQ(ResolvePicturePath("", app, ""), "");
}

}  // namespace
