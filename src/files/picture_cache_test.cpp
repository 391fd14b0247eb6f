/*
 * Exercises the process-wide picture cache through files written in a test folder: reuse until a
 * file's stamp changes, least-recently-used dropping past a budget, where the budget comes from,
 * which kept size serves a request, and a project reading a rewritten picture again. The fixture
 * resets the host budget after each test, since the cache outlives every test.
 */
#include "files/picture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "files/test_folder.h"
#include "gfx/image_codec.h"
#include "gfx/pixel_drawing.h"
#include "model/headless_owner.h"
#include "model/project.h"

namespace {

// A BMP of one colour: rewriting it in another colour keeps the file's size.
void WriteSolid(const std::string& path, std::int32_t w, std::int32_t h, COLORREF colour) {
    auto bitmap = Bitmap::Create(w, h);
    FillSolidRect(*bitmap, {0, 0, w, h}, colour);
    ASSERT_TRUE(SaveImageFile(*bitmap, path));
}

// Rewrites the picture in another colour and puts its modification time back, so that only a
// decode can tell the new content from the old.
void RewriteUnseen(const std::string& path, std::int32_t w, std::int32_t h, COLORREF colour) {
    const auto modified = std::filesystem::last_write_time(path);
    WriteSolid(path, w, h, colour);
    std::filesystem::last_write_time(path, modified);
}

COLORREF ColourOf(const std::unique_ptr<Bitmap>& picture) {
    // A null picture reads as black, which is none of the colours the tests expect, so a failed
    // load fails the comparison.
    const Argb c = picture ? picture->PixelAt(0, 0) : 0;
    return RGB(ArgbRed(c), ArgbGreen(c), ArgbBlue(c));
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

struct PictureCacheTest : ::testing::Test {
    TestFolder folder;
    ~PictureCacheTest() override { SetPictureCacheBudget(std::nullopt); }
};

TEST_F(PictureCacheTest, AFileIsDecodedOnceUntilItChangesOrIsForgotten) {
    const std::string path = folder.File("a.bmp");
    WriteSolid(path, 64, 48, kRed);
    // Measured against the bytes already kept, since earlier tests of the process may have left
    // pictures in the cache.
    const std::size_t before = PictureCacheBytes();
    EXPECT_EQ(ColourOf(LoadSharedPicture(path, {})), kRed);
    // A 64 x 48 picture kept whole takes 64 * 48 * 4 = 12288 bytes.
    EXPECT_EQ(PictureCacheBytes(), before + 64 * 48 * 4);

    RewriteUnseen(path, 64, 48, kBlue);
    EXPECT_EQ(ColourOf(LoadSharedPicture(path, {})), kRed) << "the kept picture is handed out";
    EXPECT_EQ(PictureCacheBytes(), before + 64 * 48 * 4);

    // A newer modification time: decoded afresh, and the old picture goes.
    WriteSolid(path, 64, 48, kBlue);
    // Pushed a second later so the stamp surely differs from the kept one; the stale entry is
    // dropped on lookup, so the byte count stays the same.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    EXPECT_EQ(ColourOf(LoadSharedPicture(path, {})), kBlue);
    EXPECT_EQ(PictureCacheBytes(), before + 64 * 48 * 4);

    RewriteUnseen(path, 64, 48, kGreen);
    // The stamp is unchanged, so only forgetting the path lets the green content be decoded.
    ForgetSharedPicture(path);
    EXPECT_EQ(PictureCacheBytes(), before);
    EXPECT_EQ(ColourOf(LoadSharedPicture(path, {})), kGreen);

    EXPECT_EQ(LoadSharedPicture(folder.File("gone.bmp"), {}), nullptr);
}

TEST_F(PictureCacheTest, PastTheBudgetTheLeastRecentlyUsedPicturesGo) {
    // Each 300 x 300 picture takes 360000 bytes; two make 720000 and three 1080000, above the
    // 1048576 of 1 MB.
    SetPictureCacheBudget(1);  // 1 MB: two pictures of 300 x 300 fit, three do not
    const std::string a = folder.File("a.bmp");
    const std::string b = folder.File("b.bmp");
    const std::string c = folder.File("c.bmp");
    for (const std::string& path : {a, b, c})
        WriteSolid(path, 300, 300, kRed);
    LoadSharedPicture(a, {});
    LoadSharedPicture(b, {});
    LoadSharedPicture(a, {});  // a is now used more recently than b
    // Keeping c passes the budget, so b, now the least recently used, is dropped.
    LoadSharedPicture(c, {});
    EXPECT_EQ(PictureCacheBytes(), 2u * 300 * 300 * 4);

    RewriteUnseen(a, 300, 300, kBlue);
    RewriteUnseen(b, 300, 300, kBlue);
    EXPECT_EQ(ColourOf(LoadSharedPicture(a, {})), kRed) << "kept";
    // Loading b again keeps it and in turn drops c, the least recently used by then.
    EXPECT_EQ(ColourOf(LoadSharedPicture(b, {})), kBlue) << "dropped, decoded again";

    // Larger than the whole budget: decoded, not kept.
    const std::string big = folder.File("big.bmp");
    WriteSolid(big, 600, 600, kGreen);
    const std::size_t before = PictureCacheBytes();
    EXPECT_EQ(ColourOf(LoadSharedPicture(big, {})), kGreen);
    EXPECT_EQ(PictureCacheBytes(), before);

    // A budget of 0 drops every kept picture at once.
    SetPictureCacheBudget(0);
    EXPECT_EQ(PictureCacheBytes(), 0u);
}

TEST_F(PictureCacheTest, TheBudgetComesFromTheHostTheEnvironmentOrTheDefault) {
    constexpr std::size_t kMB = std::size_t(1) << 20;
    struct Case {
        const char* env;  // nullptr: not set
        std::optional<std::size_t> host;
        std::size_t expected_mb;
    };
    // "64MB", "-5" and the empty string are not whole numbers, so the default stands; a host value
    // wins over any environment value.
    for (const Case c : {Case{nullptr, std::nullopt, kDefaultPictureCacheMB},
                         Case{"64", std::nullopt, 64}, Case{"0", std::nullopt, 0},
                         Case{"64MB", std::nullopt, kDefaultPictureCacheMB},
                         Case{"-5", std::nullopt, kDefaultPictureCacheMB},
                         Case{"", std::nullopt, kDefaultPictureCacheMB}, Case{"64", 8, 8},
                         Case{nullptr, 1024, 1024}}) {
        if (c.env)
            ::setenv("DEZ_PICTURE_CACHE_MB", c.env, 1);
        else
            ::unsetenv("DEZ_PICTURE_CACHE_MB");
        SetPictureCacheBudget(c.host);
        // PictureCacheBudget reads the variable again on each call, so setting it just before the
        // check is enough.
        EXPECT_EQ(PictureCacheBudget(), c.expected_mb * kMB) << (c.env ? c.env : "unset");
    }
    ::unsetenv("DEZ_PICTURE_CACHE_MB");
}

TEST_F(PictureCacheTest, AKeptPictureServesSizesItCoversUpToTwiceOver) {
    const std::string path = folder.File("a.jpg");
    auto bitmap = Bitmap::Create(1600, 1200);
    FillSolidRect(*bitmap, {0, 0, 1600, 1200}, kRed);
    ASSERT_TRUE(SaveImageFile(*bitmap, path));
    const std::size_t before = PictureCacheBytes();
    struct Case {
        ShownSize shown;
        std::int32_t width;  // of the picture handed out
        std::size_t kept;    // pixels kept for the file afterwards
    };
    // Asked for in order, so what is kept adds up. 190 x 140 takes the smaller kept 200 x 150 that
    // covers it. 90 x 60 finds neither kept size near enough, and its decode gives 200 x 150
    // again. 150 x 390 turned by 90 needs 390 x 150, which the kept 400 x 300 serves.
    for (const Case c : {
             Case{{200, 150, 0}, 200, 200 * 150},  // 1/8
             Case{{400, 300, 0}, 400, 200 * 150 + 400 * 300},
             Case{{190, 140, 0}, 200, 200 * 150 + 400 * 300},  // the smaller that covers
             Case{{90, 60, 0}, 200, 200 * 150 + 400 * 300},  // 1/8 again: not kept twice
             Case{{150, 390, 90}, 400, 200 * 150 + 400 * 300},  // turned: needs 390 x 150
             Case{{}, 1600, 200 * 150 + 400 * 300 + 1600 * 1200},  // the whole picture
         }) {
        const std::unique_ptr<Bitmap> picture = LoadSharedPicture(path, c.shown);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), c.width) << c.shown.width;
        EXPECT_EQ(picture->SourceWidth(), 1600);
        EXPECT_EQ(PictureCacheBytes() - before, c.kept * 4) << c.shown.width;
    }
}

