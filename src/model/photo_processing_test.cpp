/*
 * Checks that an item's values reach the imaging routine in their order, with the effect applied
 * last, and that default values change nothing.
 */
#include "model/photo_processing.h"

#include <gtest/gtest.h>

#include "imaging/test_pixels.h"

namespace {

TEST(PhotoProcessingTest, ItemValuesInOrderThenEffect) {
    CItem item;
    item.type = kPhoto;
    item.contrast = 150;   // 200 -> 236
    item.red = 50;         // then red 236 -> 118
    item.effect_type = 5;  // then the red channel spreads: 118 everywhere
    Dib dib = OnePixel({200, 200, 200});
    Rand15 random;
    ApplyPhotoProcessing(item, dib, random);
    EXPECT_EQ(GetPx(dib, 0, 0), (Px{118, 118, 118}));
}

// All values at 100 and effect 0 must leave every pixel as it was. The expected image is rebuilt
// from the same seed.
TEST(PhotoProcessingTest, DefaultsLeaveThePictureAlone) {
    CItem item;
    item.type = kPhoto;
    Dib dib = RandomDib(9, 9, 1);
    Rand15 random;
    ApplyPhotoProcessing(item, dib, random);
    EXPECT_EQ(dib.Packed(), RandomDib(9, 9, 1).Packed());
}

}  // namespace
