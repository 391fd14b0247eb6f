/*
 * Checks PlaceAroundFaces on a 300-pixel square window and a 200-pixel one. Every placed photo
 * must cover the window and keep the picture's proportions to a pixel or two. Each face must stay
 * inside within a pixel, and the eyes must sit on the upper third where the photo can move that
 * far. Groups too wide to fit are centred, and there is no placement without faces or with an
 * empty window.
 */
#include "model/face_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Covers(const RECT& photo, const RECT& window) {
    return photo.left <= window.left && photo.top <= window.top && photo.right >= window.right &&
           photo.bottom >= window.bottom;
}

// The face box as placed on the card, for a picture shown at `photo`.
struct Placed {
    double left, top, right, bottom, eyes;
};
// Scales by the placed width over the picture width, the same factor the photo was drawn at; eyes
// lies at kEyeLine of the box's height.
Placed OnCard(const FaceBox& face, const RECT& photo, int picture_width) {
    const double s = double(photo.Width()) / picture_width;
    return {photo.left + face.x * s, photo.top + face.y * s, photo.left + (face.x + face.width) * s,
            photo.top + (face.y + face.height) * s,
            photo.top + (face.y + kEyeLine * face.height) * s};
}

TEST(PlaceAroundFaces, CoversKeepsFacesInsideAndPutsEyesOnTheUpperThird) {
    const RECT window{100, 50, 400, 350};  // 300 x 300
    const struct {
        const char* what;
        int width, height;
        std::vector<FaceBox> faces;
        bool eyes_on_third;
    } cases[] = {
        {"one face in a tall photo", 800, 1200, {{300, 500, 120, 120}}, true},
        {"one face at the very top", 1200, 800, {{100, 0, 150, 150}}, false},
        {"a face in the bottom corner", 800, 1200, {{650, 1050, 140, 140}}, false},
        {"two faces far apart in a tall photo", 600, 1800, {{50, 300, 100, 100}, {450, 700, 100, 100}},
         false},
        {"a face in the middle of a square photo", 500, 500, {{200, 150, 100, 100}}, false},
    };
    for (const auto& c : cases) {
        const auto placed = PlaceAroundFaces(window, c.width, c.height, c.faces);
        ASSERT_TRUE(placed) << c.what;
        EXPECT_TRUE(Covers(*placed, window)) << c.what;
        // The proportions of the picture, to a pixel.
        EXPECT_NEAR(double(placed->Width()) / placed->Height(), double(c.width) / c.height,
                    2.0 / placed->Height())
            << c.what;
        for (const FaceBox& face : c.faces) {
            const Placed f = OnCard(face, *placed, c.width);
            // A pixel of slack on each side allows for the offset being rounded to whole pixels
            // and for the far-edge correction.
            EXPECT_GE(f.left, window.left - 1) << c.what;
            EXPECT_LE(f.right, window.right + 1) << c.what;
            EXPECT_GE(f.top, window.top - 1) << c.what;
            EXPECT_LE(f.bottom, window.bottom + 1) << c.what;
            // In the tall photo the scale is 0.375 and the placed size is 300 x 450. The eyes at
            // 548 scale to 205.5, so the top offset is 100 - 205.5 = -105.5, rounded to -106; that
            // puts the eyes at 149.5 on the card, within a pixel of 150.
            if (c.eyes_on_third) {
                EXPECT_NEAR(f.eyes, window.top + window.Height() / 3.0, 1.0) << c.what;
            }
        }
        // The same input always gives the same place.
        EXPECT_EQ(*placed, *PlaceAroundFaces(window, c.width, c.height, c.faces)) << c.what;
    }
}

TEST(PlaceAroundFaces, FacesWiderThanTheWindowAreCentredAndNothingWithoutFaces) {
    const RECT window{0, 0, 200, 200};
    // A group across a wide photo: covering the window leaves room for only part of it.
    const std::vector<FaceBox> group = {{50, 300, 100, 100}, {1850, 300, 100, 100}};
    const auto placed = PlaceAroundFaces(window, 2000, 1000, group);
    ASSERT_TRUE(placed);
    EXPECT_TRUE(Covers(*placed, window));
    // Scale 0.2 gives a 400 x 200 photo. The faces span 10 to 390, wider than 200, so the offset
    // is (200 - 10 - 390) / 2 = -100 and the middle at 1000 lands at -100 + 200 = 100.
    const double s = double(placed->Width()) / 2000;
    const double middle = placed->left + 1000 * s;  // the group's middle
    EXPECT_NEAR(middle, 100, 1);

    EXPECT_FALSE(PlaceAroundFaces(window, 2000, 1000, {}));
    EXPECT_FALSE(PlaceAroundFaces(RECT{0, 0, 0, 200}, 2000, 1000, group));
}

}  // namespace
