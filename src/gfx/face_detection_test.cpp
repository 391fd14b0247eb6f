// Faces in real portraits are found, deterministically, and stay inside the placeholder once
// the photo is placed around them.
#include "gfx/face_detection.h"

#include <gtest/gtest.h>

#include "gfx/image_codec.h"
#include "gfx/test_face.h"
#include "gfx/test_photos.h"

namespace {

TEST(FindFaces, RealPortraitsKeepTheirFacesInsidePlaceholders) {
    if (!FaceDetectionBuiltIn())
        GTEST_SKIP() << FaceDetectionSummary();
    int portraits = 0;
    // Each portrait is optional and is skipped when its file is absent.
    for (const char* name : {"messi5.jpg", "lena.jpg"}) {
        const std::string path = test_photos::RealPhoto(name);
        if (path.empty())
            continue;
        ++portraits;
        // Decoded as a placeholder of 200 x 260 would have it: at a reduced size.
        const auto picture = DecodeImageFile(path, {200, 260});
        ASSERT_NE(picture, nullptr) << name;
        const std::vector<FaceBox> faces = FindFaces(*picture);
        ASSERT_FALSE(faces.empty()) << name;
        // A second search must give as many faces, which checks that the search is repeatable.
        const std::vector<FaceBox> again = FindFaces(*picture);
        ASSERT_EQ(again.size(), faces.size()) << name;
        // A tall placeholder and a wide, short one, so faces must survive cropping both ways.
        for (const RECT window : {RECT{10, 20, 210, 280}, RECT{0, 0, 300, 120}}) {
            const auto placed = PlaceAroundFaces(window, picture->Width(), picture->Height(), faces);
            ASSERT_TRUE(placed) << name;
            // s scales picture pixels to the placed rectangle, so face.x * s is an offset within
            // it.
            const double s = double(placed->Width()) / picture->Width();
            // The placed photo must cover the window horizontally.
            EXPECT_LE(placed->left, window.left);
            EXPECT_GE(placed->right, window.right);
            for (const FaceBox& face : faces) {
                // Each face must land inside the window, with one pixel of slack for rounding.
                EXPECT_GE(placed->left + face.x * s, window.left - 1) << name;
                EXPECT_LE(placed->left + (face.x + face.width) * s, window.right + 1) << name;
                EXPECT_GE(placed->top + face.y * s, window.top - 1) << name;
                EXPECT_LE(placed->top + (face.y + face.height) * s, window.bottom + 1) << name;
            }
        }
    }
    // A test with no portrait at all is reported as skipped rather than passed.
    if (portraits == 0)
        GTEST_SKIP() << "no real portraits in " << test_photos::Folder()
                     << " (./do unpacks them from Debian's opencv-doc)";
}

TEST(FindFaces, ADrawnFaceIsFoundWhereItIsAndThePlainBackgroundHasNone) {
    if (!FaceDetectionBuiltIn())
        GTEST_SKIP() << FaceDetectionSummary();
    auto picture = Bitmap::Create(800, 600);
    ASSERT_NE(picture, nullptr);
    picture->Fill(MakeArgb(255, 70, 90, 110));
    // A plain uniform background must give no face.
    EXPECT_TRUE(FindFaces(*picture).empty());
    // Drawn at twice the search size: the search runs on a reduced copy and maps back.
    DrawStandInFace(*picture, 500, 240, 180);
    const std::vector<FaceBox> faces = FindFaces(*picture);
    ASSERT_EQ(faces.size(), 1u);
    // The box centre must lie within 25 pixels horizontally and 40 vertically of the point the
    // face was drawn at.
    EXPECT_NEAR(faces[0].x + faces[0].width / 2, 500, 25);
    EXPECT_NEAR(faces[0].y + faces[0].height / 2, 240, 40);
    // The width must stay near the 180 passed to DrawStandInFace, between 120 and 260.
    EXPECT_GT(faces[0].width, 120);
    EXPECT_LT(faces[0].width, 260);
}

}  // namespace
