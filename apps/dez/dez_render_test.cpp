/*
 * Runs the built dez render command against a 120 x 80 blue card with two photo placeholders and
 * checks the decoded output pixels. The tests cover every output format, photo placement and
 * scaling, stated DPI, the bundled sample's shapes, warnings for broken photos (plain and JSON),
 * EXIF orientation, ICC tagging, face-aware fitting, and one-line failures that leave no file
 * behind. Each test gets a fresh template from the RenderTest fixture before its body runs. Every
 * run goes through Dez, which captures the exit status and both output streams. Exact colours are
 * expected only where the whole path is lossless; elsewhere the checks use margins.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include "dez_test_support.h"
#include "faces/test_face.h"

namespace {

struct RenderTest : DezTest {
    // Placeholders sit at x 0-40 and 40-80, y 0-40, so x 80-120 and y 40-80 show only the blue
    // background.
    RenderTest() { SaveCardTemplate(file, 2); }
};

TEST_F(RenderTest, EveryFormatIsWrittenAtTheTemplatesSize) {
    for (const char* name : {"c.jpg", "c.bmp", "c.gif", "c.png", "c.tif", "c.ico", "c.spt"}) {
        const std::string out = folder.File(name);
        const DezRun run = Dez("render " + file + " " + out);
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        // A successful run prints nothing on stderr, not even a warning.
        EXPECT_EQ(run.err, "");
        const auto image = DecodeImageFile(out);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->Width(), 120) << name;
        EXPECT_EQ(image->Height(), 80) << name;
        // (100, 70) lies outside both placeholders, so only the background shows there; blue is
        // checked with a margin because lossy or palette encoders may shift it.
        EXPECT_GT(GetBValue(PixelOf(*image, 100, 70)), 200) << name << ": the background";
    }
}

TEST_F(RenderTest, PhotosFillThePlaceholdersInOrder) {
    SavePhoto(folder.File("red.png"), RGB(255, 0, 0));
    SavePhoto(folder.File("green.jpg"), RGB(0, 255, 0));
    const std::string out = folder.File("card.png");
    // --size 240x160 doubles the template, so the placeholders become x 0-80 and 80-160, and (200,
    // 40) is background.
    const DezRun run = Dez("render " + file + " " + out + " --photos " + folder.File("red.png") +
                           "," + folder.File("green.jpg") + " --size 240x160 --dpi 300");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto image = DecodeImageFile(out);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 240);
    // Exact red, because both the PNG photo and the PNG output are lossless.
    EXPECT_EQ(PixelOf(*image, 40, 40), RGB(255, 0, 0));
    // The green photo went through JPEG, so its channels are checked with margins.
    EXPECT_GT(GetGValue(PixelOf(*image, 120, 40)), 240);
    EXPECT_LT(GetRValue(PixelOf(*image, 120, 40)), 15);
    EXPECT_EQ(PixelOf(*image, 200, 40), RGB(0, 0, 255));
    // For a PNG, StatedDpi reads pHYs: 300 dpi is stored as 11811 dots per metre, and 11811 *
    // 0.0254 + 0.5 truncates back to 300.
    EXPECT_EQ(StatedDpi(TestFolder::Read(out)), 300);

    // A JPEG states its density in the JFIF header instead, so this checks the other branch of
    // StatedDpi.
    ASSERT_EQ(Dez("render " + file + " " + folder.File("d.jpg") + " --dpi 72").status, 0);
    EXPECT_EQ(StatedDpi(TestFolder::Read(folder.File("d.jpg"))), 72);
}

// The bundled sample keeps its line, polyline and filled polygon at any view size: the image
// is the template's size whatever view the template was read at.
TEST_F(RenderTest, PointShapesOfTheSampleAtEveryViewSize) {
    const std::string sample =
        (std::filesystem::path(DEZ_EXECUTABLE).parent_path() / "sample.crd").string();
    ASSERT_TRUE(std::filesystem::exists(sample)) << sample;
    // The empty string leaves --view out and gives the default as a baseline.
    for (const std::string view : {"", " --view 600x400", " --view 1800x1200", " --view 900x500"}) {
        SCOPED_TRACE(view);
        // The same output path is reused, so each iteration overwrites it and decodes it again.
        const std::string out = folder.File("sample.png");
        const DezRun run = Dez("render " + sample + " " + out + " --mode 0" + view);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto image = DecodeImageFile(out);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->Width(), 1200);
        const COLORREF line = PixelOf(*image, 680, 660);
        // A channel sum under 150 accepts any dark pixel rather than demanding pure black.
        EXPECT_LT(GetRValue(line) + GetGValue(line) + GetBValue(line), 150) << "black line";
        const COLORREF polyline = PixelOf(*image, 800, 660);
        EXPECT_GT(GetRValue(polyline), 150) << "purple polyline";
        EXPECT_LT(GetGValue(polyline), 90) << "purple polyline";
        const COLORREF polygon = PixelOf(*image, 1105, 680);
        EXPECT_GT(GetRValue(polygon), 150) << "polygon filled orange to red";
        EXPECT_LT(GetGValue(polygon), 90) << "polygon filled orange to red";
        EXPECT_LT(GetBValue(polygon), 60) << "polygon filled orange to red";
    }
}

// Compares with no tolerance, so both bitmaps must come from a lossless path; differing sizes fail
// at once without reading any pixel.
bool SamePixels(const Bitmap& a, const Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (std::int32_t y = 0; y < a.Height(); ++y)
        for (std::int32_t x = 0; x < a.Width(); ++x)
            if (PixelOf(a, x, y) != PixelOf(b, x, y))
                return false;
    return true;
}

// One undecodable photo: the file name it is written under, its bytes, and a phrase the warning
// must contain.
struct BrokenPhoto {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Photos that cannot be decoded: a JPEG and a PNG cut short, an empty file, a text.
std::vector<BrokenPhoto> BrokenPhotos(const TestFolder& folder) {
    // Valid files are written first, so the cut copies begin like a real JPEG or PNG and are
    // truncated halfway.
    SavePhoto(folder.File("whole.jpg"), RGB(0, 255, 0));
    SavePhoto(folder.File("whole.png"), RGB(0, 255, 0));
    const std::string jpeg = TestFolder::Read(folder.File("whole.jpg"));
    const std::string png = TestFolder::Read(folder.File("whole.png"));
    return {{"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "cut short"},
            {"cut.png", png.substr(0, png.size() / 2), "cut short"},
            {"empty.jpg", "", "the file is empty"},
            {"text.jpg", "a text, not a picture", "unknown or unreadable image format"}};
}

TEST_F(RenderTest, ABrokenPhotoIsToldAndFailsTheRenderUnlessAllowed) {
    SavePhoto(folder.File("red.png"), RGB(255, 0, 0));
    // The card with the good photo alone: the second placeholder is left empty.
    const std::string one = folder.File("one.png");
    // Reference render: one photo for two placeholders succeeds and leaves the second placeholder
    // empty.
    ASSERT_EQ(Dez("render " + file + " " + one + " --photos " + folder.File("red.png")).status, 0);
    const auto one_photo = DecodeImageFile(one);
    ASSERT_NE(one_photo, nullptr);
    for (const BrokenPhoto& broken : BrokenPhotos(folder)) {
        SCOPED_TRACE(broken.name);
        const std::string photo = folder.File(broken.name);
        // Written before each run, so the second placeholder gets this broken file while the first
        // keeps red.png.
        TestFolder::Write(photo, broken.bytes);
        const std::string out = folder.File("out.png");
        const std::string arguments =
            "render " + file + " " + out + " --photos " + folder.File("red.png") + "," + photo;

        const DezRun run = Dez(arguments);
        // Status 1 even though the picture is still written: a broken photo fails the run without
        // stopping the export.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("dez render: warning: photo not placed: "), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(photo), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(broken.reason), std::string::npos) << run.err;
        // The picture is written with the good photo and the placeholder left empty.
        const auto image = DecodeImageFile(out);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(PixelOf(*image, 20, 20), RGB(255, 0, 0));
        // The output must match the one-photo render pixel for pixel, so the broken photo draws
        // nothing at all into its placeholder.
        EXPECT_TRUE(SamePixels(*image, *one_photo));

        // With --allow-missing, the same warning comes as JSON on stderr and the status is 0.
        const DezRun allowed = Dez(arguments + " --allow-missing --json");
        EXPECT_EQ(allowed.status, 0) << allowed.err;
        // fromJson on the whole of stderr yields an empty object unless stderr holds exactly one
        // JSON object, so the field checks below also fail on extra text.
        const QJsonObject line =
            QJsonDocument::fromJson(QByteArray::fromStdString(allowed.err)).object();
        EXPECT_EQ(line["warning"].toString(), "photo not placed") << allowed.err;
        EXPECT_EQ(line["file"].toString().toStdString(), photo);
        EXPECT_NE(line["message"].toString().toStdString().find(broken.reason),
                  std::string::npos);
    }
}

TEST_F(RenderTest, TurnedCameraPhotosAreUprightAndExportsSayTheyAreSrgb) {
    // std::system returns non-zero when the shell's command -v does not find exiftool.
    if (std::system("command -v exiftool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "exiftool is not installed; it tags the camera photo";
    // Stored 80 x 40, red above green, tagged "turn a quarter clockwise": upright it is 40 x 80
    // with green on the left and red on the right.
    auto stored = Bitmap::Create(80, 40);
    FillSolidRect(*stored, {0, 0, 80, 20}, RGB(255, 0, 0));
    FillSolidRect(*stored, {0, 20, 80, 40}, RGB(0, 255, 0));
    const std::string photo = folder.File("camera.jpg");
    ASSERT_TRUE(SaveImageFile(*stored, photo));
    // -n writes the raw value 6; -overwrite_original keeps exiftool from leaving a backup copy in
    // the test folder.
    ASSERT_EQ(std::system(("exiftool -q -q -n -overwrite_original -Orientation=6 " + photo).c_str()),
              0);
    const std::string out = folder.File("card.jpg");
    const DezRun run = Dez("render " + file + " " + out + " --photos " + photo);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto card = DecodeImageFile(out);
    ASSERT_NE(card, nullptr);
    // x 8 is in the placeholder's left half (green once upright) and x 32 is in its right half
    // (red); the wide margins absorb JPEG loss.
    EXPECT_GT(GetGValue(PixelOf(*card, 8, 20)), 200);
    EXPECT_LT(GetRValue(PixelOf(*card, 8, 20)), 60);
    EXPECT_GT(GetRValue(PixelOf(*card, 32, 20)), 200);
    EXPECT_LT(GetGValue(PixelOf(*card, 32, 20)), 60);

    // The export carries an ICC profile; --no-icc leaves it out.
    EXPECT_NE(TestFolder::Read(out).find("ICC_PROFILE"), std::string::npos);
    // Re-rendered without photos to the same path, since only the ICC marker matters here.
    ASSERT_EQ(Dez("render " + file + " " + out + " --no-icc").status, 0);
    EXPECT_EQ(TestFolder::Read(out).find("ICC_PROFILE"), std::string::npos);
}

TEST_F(RenderTest, FitFacesMovesThePhotoSoThatTheFaceIsInside) {
    if (Dez("--version").out.find("not built in") != std::string::npos)
        GTEST_SKIP() << "this build has no face detection";
    // A 400 x 300 photo with a face right of the middle, in a 40 x 40 placeholder: the usual fit
    // keeps the height and the left edge (53 x 40), cutting the face at the placeholder's
    // right edge; face-aware placement moves the photo left so that the face is inside.
    auto photo = Bitmap::Create(400, 300);
    // The background's red is 70, so any red above 180 at a sampled point comes from the drawn
    // face.
    photo->Fill(MakeArgb(255, 70, 90, 110));
    DrawStandInFace(*photo, 250, 120, 90);
    const std::string path = folder.File("portrait.png");
    ASSERT_TRUE(SaveImageFile(*photo, path));
    // Renders with the given options and reports whether (x, 18), inside the first placeholder, is
    // skin coloured; a failed decode counts as not skin.
    const auto skin_at = [&](const std::string& options, int x) {
        const std::string out = folder.File("card.png");
        const DezRun run = Dez("render " + file + " " + out + " --photos " + path + options);
        EXPECT_EQ(run.status, 0) << run.err;
        const auto card = DecodeImageFile(out);
        return card && GetRValue(PixelOf(*card, x, 18)) > 180;
    };
    // With the default fit, card x 18 maps to about photo x 135 (18 * 300 / 40), which the test
    // expects to be background.
    EXPECT_FALSE(skin_at("", 18));
    EXPECT_TRUE(skin_at(" --fit faces", 18));
    EXPECT_TRUE(skin_at(" --fit faces", 24));
    // --fit standard must give the same placement as the default.
    EXPECT_FALSE(skin_at(" --fit standard", 18));
}

TEST_F(RenderTest, FailuresSayWhyOnOneLineAndWriteNothing) {
    SavePhoto(folder.File("p.png"), RGB(255, 0, 0));
    const std::string photo = folder.File("p.png");
    const std::string out = folder.File("out.png");
    struct Case {
        std::string arguments;
        int status;
        std::string part;
    };
    // Status 2 is expected for rejected arguments and status 1 for failures while reading or
    // writing.
    const Case cases[] = {
        {file + " " + folder.File("out.jpeg"), 1, "unknown image format"},
        {file + " " + folder.File("no/dir/out.png"), 1, "no/dir/out.png"},
        {folder.File("none.crd") + " " + out, 1, "No such file"},
        {file + " " + out + " --layer 1", 1, "the template has 1 layers"},
        {file + " " + out + " --photos " + folder.File("none.png"), 1, "cannot read photo"},
        {file + " " + out + " --photos " + photo + "," + photo + "," + photo, 1,
         "3 photos given, but the layer has 2 photo placeholders"},
        {file + " " + out + " --photos " + photo + " --mode 0", 2, "use mode"},
        {file + " " + out + " --size 0x5", 2, "--size"},
        {file + " " + out + " --dpi 0", 2, "--dpi"},
        {file + " " + out + " --fit sideways", 2, "--fit must be faces or standard"},
        {file, 2, "usage: dez render FILE OUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ExpectFailure(Dez("render " + c.arguments), c.status, c.part);
    }
    // Dez deletes its stdout and stderr capture files, so any third entry would be output left
    // behind by a failed run.
    EXPECT_EQ(folder.EntryCount(), 2u) << "only the template and the photo";
}

}  // namespace
