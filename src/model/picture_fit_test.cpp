/*
 * Table tests of FitRectToPicture over item kinds, flags, picture sizes and rectangles, plus
 * direct checks of the two ratio rules, using FixedSizeImage pictures.
 */
#include "model/picture_fit.h"

#include <gtest/gtest.h>

#include "model/fixed_size_image.h"

namespace {

struct FitCase {
    const char* name;
    std::int32_t type;
    bool size_to_picture;
    int picture_width;  // 0 with picture_height 0: no picture
    int picture_height;
    RECT rect;
    RectSize expected;
};

class FitRectToPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitRectToPictureTest, Fits) {
    const FitCase& c = GetParam();
    CItem item;
    item.type = c.type;
    item.size_to_picture = c.size_to_picture;
    // A picture is attached only when a side is non-zero, so 0 by 0 means no picture.
    if (c.picture_width || c.picture_height)
        item.picture = FixedSizeImage::Make(c.picture_width, c.picture_height);
    EXPECT_EQ(FitRectToPicture(item, c.rect), c.expected);
}

// For 100 by 200 in 50 by 50, qx = 2 and qy = 4, so the width stays and the height is 50 / 0.5 =
// 100. Without size_to_picture a picture item does not follow its picture. The offset only moves
// the rectangle. In the last case qy ≥ qx keeps width 1000, and the height 1000 × 2000000000
// exceeds 32 bits, so the size stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRectToPictureTest,
    ::testing::Values(
        // Quotients 10 and 6: the height is kept and the picture covers the window.
        FitCase{"WidePhotoKeepsHeight", kPhoto, false, 3000, 2000, {0, 0, 300, 300}, {450, 300}},
        // Equal quotients keep the width, even though the picture then leaves a gap.
        FitCase{"EqualQuotientsKeepWidth", kPhoto, false, 400, 300, {0, 0, 300, 300}, {300, 225}},
        FitCase{"OffsetRectangle", kPhoto, false, 400, 300, {50, 60, 350, 360}, {300, 225}},
        FitCase{"PictureWithSizeToPicture", kPicture, true, 100, 200, {0, 0, 50, 50}, {50, 100}},
        FitCase{"PictureWithoutSizeToPicture", kPicture, false, 100, 200, {0, 0, 50, 50}, {50, 50}},
        FitCase{"NoPicture", kPhoto, false, 0, 0, {0, 0, 300, 300}, {300, 300}},
        FitCase{"EmptyWidth", kPhoto, false, 400, 300, {10, 0, 10, 300}, {0, 300}},
        FitCase{"EmptyHeight", kPhoto, false, 400, 300, {0, 10, 300, 10}, {300, 0}},
        FitCase{"PictureOfNoHeight", kPhoto, false, 400, 0, {0, 0, 300, 300}, {300, 300}},
        FitCase{"PictureOfNoWidth", kPhoto, false, 0, 300, {0, 0, 300, 300}, {300, 300}},
        FitCase{"ResultBeyond32Bits", kPhoto, false, 1, 2000000000, {0, 0, 1000, 1}, {1000, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PictureRulesTest, HeightAndWidthFollowTheRatio) {
    const FixedSizeImage picture(400, 300);
    EXPECT_EQ(HeightForWidth(picture, 100), 75);
    EXPECT_EQ(HeightForWidth(picture, 101), 75);  // 75.75 truncated
    EXPECT_EQ(WidthForHeight(picture, 75), 100);
    // 10 × 400 / 300 = 13.33, truncated.
    EXPECT_EQ(WidthForHeight(picture, 10), 13);  // 13.33 truncated
    EXPECT_EQ(HeightForWidth(FixedSizeImage(400, 0), 100), std::nullopt);
    EXPECT_EQ(WidthForHeight(FixedSizeImage(0, 300), 100), std::nullopt);
}

}  // namespace
