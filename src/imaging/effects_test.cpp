/*
 * Checks that each numeric code given to the effect dispatchers runs the matching filter or
 * adjustment. The dispatcher and the direct call each run on an identical random picture, with
 * Rand15 generators given the same seed, and their packed bytes are compared. Neutral adjustments
 * and unknown codes must leave a picture as it was. The name ids are pinned where the item and
 * photo lists swap noise and blur, and photo processing must apply its adjustments before its
 * effect.
 */
#include "imaging/effects.h"

#include <gtest/gtest.h>

#include <functional>

#include "imaging/filters.h"
#include "imaging/hsl.h"
#include "imaging/test_pixels.h"

namespace {

using Direct = std::function<void(Dib&, Rand15&)>;

// Every value here is away from 100, the level that a 50 brightness example shows is scaled
// against, so each adjustment code visibly changes the picture.
Adjustments Values() {
    Adjustments v;
    v.brightness = 120;
    v.contrast = 80;
    v.hue = 90;
    v.saturation = 130;
    v.red = 110;
    v.green = 95;
    v.blue = 105;
    return v;
}

TEST(EffectsTest, EffectItemCodesRunTheirOperations) {
    const Adjustments v = Values();
    // Indexed by item code. Noise sits at 9 and blur at 10, and the mosaic block is 4. Codes 13
    // and 14 both run AdjustHueSaturation, and 15 to 17 all run AdjustRGB with every value, so the
    // dispatcher is expected to pass the whole set each time.
    const Direct expected[kEffectItemKinds] = {
        [](Dib& d, Rand15&) { MirrorTopBottom(d); },
        [](Dib& d, Rand15&) { MirrorLeftRight(d); },
        [](Dib& d, Rand15&) { InvertColours(d); },
        [](Dib& d, Rand15&) { ToGrey(d); },
        [](Dib& d, Rand15&) { RedChannel(d); },
        [](Dib& d, Rand15&) { GreenChannel(d); },
        [](Dib& d, Rand15&) { BlueChannel(d); },
        [](Dib& d, Rand15&) { Mosaic(d, 4); },
        [](Dib& d, Rand15&) { Emboss(d); },
        [](Dib& d, Rand15& r) { AddNoise(d, {}, 10, r); },
        [](Dib& d, Rand15&) { Blur(d); },
        [&](Dib& d, Rand15&) { AdjustBrightness(d, v.brightness); },
        [&](Dib& d, Rand15&) { AdjustContrast(d, v.contrast); },
        [&](Dib& d, Rand15&) { AdjustHueSaturation(d, v.hue, v.saturation); },
        [&](Dib& d, Rand15&) { AdjustHueSaturation(d, v.hue, v.saturation); },
        [&](Dib& d, Rand15&) { AdjustRGB(d, v.red, v.green, v.blue); },
        [&](Dib& d, Rand15&) { AdjustRGB(d, v.red, v.green, v.blue); },
        [&](Dib& d, Rand15&) { AdjustRGB(d, v.red, v.green, v.blue); },
    };
    for (int code = 0; code < kEffectItemKinds; ++code) {
        // Both pictures come from seed 3, so they start byte for byte equal.
        Dib dib = RandomDib(13, 11, 3), want = RandomDib(13, 11, 3);
        // The noise effect draws from its generator, so both sides need the same sequence from
        // seed 1.
        Rand15 r1(1), r2(1);
        ApplyEffectItem(dib, code, v, r1);
        expected[code](want, r2);
        EXPECT_EQ(dib.Packed(), want.Packed()) << code;
        // A fresh picture from the same seed stands for the input, so a code that changed nothing
        // on both sides cannot pass unnoticed.
        EXPECT_NE(dib.Packed(), RandomDib(13, 11, 3).Packed()) << code;
    }
}

TEST(EffectsTest, PhotoEffectCodesRunTheirOperations) {
    // Photo codes: 0 does nothing, the mosaic block is 6, and blur (10) comes before noise (11),
    // the reverse of the item list.
    const Direct expected[kPhotoEffects] = {
        [](Dib&, Rand15&) {},
        [](Dib& d, Rand15&) { MirrorTopBottom(d); },
        [](Dib& d, Rand15&) { MirrorLeftRight(d); },
        [](Dib& d, Rand15&) { InvertColours(d); },
        [](Dib& d, Rand15&) { ToGrey(d); },
        [](Dib& d, Rand15&) { RedChannel(d); },
        [](Dib& d, Rand15&) { GreenChannel(d); },
        [](Dib& d, Rand15&) { BlueChannel(d); },
        [](Dib& d, Rand15&) { Mosaic(d, 6); },
        [](Dib& d, Rand15&) { Emboss(d); },
        [](Dib& d, Rand15&) { Blur(d); },
        [](Dib& d, Rand15& r) { AddNoise(d, {}, 10, r); },
    };
    for (int code = 0; code < kPhotoEffects; ++code) {
        Dib dib = RandomDib(13, 11, 4), want = RandomDib(13, 11, 4);
        Rand15 r1(1), r2(1);
        ApplyPhotoEffect(dib, code, r1);
        expected[code](want, r2);
        EXPECT_EQ(dib.Packed(), want.Packed()) << code;
    }
}

TEST(EffectsTest, AdjustmentKindsSkipHundredAndUnknownCodesChangeNothing) {
    const Adjustments unchanged;
    // With default Adjustments the adjustment codes must not alter a pixel; -1 and 1000 lie
    // outside the known codes.
    for (int code : {11, 12, 13, 14, 15, 16, 17, 18, -1, 1000}) {
        Dib dib = RandomDib(7, 5, 2);
        ApplyEffectItem(dib, code, unchanged);
        EXPECT_EQ(dib.Packed(), RandomDib(7, 5, 2).Packed()) << code;
    }
    // Photo code 0 is the empty effect; 12 and -1 fall outside the photo list.
    for (int code : {0, 12, -1}) {
        Dib dib = RandomDib(7, 5, 2);
        ApplyPhotoEffect(dib, code);
        EXPECT_EQ(dib.Packed(), RandomDib(7, 5, 2).Packed()) << code;
    }
}

// Noise has id 267 and blur 266 in both lists, at swapped codes; item code 18 gives 0.
TEST(EffectsTest, NamesCrossAtNoiseAndBlur) {
    EXPECT_EQ(EffectItemNameId(0), 257);
    EXPECT_EQ(EffectItemNameId(9), 267);
    EXPECT_EQ(EffectItemNameId(10), 266);
    EXPECT_EQ(EffectItemNameId(17), 277);
    EXPECT_EQ(EffectItemNameId(18), 0);
    EXPECT_EQ(PhotoEffectNameId(0), 268);
    EXPECT_EQ(PhotoEffectNameId(10), 266);
    EXPECT_EQ(PhotoEffectNameId(11), 267);
}

TEST(EffectsTest, PhotoProcessingAdjustsThenApplies) {
    // Brightness 50 halves 200 to 100; the effect (3, inversion) runs after it: 155.
    PhotoProcessing processing;
    processing.values.brightness = 50;
    processing.effect = 3;
    Dib dib = OnePixel({200, 200, 200});
    ApplyPhotoProcessing(dib, processing);
    // 255 - 100 = 155 on every channel.
    EXPECT_EQ(GetPx(dib, 0, 0), (Px{155, 155, 155}));
}

}  // namespace
