/*
 * Checks that PlanPhotoDecodes predicts exactly what an exporting project requests, and that
 * BatchPhotoPrefetch hands out what it decoded. A RecordingSupply takes the prefetch's place
 * during export to capture the requests. The other tests call Decode, Take, Forget and the border
 * calls directly, covering face search and a border file rewritten after decoding.
 */
#include "output/batch_prefetch.h"

#include <gtest/gtest.h>

#include <tuple>

#include "files/test_folder.h"
#include "gfx/face_detection.h"
#include "gfx/image_codec.h"
#include "gfx/pixel_drawing.h"
#include "gfx/test_face.h"
#include "model/headless_owner.h"

namespace {

using Request = std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>;

// Records what the project asks for and supplies nothing.
struct RecordingSupply : PictureSupply {
    // The requests in call order as path, width, height and angle, the same shape that Requests
    // builds from a plan.
    std::vector<Request> requests;
    SuppliedPicture Take(const std::string& path, std::int32_t width, std::int32_t height,
                         std::int32_t angle) override {
        requests.emplace_back(path, width, height, angle);
        return {};
    }
    std::unique_ptr<ImageObject> Border(const std::string&) override { return nullptr; }
};

struct PrefetchTest : ::testing::Test {
    TestFolder folder;
    HeadlessOwner owner;
    CProject project{owner};
    std::vector<std::string> photos;
    BatchSettings settings;

    // Each test starts from a 240 x 160 project in use mode without a frame, three red 64 x 48 PNG
    // photos in a fresh folder, two photos per group and an image format.
    PrefetchTest() {
        owner.app_folder = folder.path().string();
        project.mode = kUseMode;
        project.CreateNewProject();
        project.width = 240;
        project.height = 160;
        project.CurrentLayer()->frame = false;
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            auto bitmap = Bitmap::Create(64, 48);
            FillSolidRect(*bitmap, {0, 0, 64, 48}, RGB(200, 10, 10));
            photos.push_back(folder.File(name));
            EXPECT_TRUE(SaveImageFile(*bitmap, photos.back()));
        }
        settings.per_group = 2;
        settings.format = 4;  // png
    }
    CItem& AddPlaceholder(RECT rect, std::int32_t angle2 = 0) {
        CItem& item = *project.AddItem(kPhoto);
        item.rect = item.rect2 = rect;
        item.angle2 = angle2;
        return item;
    }
    static std::vector<Request> Requests(const std::vector<PhotoDecode>& decodes) {
        std::vector<Request> requests;
        for (const PhotoDecode& d : decodes)
            requests.emplace_back(d.path, d.shown.width, d.shown.height, d.shown.angle);
        return requests;
    }
};

TEST_F(PrefetchTest, PlannedDecodesAreWhatTheExportAsksFor) {
    owner.view = {0, 0, 160, 100};  // the export maps the view onto 240 x 160
    AddPlaceholder({0, 0, 50, 40});
    // This placeholder is turned 90 degrees, and its angle must appear in both the plan and the
    // request.
    AddPlaceholder({55, 0, 111, 37}, 90);
    AddPlaceholder({0, 50, 33, 99});  // takes the group's first photo again
    project.AddItem(kText);
    // Starting at 0, the placeholders take a, b and then a again: three decodes. Starting at 2,
    // the first and third take c, while the second points past the list: two decodes.
    for (const std::size_t first : {std::size_t(0), std::size_t(2)}) {
        const BatchGroup group{0, first, "new_a", "new_a"};
        const auto planned = PlanPhotoDecodes(project, photos, group, settings);
        EXPECT_EQ(planned.size(), first == 0 ? 3u : 2u);
        RecordingSupply supply;
        ExportContext context;
        context.pictures = &supply;
        // Placing the group and exporting through the recorder yields the real requests in stack
        // order. These must equal the plan exactly.
        project.PlaceBatchGroup(photos, first, settings.per_group);
        ASSERT_TRUE(project.SaveImage(folder.File("out.png"), 0, 0, context));
        EXPECT_EQ(supply.requests, Requests(planned));
    }
    settings.format = 0;  // project files only: nothing is drawn
    EXPECT_TRUE(PlanPhotoDecodes(project, photos, {0, 0, "n", "n"}, settings).empty());
    settings.format = 4;
    project.mode = kDesignMode;  // placeholders take no photos in design mode
    EXPECT_TRUE(PlanPhotoDecodes(project, photos, {0, 0, "n", "n"}, settings).empty());
}

TEST_F(PrefetchTest, EachDecodeIsHandedOutOnceAndForgottenGroupsKeepNothing) {
    const PhotoDecode a{photos[0], {32, 24, 0}};
    const PhotoDecode b{photos[1], {32, 24, 0}};
    // Group 0 plans the same decode of a twice, and group 1 plans b once.
    BatchPhotoPrefetch prefetch({{a, a}, {b}});
    const auto take = [&](const PhotoDecode& d) {
        return prefetch.Take(d.path, d.shown.width, d.shown.height, d.shown.angle).picture;
    };
    EXPECT_EQ(take(a), nullptr) << "not started: the project decodes it itself";
    prefetch.Decode(0, 0);
    prefetch.Decode(0, 1);
    // Each Take receives one of the two decodes of a, since each entry is marked taken.
    for (int i = 0; i < 2; ++i) {
        const auto picture = take(a);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 32) << "halved, still covering 32 x 24";
    }
    // A third request finds both entries already taken.
    EXPECT_EQ(take(a), nullptr);
    EXPECT_EQ(prefetch.Take(photos[0], 31, 24, 0).picture, nullptr) << "another size";
    prefetch.Forget(1);
    // Decode returns early for a forgotten group without marking the entry started, so Take finds
    // nothing.
    prefetch.Decode(1, 0);
    EXPECT_EQ(take(b), nullptr);
}

