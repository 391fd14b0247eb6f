/*
 * Runs `dez batch` end to end on generated templates and photos, checking the dry-run listing,
 * sharding, parallel jobs, measured resolutions, broken photos, the ordered failure of checks,
 * making the destination, and argument errors. BatchTest gives each test source and destination
 * folders inside the test folder. AddPhotos fills the source with solid-colour photos, and Batch
 * wraps the arguments around the template `file`. Results are compared as whole file contents
 * through ResultContents, so any byte that differs between jobs, shards or runs fails a test.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <regex>

#include "batch/batch_manifest.h"
#include "dez_test_support.h"
#include "model/string_table.h"

namespace {

namespace fs = std::filesystem;

struct BatchTest : DezTest {
    std::string src = folder.File("src");
    std::string dst = folder.File("dst");

    BatchTest() {
        fs::create_directories(src);
        fs::create_directories(dst);
    }
    // Photos named `names` in the source folder, each of its own colour.
    void AddPhotos(std::initializer_list<const char*> names) {
        int n = 0;
        for (const char* name : names) {
            ++n;
            SavePhoto(src + "/" + name,
                      RGB(std::uint8_t(40 * n), std::uint8_t(255 - 30 * n), std::uint8_t(20 * n)));
        }
    }
    // The arguments follow the fixed template, --src and --dst words.
    DezRun Batch(const std::string& arguments, const std::string& into) const {
        return Dez("batch " + file + " --src " + src + " --dst " + into + " " + arguments);
    }
};

TEST_F(BatchTest, DryRunListsEveryResultsPhotosAndWritesNothing) {
    SaveCardTemplate(file, 3);
    AddPhotos({"b.jpg", "a.png", "c.jpg", "a.jpg"});
    // x.jfif does not appear in the expected listing below.
    TestFolder::Write(src + "/x.jfif", "not taken");
    // Four photos at 2 per group make two groups, each named new_ plus its first photo's name. The
    // expected listing shows the third placeholder taking the group's first photo again.
    const DezRun run = Batch("--per-group 2 --format crd+jpg --dry-run", dst);
    ASSERT_EQ(run.status, 0) << run.err;
    // The resolutions are checked where print sizes are; here each placeholder has one.
    const auto listing = [](const std::string& out) {
        const auto count = [&](const std::string& word) {
            std::ptrdiff_t n = 0;
            for (auto at = out.find(word); at != std::string::npos; at = out.find(word, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("placeholder"), count("effective_dpi")) << out;
        return std::regex_replace(out, std::regex(R"( effective_dpi [\d.]+ \(low\))"), "");
    };
    EXPECT_EQ(listing(run.out),
              "new_a.crd new_a.jpg\n"
              "    placeholder 1: " +
                  src +
                  "/a.jpg\n"
                  "    placeholder 2: " +
                  src +
                  "/b.jpg\n"
                  "    placeholder 3: " +
                  src +
                  "/a.jpg\n"
                  "new_c.crd new_c.jpg\n"
                  "    placeholder 1: " +
                  src +
                  "/c.jpg\n"
                  "    placeholder 2: " +
                  src +
                  "/a.png\n"
                  "    placeholder 3: " +
                  src + "/c.jpg\n");
    // Shard 4/4 of four single-photo groups lists only the fourth, a.png. Per the expected text,
    // it is named "new_a (2)" because "new_a" already belongs to a.jpg's group.
    EXPECT_EQ(listing(Batch("--per-group 1 --format all --dry-run --shard 4/4", dst).out),
              "new_a (2)_new_a (2)/\n    placeholder 1: " + src +
                  "/a.png\n"
                  "    placeholder 2: " +
                  src + "/a.png\n    placeholder 3: " + src + "/a.png\n");
    // Neither dry run wrote anything.
    EXPECT_TRUE(fs::is_empty(dst));
}

TEST_F(BatchTest, ShardsTogetherWriteTheFullRun) {
    SaveCardTemplate(file, 2);
    // 01.jpg and 01.png would both be named new_01, so one result is renamed "new_01 (2)", and 5
    // photos at 2 per group give 3 results.
    AddPhotos({"01.jpg", "02.jpg", "03.jpg", "04.jpg", "01.png"});
    const std::string full = folder.File("full");
    fs::create_directories(full);
    const DezRun run = Batch("--per-group 2 --format png --jobs 1", full);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("dez batch: 5/5 photos\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("written as \"new_01 (2)\""), std::string::npos) << run.err;
    const auto expected = ResultContents(full);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_TRUE(expected.contains("new_01 (2).png"));

    // The three shards write into `dst` in turn, and together they must equal the single full run.
    for (const char* shard : {"1/3", "2/3", "3/3"}) {
        const DezRun part = Batch("--per-group 2 --format png --shard " + std::string(shard), dst);
        ASSERT_EQ(part.status, 0) << shard << ": " << part.err;
    }
    EXPECT_EQ(ResultContents(dst), expected);
}

TEST_F(BatchTest, TwoJobsWriteTheBytesOfOneWithNoiseAndBorder) {
    // A half-transparent border picture, decoded once and shared by the workers.
    const std::string border = folder.File("border.png");
    // A 60 × 40 picture filled with alpha 128.
    auto frame = Bitmap::Create(60, 40, Bitmap::Kind::kTransparent);
    frame->Fill(MakeArgb(128, 192, 48, 96));
    ASSERT_TRUE(SaveImageFile(*frame, border));
    SaveCardTemplate(file, 1, true, border);
    AddPhotos({"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg"});
    // 1.jpg is the first photo AddPhotos makes, so its colour is (40, 225, 20); new_1 and new_7
    // therefore differ only by each group's noise.
    SavePhoto(src + "/7.jpg", RGB(40, 225, 20));  // the colour of 1.jpg
    const std::string one = folder.File("one");
    fs::create_directories(one);
    ASSERT_EQ(Batch("--format crd+jpg --jobs 1 --dpi 300", one).status, 0);
    const DezRun two = Batch("--format crd+jpg --jobs 2 --dpi 300", dst);
    ASSERT_EQ(two.status, 0) << two.err;
    const auto written = ResultContents(dst);
    // 7 groups at one photo each, with a .crd and a .jpg apiece, make 14 files.
    EXPECT_EQ(written.size(), 14u);
    EXPECT_EQ(written, ResultContents(one));
    EXPECT_NE(written.at("new_1.jpg"), written.at("new_7.jpg")) << "each group draws its own noise";
    EXPECT_EQ(StatedDpi(written.at("new_1.jpg")), 300);
    // Results say they are sRGB, unless --no-icc.
    EXPECT_NE(written.at("new_1.jpg").find("ICC_PROFILE"), std::string::npos);
    const std::string bare = folder.File("bare");
    fs::create_directories(bare);
    // The run writes its JPEG without the profile when given --no-icc.
    ASSERT_EQ(Batch("--format jpg --jobs 1 --no-icc --fit standard", bare).status, 0);
    EXPECT_EQ(ResultContents(bare).at("new_1.jpg").find("ICC_PROFILE"), std::string::npos);
}

// The dry run reads only the photos' headers, and measures each photo as the run that decodes
// it does, whatever its proportions or EXIF turn; a photo it cannot read is said to be so.
TEST_F(BatchTest, TheDryRunMeasuresEachPhotoAsTheRunDoes) {
    // One placeholder of 5 x 2 in on a card printed at 6 x 4 in.
    SaveCardTemplate(file, 1, false, {}, 100);
    const auto save = [&](const std::string& name, int width, int height) {
        auto photo = Bitmap::Create(width, height);
        FillSolidRect(*photo, {0, 0, width, height}, RGB(200, 120, 40));
        ASSERT_TRUE(SaveImageFile(*photo, src + "/" + name));
    };
    save("a_wide.png", 500, 100);
    save("b_tall.jpg", 100, 300);
    const std::string tall = TestFolder::Read(src + "/b_tall.jpg");
    // The first half of a valid JPEG, so decoding runs out of data.
    TestFolder::Write(src + "/c_cut.jpg", tall.substr(0, tall.size() / 2));
    // Stored 300 x 100, upright 100 x 300 as b_tall: measured as it is, it would print at 50.
    const bool turned = std::system("command -v exiftool >/dev/null 2>&1") == 0;
    if (turned) {
        save("d_turned.jpg", 300, 100);
        // Orientation 6 makes the stored 300 × 100 image stand upright as 100 × 300.
        ASSERT_EQ(std::system(("exiftool -q -q -n -overwrite_original -Orientation=6 " + src +
                               "/d_turned.jpg")
                                  .c_str()),
                  0);
    }
    const std::string options = "--per-group 1 --format png --size 6x4in --dpi 300";
    const DezRun dry = Batch(options + " --dry-run", dst);
    ASSERT_EQ(dry.status, 0) << dry.err;
    std::map<std::string, std::string> listed;
    // The pattern captures each photo's name without extension, then either its resolution or its
    // unreadable note.
    const std::regex line(R"(placeholder 1: \S+/(\w+)\.\w+ (effective_dpi [\d.]+|\(unreadable.*\)))");
    for (auto m = std::sregex_iterator(dry.out.begin(), dry.out.end(), line);
         m != std::sregex_iterator(); ++m)
        listed[(*m)[1]] = (*m)[2];
    EXPECT_EQ(listed.size(), turned ? 4u : 3u) << dry.out;
    // The dry run lists one decimal place, and the manifest below holds the same values rounded:
    // 20.2 is recorded as 20.
    EXPECT_EQ(listed["a_wide"], "effective_dpi 50.0") << dry.out;
    EXPECT_EQ(listed["b_tall"], "effective_dpi 20.2") << dry.out;
    EXPECT_EQ(listed["c_cut"],
              "(unreadable: cannot decode " + src + "/c_cut.jpg: the JPEG data is cut short)")
        << dry.out;
    if (turned) {
        EXPECT_EQ(listed["d_turned"], "effective_dpi 20.2") << dry.out;
    }

    // The run, decoding the photos, records the same (rounded).
    const DezRun run = Batch(options + " --jobs 1 --allow-missing", dst);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string reason;
    const auto manifest = ReadBatchManifest(dst + "/" + BatchManifestName(1, 1), reason);
    ASSERT_TRUE(manifest) << reason;
    std::map<std::string, std::int32_t> recorded;
    for (const ManifestRecord& record : manifest->records)
        recorded[record.name] = record.effective_dpi;
    EXPECT_EQ(recorded["new_a_wide"], 50);
    EXPECT_EQ(recorded["new_b_tall"], 20);
    EXPECT_EQ(recorded["new_c_cut"], 0);
    if (turned) {
        EXPECT_EQ(recorded["new_d_turned"], 20);
    }
}

TEST_F(BatchTest, BrokenPhotosAreCountedAndFailTheRunUnlessAllowed) {
    SaveCardTemplate(file, 1);
    AddPhotos({"a.jpg"});
    // An empty file and a text file named as a PNG.
    TestFolder::Write(src + "/b.jpg", "");
    TestFolder::Write(src + "/c.png", "a text, not a picture");
    const DezRun run = Batch("--format png --jobs 2", dst);
    // The run exits with 1 even though all 3 results are written, two of them without their photo.
    EXPECT_EQ(run.status, 1);
    for (const std::string& line :
         {"dez batch: warning: new_b: photo not placed: cannot read " + src +
              "/b.jpg: the file is empty\n",
          "dez batch: warning: new_c: photo not placed: cannot decode " + src +
              "/c.png: unknown or unreadable image format\n",
          "dez batch: 3 of 3 results written to " + dst +
              "; 2 of them without 2 photos that could not be placed (--allow-missing accepts "
              "that)\n"})
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(ResultContents(dst).size(), 3u);
    // The manifest tells what each result lacks, and how sharp its photo prints: the 40-pixel
    // photo fills a placeholder of a third of the card's width.
    std::string reason;
    const auto manifest = ReadBatchManifest(dst + "/" + BatchManifestName(1, 1), reason);
    ASSERT_TRUE(manifest) << reason;
    std::map<std::string, ManifestRecord> records;
    for (const ManifestRecord& record : manifest->records)
        records[record.name] = record;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_GT(records["new_a"].effective_dpi, 0);
    ASSERT_EQ(records["new_a"].warnings.size(), 1u);
    // a.jpg's 40-pixel width spread over a third of the card prints below 150, and that warning is
    // kept in the manifest.
    EXPECT_NE(records["new_a"].warnings[0].find(src + "/a.jpg prints at"), std::string::npos);
    EXPECT_NE(records["new_a"].warnings[0].find("below 150"), std::string::npos);
    EXPECT_EQ(records["new_b"].effective_dpi, 0);
    ASSERT_EQ(records["new_b"].warnings.size(), 1u);
    EXPECT_NE(records["new_b"].warnings[0].find(src + "/b.jpg"), std::string::npos);

    const std::string again = folder.File("again");
    fs::create_directories(again);
    // With --json, standard error carries one JSON object per line; each line must parse on its
    // own.
    const DezRun allowed = Batch("--format png --allow-missing --json", again);
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    std::vector<QJsonObject> lines;
    // A line is taken only up to a newline, so text after the last newline is not checked.
    for (std::size_t at = 0, end; (end = allowed.err.find('\n', at)) != std::string::npos;
         at = end + 1) {
        QJsonParseError error{};
        lines.push_back(QJsonDocument::fromJson(
                            QByteArray::fromStdString(allowed.err.substr(at, end - at)), &error)
                            .object());
        EXPECT_EQ(error.error, QJsonParseError::NoError) << allowed.err;
    }
    // The summary is found by its key rather than its place among the lines.
    const auto last = std::find_if(lines.begin(), lines.end(), [](const QJsonObject& line) {
        return line.contains("summary");
    });
    ASSERT_NE(last, lines.end()) << allowed.err;
    const QJsonObject summary = (*last)["summary"].toObject();
    EXPECT_EQ(summary["written"].toInt(), 3);
    EXPECT_EQ(summary["incomplete"].toInt(), 2);
    EXPECT_EQ(summary["missing_photos"].toInt(), 2);
    EXPECT_EQ(summary["failed"].toInt(), 0);
    // The warning for c.png appears exactly once.
    const auto warned = std::count_if(lines.begin(), lines.end(), [&](const QJsonObject& line) {
        return line["warning"] == "photo not placed" &&
               line["file"].toString().toStdString() == src + "/c.png";
    });
    EXPECT_EQ(warned, 1) << allowed.err;
}

TEST_F(BatchTest, FailedChecksArePrintedInOrderAndNothingIsWritten) {
    // Two levels deep, so the case proves that no folder is made anywhere along it.
    const std::string missing = folder.File("missing/deeper");  // nor is the folder above it
    const std::string unreadable = EnglishText(IDS_CANNOT_OPEN) + " \"" + file +
                                   "\": " + EnglishText(IDS_FILE_UNREADABLE);
    // Each expected message is compared only up to " (", the point where the varying detail
    // begins.
    struct Case {
        bool with_template;
        int placeholders;
        std::string arguments;
        std::vector<std::string> failed;  // each line up to its " ("
    };
    // In the first case every check fails, and all four messages must come in this order: source,
    // destination, template, group size.
    const Case cases[] = {
        {false,
         0,
         file + " --src " + missing + " --dst " + missing + " --per-group 0",
         {EnglishText(IDS_BAD_SOURCE_FOLDER), EnglishText(IDS_BAD_DEST_FOLDER), unreadable,
          EnglishText(IDS_NO_GROUP_SIZE)}},
        {true, 0, file + " --src " + src + " --dst " + dst, {EnglishText(IDS_NO_PLACEHOLDERS)}},
        {true,
         2,
         file + " --src " + src + " --dst " + missing + " --dry-run",
         {EnglishText(IDS_BAD_DEST_FOLDER)}},
        {true,
         2,
         file + " --src " + src + " --dst " + dst + " --per-group 0",
         {EnglishText(IDS_NO_GROUP_SIZE)}},
    };
    AddPhotos({"1.jpg"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The template is removed before each case so the first case really runs without one.
        fs::remove(file);
        if (c.with_template)
            SaveCardTemplate(file, c.placeholders);
        const DezRun run = Dez("batch " + c.arguments);
        EXPECT_EQ(run.status, 1);
        std::string expected;
        for (const std::string& line : c.failed)
            expected += "dez batch: " + line + " (";
        std::string got;
        // Each standard-error line is cut just after its first " ("; every line must end in a
        // newline, or the ASSERT stops the case.
        for (std::size_t at = 0; at < run.err.size();) {
            const std::size_t open = run.err.find(" (", at);
            const std::size_t end = run.err.find('\n', at);
            ASSERT_NE(end, std::string::npos);
            got += run.err.substr(at, open + 2 - at);
            at = end + 1;
        }
        EXPECT_EQ(got, expected) << run.err;
        // No failing case writes into `dst` or makes the missing folder.
        EXPECT_TRUE(fs::is_empty(dst));
        EXPECT_FALSE(fs::exists(missing));
    }
}

TEST_F(BatchTest, AMissingDestinationIsMadeInAFolderThatExists) {
    SaveCardTemplate(file, 1);
    AddPhotos({"1.jpg", "2.jpg"});
    const std::string made = folder.File("made");
    // A dry run does not make the missing destination folder.
    ASSERT_EQ(Batch("--format png --dry-run", made).status, 0);
    EXPECT_FALSE(fs::exists(made)) << "a dry run makes nothing";
    // A trailing slash on the destination is accepted, and the run makes the folder.
    const DezRun run = Batch("--format png", made + "/");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ResultContents(made).size(), 2u);

    // A file in its place is no folder, and none is made inside a missing one.
    TestFolder::Write(folder.File("plain"), "x");
    // A plain file in the destination's place and a folder inside a missing one are both refused
    // with status 1.
    for (const std::string& destination : {folder.File("plain"), folder.File("none/made")}) {
        const DezRun refused = Batch("--format png", destination);
        ExpectFailure(refused, 1, EnglishText(IDS_BAD_DEST_FOLDER) + " (--dst " + destination + ")");
    }
    EXPECT_FALSE(fs::exists(folder.File("none")));
}

// Every wrong invocation exits with 2 before anything is written.
TEST_F(BatchTest, WrongArgumentsExitWithTwo) {
    SaveCardTemplate(file, 1);
    struct Case {
        std::string arguments;
        std::string part;
    };
    // Each case pairs the arguments with a fragment the error message must contain.
    const Case cases[] = {
        {file + " --dst " + dst, "--src is required"},
        {file + " --src " + src, "--dst is required"},
        {"--src " + src + " --dst " + dst, "usage: dez batch FILE"},
        {file + " --src " + src + " --dst " + dst + " --format webp", "--format"},
        {file + " --src " + src + " --dst " + dst + " --format 14", "--format"},
        {file + " --src " + src + " --dst " + dst + " --shard 3/2", "--shard"},
        {file + " --src " + src + " --dst " + dst + " --shard 0/2", "--shard"},
        {file + " --src " + src + " --dst " + dst + " --shard 2", "--shard"},
        {file + " --src " + src + " --dst " + dst + " --jobs 0", "--jobs"},
        {file + " --src " + src + " --dst " + dst + " --per-group -1", "--per-group"},
        {file + " --src " + src + " --dst " + dst + " --prefix a/b", "--prefix"},
        {file + " --src " + src + " --dst " + dst + " --dry-run=yes", "unknown option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ExpectFailure(Dez("batch " + c.arguments), 2, c.part);
    }
    EXPECT_TRUE(fs::is_empty(dst));
}

}  // namespace
