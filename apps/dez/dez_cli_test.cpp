/*
 * Runs the dez command-line program on a small saved template and checks what its info, scramble,
 * unscramble, resave and --version commands print, their exit statuses and their one-line
 * failures. InfoTest writes a 1000x800 template whose items are laid out in a 500x400 view. Each
 * test then calls Dez on that file and reads stdout as JSON through ParseJson. Because info scales
 * coordinates to the view it is given, the expected numbers are the drawn ones doubled or halved.
 * Several tests also check that reading and failing commands leave the file, and the folder, as
 * they were.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "dez_test_support.h"
#include "files/file_key.h"
#include "files/scrambled_container.h"
#include "model/headless_owner.h"
#include "model/project.h"

namespace {

// Adds to DezTest one known template written to the fixture's file, so each test starts from the
// same card.
struct InfoTest : DezTest {
    // A 500x400-view template of 1000x800 with a text, a polygon and a group.
    void SaveTemplate(std::int32_t mode = kDesignMode) const {
        // Items below are placed in this 500x400 view while the project is 1000x800, so info at
        // another view scales them: at 1000x800 the text's rect {10, 20, 110, 60} reads back as
        // {20, 40, 220, 120}.
        HeadlessOwner owner;
        owner.view = {0, 0, 500, 400};
        CProject project(owner);
        project.mode = mode;
        project.CreateNewProject();
        project.width = 1000;
        project.height = 800;
        CItem* text = project.AddItem(kText);
        text->rect = {10, 20, 110, 60};
        // A quote, a line break and non-ASCII characters, so the JSON escaping and UTF-8 output
        // are checked.
        text->text = "say \"hi\"\n你好";
        text->font_height = 40;
        CItem* polygon = project.AddItem(kPolygon);
        // Points scale with the view like rects: info reports them doubled at the template's own
        // size.
        polygon->pt_arr = {1, 2, 3, 4, 5, 6};
        polygon->rect = PointsBoundingBox(polygon->pt_arr);
        auto group = std::make_unique<CMultiPhoto>();
        group->rect = {0, 0, 250, 200};
        // These numbers are not coordinates: info reports them unscaled while the group's rect
        // doubles.
        group->item_array = {1000, 1001};
        project.groups.push_back(std::move(group));
        // A fatal assertion here leaves only SaveTemplate, not the calling test.
        ASSERT_TRUE(project.SaveIniFile(file));
    }
};

// When the text does not parse, the error is recorded as a non-fatal failure and an empty object
// is returned, so the lookups that follow fail their expectations instead of crashing.
QJsonObject ParseJson(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// With no --view, info uses the template's own 1000x800, so everything drawn at 500x400 doubles,
// the font height 40 included. item_count is 2 because the group is listed apart from the layer's
// items.
TEST_F(InfoTest, InfoPrintsTheTemplateAtTheTemplatesSizeByDefault) {
    SaveTemplate();
    // Taken before the run to show afterwards that info does not rewrite the file.
    const std::string before = TestFolder::Read(file);
    const DezRun run = Dez("info " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const QJsonObject info = ParseJson(run.out);
    EXPECT_EQ(info["header"]["width"].toInt(), 1000);
    EXPECT_EQ(info["header"]["item_count"].toInt(), 2);
    EXPECT_EQ(info["view"].toArray(), (QJsonArray{1000, 800}));
    EXPECT_EQ(info["active_layer"].toInt(), 0);
    const QJsonArray items = info["layers"][0]["items"].toArray();
    ASSERT_EQ(items.size(), 2);
    const QJsonObject text = items[0].toObject();
    EXPECT_EQ(text["text"].toString().toStdString(), "say \"hi\"\n你好");
    EXPECT_EQ(text["rect"].toArray(), (QJsonArray{20, 40, 220, 120}));
    EXPECT_EQ(text["scale_font"], QJsonValue(true));
    EXPECT_EQ(text["font_height"].toInt(), 80);
    EXPECT_EQ(text["face_name"].toString().toStdString(), "宋体");
    EXPECT_EQ(items[1]["pt_arr"].toArray(), (QJsonArray{2, 4, 6, 8, 10, 12})) << "with the rect";
    EXPECT_EQ(items[1]["shadow"], QJsonValue(false));
    EXPECT_EQ(info["groups"][0]["rect"].toArray(), (QJsonArray{0, 0, 500, 400}));
    EXPECT_EQ(info["groups"][0]["item_array"].toArray(), (QJsonArray{1000, 1001}));
    EXPECT_EQ(TestFolder::Read(file), before) << "info leaves the file alone";
}

// At 250x200 every coordinate halves: {10, 20, 110, 60} becomes {5, 10, 55, 30}. Reading a
// design-mode template in mode 1 still exits 0, with the reader's bad-format message listed under
// "messages".
TEST_F(InfoTest, InfoAtAViewSizeAndInUseMode) {
    SaveTemplate(kDesignMode);
    const DezRun run = Dez("info " + file + " --view 250x200 --mode 1");
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject info = ParseJson(run.out);
    EXPECT_EQ(info["layers"][0]["items"][0]["rect"].toArray(), (QJsonArray{5, 10, 55, 30}));
    EXPECT_EQ(info["messages"].toArray(),
              (QJsonArray{QString::fromStdString(EnglishText(IDS_BAD_FILE_FORMAT))}));
}

// Scrambling twice is not an error: the second run reports the container form and exits 0.
// Unscrambling without --key fails with status 1, and --key=VALUE restores the exact bytes.
// EntryCount of 1 shows that no temporary or backup file is left.
TEST_F(InfoTest, ScrambleAndUnscrambleWithAKey) {
    TestFolder::Write(file, "[HEADER]\r\n");
    ASSERT_EQ(Dez("scramble " + file + " --key seven77").status, 0);
    EXPECT_TRUE(HasContainerMarker(TestFolder::Read(file)));
    const DezRun again = Dez("scramble " + file + " --key seven77");
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("already in container form"), std::string::npos);
    ExpectFailure(Dez("unscramble " + file), 1, "scrambled with another key");
    ASSERT_EQ(Dez("unscramble --key=seven77 " + file).status, 0);
    EXPECT_EQ(TestFolder::Read(file), "[HEADER]\r\n");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

// Resaving at the view the template was drawn in, then reading at that view, gives back the drawn
// rect unchanged.
TEST_F(InfoTest, ResaveRescalesAndWritesTheContainer) {
    SaveTemplate();
    const std::string out = folder.File("out.crd");
    ASSERT_EQ(Dez("resave " + file + " " + out + " --view 500x400").status, 0);
    const QJsonObject info = ParseJson(Dez("info " + out + " --view 500x400").out);
    EXPECT_EQ(info["layers"][0]["items"][0]["rect"].toArray(), (QJsonArray{10, 20, 110, 60}));
    EXPECT_TRUE(HasContainerMarker(TestFolder::Read(out)));
}

TEST_F(InfoTest, VersionSaysWhetherFacesCanBeFound) {
    const DezRun run = Dez("--version");
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind from position 0 tests only whether the output starts with "dez ".
    EXPECT_EQ(run.out.rfind("dez ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("face-aware placement: "), std::string::npos) << run.out;
}

// The face search and the HEIF decoder are libraries of their own, loaded from the library
// folder beside the program's: a copy of the program elsewhere runs without them and says so.
TEST_F(InfoTest, AwayFromItsLibrariesFacesAndHeifAreRefusedWithTheReason) {
    // A copy of the program with no library folder beside it.
    const std::string program = folder.File("dez");
    std::filesystem::copy_file(DEZ_EXECUTABLE, program);
    // Runs the copy; Dez without a second argument runs the built program.
    const auto run = [&](const std::string& arguments) { return Dez(arguments, program); };
    const std::string card = folder.File("card.crd");
    SaveCardTemplate(card, 1);
    // The face check runs only when the built program itself reports OpenCV placement, so a build
    // without faces does not fail here.
    if (Dez("--version").out.find("placement: OpenCV") != std::string::npos) {
        const DezRun version = run("--version");
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_NE(version.out.find("face-aware placement: not available (libdez-faces.so.0"),
                  std::string::npos)
            << version.out;
        ExpectFailure(run("render " + card + " " + folder.File("faces.png") + " --fit faces"), 2,
                      "--fit faces: faces cannot be found here");
    }
    // Skipping at this point keeps the expectations already checked above.
    if (std::system("command -v heif-enc >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "heif-enc (Debian libheif-examples) is not installed";
    const std::string png = folder.File("photo.png"), heic = folder.File("photo.heic");
    SavePhoto(png, RGB(200, 30, 30));
    ASSERT_EQ(std::system(("heif-enc '" + png + "' -o '" + heic + "' >/dev/null 2>&1").c_str()), 0);
    // The built program reads the HEIC, so the copy's failure below comes from the missing library
    // and not from the file.
    ASSERT_EQ(Dez("render " + card + " " + folder.File("here.png") + " --photos " + heic).status, 0);
    const DezRun away = run("render " + card + " " + folder.File("away.png") + " --photos " + heic);
    EXPECT_NE(away.status, 0);
    EXPECT_NE(away.err.find("HEIF pictures cannot be read here (libdez-heif.so.0"),
              std::string::npos)
        << away.err;
    EXPECT_NE(away.err.find("photo.heic"), std::string::npos) << away.err;
}

// Bad arguments exit with 2. Files that cannot be found, read or written, and a bad key from the
// environment, exit with 1.
TEST_F(InfoTest, FailuresSayWhyOnOneLine) {
    ExpectFailure(Dez("info " + folder.File("none.crd")), 1, "No such file");
    ExpectFailure(Dez("info"), 2, "usage: dez info FILE");
    SaveTemplate();
    ExpectFailure(Dez("info " + file + " --view 0x5"), 2, "--view");
    ExpectFailure(Dez("info " + file + " --mode 2"), 2, "--mode");
    ExpectFailure(Dez("info " + file + " --colour red"), 2, "unknown option --colour");
    ExpectFailure(Dez("frobnicate"), 2, "unknown command");
    ExpectFailure(Dez("scramble " + file + " --key ''"), 2, "the file key is empty");
    ExpectFailure(Dez("resave " + file + " " + folder.File("no/dir/out.crd")), 1, "no/dir/out.crd");
    ExpectFailure(Dez("unscramble " + folder.File("none.crd")), 1, "No such file");
    // A file too short to hold a container head: both commands refuse it and neither changes it.
    TestFolder::Write(file, "zzzzzzzzkk");
    ExpectFailure(Dez("info " + file), 1, "(the container is cut short)");
    ExpectFailure(Dez("unscramble " + file), 1, "incomplete container head");
    EXPECT_EQ(TestFolder::Read(file), "zzzzzzzzkk");
    // 89 characters, one more than the 88 the message allows; the test counts on the variable
    // reaching the command that Dez runs.
    EXPECT_EQ(::setenv("DEZ_FILE_KEY", std::string(89, 'k').c_str(), 1), 0);
    ExpectFailure(Dez("info " + file), 1, "DEZ_FILE_KEY: the file key is longer than 88");
    ::unsetenv("DEZ_FILE_KEY");
    // Only the template remains: no failed command wrote an output.
    EXPECT_EQ(folder.EntryCount(), 1u) << "no output file is left behind";
}

}  // namespace