// A template that places photos around their faces has them searched with the decoding, on the
// workers that decode, as the drawing's own search would find them; a turned photo is searched
// when drawn, once turned.
TEST_F(PrefetchTest, FacesAreSearchedWithTheDecodingOfUnturnedPhotos) {
    if (!FaceDetectionBuiltIn())
        GTEST_SKIP() << FaceDetectionSummary();
    auto portrait = Bitmap::Create(400, 300);
    portrait->Fill(MakeArgb(255, 70, 90, 110));
    DrawStandInFace(*portrait, 250, 120, 90);
    const std::string path = folder.File("portrait.png");
    ASSERT_TRUE(SaveImageFile(*portrait, path));
    photos = {path};
    settings.per_group = 1;
    owner.view = {0, 0, 240, 160};
    AddPlaceholder({0, 0, 100, 100});
    AddPlaceholder({120, 0, 220, 100}, 90);
    const BatchGroup group{0, 0, "n", "n"};
    // With fit_faces off, no decode searches for faces.
    EXPECT_FALSE(PlanPhotoDecodes(project, photos, group, settings)[0].find_faces);
    project.fit_faces = true;
    const auto planned = PlanPhotoDecodes(project, photos, group, settings);
    ASSERT_EQ(planned.size(), 2u);
    EXPECT_TRUE(planned[0].find_faces);
    // The placeholder turned 90 degrees is planned without a face search.
    EXPECT_FALSE(planned[1].find_faces);

    BatchPhotoPrefetch prefetch({planned});
    prefetch.Decode(0, 0);
    prefetch.Decode(0, 1);
    const SuppliedPicture upright =
        prefetch.Take(path, planned[0].shown.width, planned[0].shown.height, 0);
    const Bitmap* picture = AsBitmap(upright.picture.get());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(upright.faces.has_value());
    // The supplied faces must equal a fresh search on the supplied picture, so searching during
    // decoding finds what the drawing would find.
    const std::vector<FaceBox> expected = FindFaces(*picture);
    ASSERT_EQ(upright.faces->size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(upright.faces->front().x, expected.front().x);
    EXPECT_EQ(upright.faces->front().y, expected.front().y);
    EXPECT_EQ(upright.faces->front().width, expected.front().width);
    const SuppliedPicture turned =
        prefetch.Take(path, planned[1].shown.width, planned[1].shown.height, 90);
    EXPECT_NE(turned.picture, nullptr);
    // The turned decode still supplies its picture, but leaves faces empty for the drawing to
    // search once turned.
    EXPECT_FALSE(turned.faces.has_value());
}

TEST_F(PrefetchTest, TheBorderPictureIsDecodedOnceForEveryProject) {
    const std::string border = folder.File("border.png");
    auto frame = Bitmap::Create(240, 160);
    FillSolidRect(*frame, {0, 0, 240, 160}, RGB(10, 200, 10));
    ASSERT_TRUE(SaveImageFile(*frame, border));
    const auto use_border = [&](CProject& card) {
        CLayer& layer = *card.CurrentLayer();
        layer.frame = true;
        layer.frame_type = kPictureBorder;
        layer.img_file = border;
        layer.img_type = kAlphaPicture;
    };
    use_border(project);
    EXPECT_EQ(PlanBorderDecode(project, settings), border);

    // An empty photo plan, so only the border is prefetched.
    BatchPhotoPrefetch prefetch({}, border);
    EXPECT_EQ(prefetch.Border(border), nullptr) << "not started: the project decodes it itself";
    prefetch.DecodeBorder();
    // From here on the file is red: only the picture decoded before draws green.
    FillSolidRect(*frame, {0, 0, 240, 160}, RGB(200, 10, 10));
    ASSERT_TRUE(SaveImageFile(*frame, border));
    // Another file gets null even though the border is already decoded.
    EXPECT_EQ(prefetch.Border(folder.File("other.png")), nullptr);
    HeadlessOwner other_owner;
    CProject other(other_owner);
    other.CreateNewProject();
    other.width = 240;
    other.height = 160;
    use_border(other);
    ExportContext context;
    context.pictures = &prefetch;
    // Both projects must draw the green decoded before the file turned red. The second project
    // never triggered a decode, so it too drew a copy of the single decode.
    for (CProject* card : {&project, &other}) {
        ASSERT_TRUE(card->SaveImage(folder.File("out.png"), 0, 0, context));
        const auto out = DecodeImageFile(folder.File("out.png"));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->PixelAt(120, 80), MakeArgb(255, 10, 200, 10));
    }

    CLayer& layer = *project.CurrentLayer();
    layer.frame_type = kSolidBorder;  // a drawn frame takes no picture
    // A solid border loads no picture file, so nothing is planned.
    EXPECT_EQ(PlanBorderDecode(project, settings), "");
    layer.frame_type = kPictureBorder;
    settings.format = 0;  // project files only: nothing is drawn
    EXPECT_EQ(PlanBorderDecode(project, settings), "");
}

}  // namespace