TEST_F(PictureCacheTest, SetImageFileReadsARewrittenPictureAfresh) {
    HeadlessOwner owner;
    CProject project(owner);
    project.CreateNewProject();
    const std::string path = folder.File("a.bmp");
    WriteSolid(path, 40, 20, kRed);
    CItem& item = *project.AddItem(kPicture);
    item.rect = {0, 0, 40, 20};
    item.image_file = path;
    item.reload_picture = true;
    // The first load puts the red picture in the cache.
    project.LoadItemPictures(item);
    EXPECT_EQ(ColourOf(LoadSharedPicture(path, {})), kRed);

    RewriteUnseen(path, 40, 20, kBlue);
    project.ClearSelection();
    item.selected = true;
    // With the stamp unchanged, the cache alone would still hand out red; the test expects blue
    // after SetImageFile.
    project.SetImageFile(path, kPicture);
    ASSERT_TRUE(item.reload_picture);
    project.LoadItemPictures(item);
    ASSERT_TRUE(item.picture_dib);
    // Byte 0 of the first pixel is 255 and byte 2 is 0, which the test reads as blue.
    EXPECT_EQ(item.picture_dib.Row(0)[0], 255) << "blue, from the file as it is now";
    EXPECT_EQ(item.picture_dib.Row(0)[2], 0);
}

}  // namespace
