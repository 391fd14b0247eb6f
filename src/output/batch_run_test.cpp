/*
 * Tests the fully automatic batch run and the checks before it, using BatchFixture and
 * RunAutomatically from the test support. The support's RecordingWriter writes each placeholder's
 * photo name instead of pixels. Cases cover grouping, result files per format, name clashes, a
 * failing writer, the order of the checks and an empty source.
 */
#include <gtest/gtest.h>

#include "output/batch_test_support.h"

namespace {

using batch_test::BatchFixture;
using batch_test::Listing;
using batch_test::RunAutomatically;
using batch_test::Texts;
using Kind = BatchReport::Kind;

std::vector<std::string> StatusTexts(const std::vector<BatchReport>& reports) {
    return Texts(reports, Kind::kStatus);
}

// Ten photos in groups of three give groups starting at 01, 04, 07 and 10, each result named with
// the prefix "new_" and the stem of its first photo.
TEST(FullAutoBatch, TenPhotosInGroupsOfThree) {
    BatchFixture f(3);
    f.AddPhotos(10);
    f.settings.per_group = 3;
    std::vector<BatchReport> reports;
    EXPECT_TRUE(RunAutomatically(f, [&](const BatchReport& r) { reports.push_back(r); }));

    EXPECT_EQ(Listing(f.settings.destination),
              (std::vector<std::string>{"new_01.jpg", "new_04.jpg", "new_07.jpg", "new_10.jpg"}));
    // Each group starts the noise sequence from its own seed: group 0 from seed 1.
    EXPECT_EQ(f.Result("new_01.jpg"), "image 0x0: 01.jpg 02.jpg 03.jpg 41 18467 6334");
    EXPECT_EQ(f.Result("new_07.jpg").substr(0, 31), "image 0x0: 07.jpg 08.jpg 09.jpg");
    // The last group holds only photo 10, so its other two placeholders record "-".
    EXPECT_EQ(f.Result("new_10.jpg").substr(0, 22), "image 0x0: 10.jpg - - ");

    // Progress counts rise by the group size and the last step stops at the total: 3, 6, 9, then
    // 10.
    EXPECT_EQ(
        StatusTexts(reports),
        (std::vector<std::string>{"开始全自动处理", "共需处理图像10张，已处理3张",
                                  "共需处理图像10张，已处理6张", "共需处理图像10张，已处理9张",
                                  "共需处理图像10张，已处理10张",
                                  "全自动处理已完成：已写入4个结果，0个失败"}));
    // A single beep marks the end of the whole run.
    EXPECT_EQ(f.owner.beeps, 1);
    // After the run every placeholder is emptied and flagged for reload, and rect2 equals rect
    // again, though the fixture had set it to {1, 2, 3, 4}.
    for (const auto& item : f.project.CurrentLayer()->items)
        if (item->type == kPhoto) {
            EXPECT_EQ(item->image_file, "");
            EXPECT_TRUE(item->reload_picture);
            EXPECT_EQ(item->rect2, item->rect);
        }
}

// With per_group 1, every placeholder gets index start + k mod 1 = start, so both placeholders
// show the group's one photo.
TEST(FullAutoBatch, MorePlaceholdersThanPhotosPerGroupRepeatTheGroup) {
    BatchFixture f(2);
    f.AddPhotos(2);
    f.settings.per_group = 1;
    RunAutomatically(f, nullptr);
    EXPECT_EQ(f.Result("new_01.jpg").substr(0, 22), "image 0x0: 01.jpg 01.j");
    EXPECT_EQ(f.Result("new_02.jpg").substr(0, 22), "image 0x0: 02.jpg 02.j");
}

TEST(FullAutoBatch, EachFormatWritesItsFiles) {
    struct Case {
        std::int32_t format;
        std::vector<std::string> files;
    };
    // Each format code with the exact sorted listing it must leave: code 10 leaves two files per
    // result, and code 13 leaves one entry without an extension.
    const Case cases[] = {
        {0, {"new_01.crd"}},
        {6, {"new_01.ico"}},
        {10, {"new_01.crd", "new_01.png"}},
        {13, {"new_01_new_01"}},
    };
    for (const Case& c : cases) {
        BatchFixture f(1);
        f.AddPhotos(1);
        f.settings.format = c.format;
        RunAutomatically(f, nullptr);
        EXPECT_EQ(Listing(f.settings.destination), c.files) << c.format;
    }
}

// a.jpg and a.png share the stem "a", so the second result is renamed "new_a (2)" and one kRenamed
// report names it. The sorted listing puts "new_a (2).jpg" first because ' ' sorts before '.'.
TEST(FullAutoBatch, SameNameStemsKeepBothResults) {
    BatchFixture f(1);
    f.scratch.Touch("src/a.jpg");
    f.scratch.Touch("src/a.png");
    std::vector<BatchReport> reports;
    RunAutomatically(f, [&](const BatchReport& r) { reports.push_back(r); });
    EXPECT_EQ(Listing(f.settings.destination),
              (std::vector<std::string>{"new_a (2).jpg", "new_a.jpg"}));
    EXPECT_EQ(f.Result("new_a.jpg").substr(0, 16), "image 0x0: a.jpg");
    EXPECT_EQ(f.Result("new_a (2).jpg").substr(0, 16), "image 0x0: a.png");
    const std::vector<std::string> renamed = Texts(reports, Kind::kRenamed);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_NE(renamed[0].find("new_a (2)"), std::string::npos);
}

// Format 7 leaves a .crd and a .jpg per result. fail_on makes the writer refuse the path
// containing "new_02.jpg" after writing "half" to it, and the run still writes group 03.
TEST(FullAutoBatch, AFailedResultLeavesNoFileAndTheRunGoesOn) {
    BatchFixture f(1);
    f.AddPhotos(3);
    f.settings.format = 7;
    f.writer.fail_on = "new_02.jpg";
    std::vector<BatchReport> reports;
    RunAutomatically(f, [&](const BatchReport& r) { reports.push_back(r); });
    EXPECT_EQ(Texts(reports, Kind::kFailed),
              std::vector<std::string>{"new_02: refused by the test"});
    // A result is written whole or not at all: the failed one leaves neither its project file
    // nor a half image nor a temporary file.
    EXPECT_EQ(Listing(f.settings.destination),
              (std::vector<std::string>{"new_01.crd", "new_01.jpg", "new_03.crd", "new_03.jpg"}));
}

// Each case spoils one setting. The run must return false, show exactly one message, send no
// report, not beep and leave the destination empty.
TEST(ValidateBatch, FirstFailingCheckIsShownAndNothingRuns) {
    struct Case {
        const char* what;
        void (*spoil)(BatchFixture&);
        const char* message;
    };
    const Case cases[] = {
        {"source", [](BatchFixture& f) { f.settings.source = f.scratch.File("none"); },
         "待处理照片存放的文件夹设置不正确"},
        {"source is a file", [](BatchFixture& f) { f.settings.source = f.project.project_file; },
         "待处理照片存放的文件夹设置不正确"},
        {"destination", [](BatchFixture& f) { f.settings.destination = ""; },
         "处理结果图存放的文件夹设置不正确"},
        {"template", [](BatchFixture& f) { f.project.project_file = f.scratch.File("gone.crd"); },
         "请选择模板"},
        {"placeholders", [](BatchFixture& f) { f.project.CurrentLayer()->items.resize(1); },
         "此模板占位照片数为0，不能正常工作"},
        {"group size", [](BatchFixture& f) { f.settings.per_group = 0; },
         "每次处理的照片数为0，不能正常工作"},
        {"negative group size", [](BatchFixture& f) { f.settings.per_group = -2; },
         "每次处理的照片数为0，不能正常工作"},
        // Several faults at once: the first in order is the one shown.
        {"all at once",
         [](BatchFixture& f) {
             f.settings.per_group = 0;
             f.project.project_file.clear();
             // Source is still valid, so destination is the first failure in check order, ahead of
             // template and group size.
             f.settings.destination = f.scratch.File("none");
         },
         "处理结果图存放的文件夹设置不正确"},
    };
    for (const Case& c : cases) {
        BatchFixture f(1);
        f.AddPhotos(2);
        c.spoil(f);
        int reports = 0;
        EXPECT_FALSE(RunAutomatically(f, [&](const BatchReport&) { ++reports; })) << c.what;
        EXPECT_EQ(f.owner.messages, std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(reports, 0) << c.what;
        EXPECT_EQ(f.owner.beeps, 0) << c.what;
        // Some cases make the destination empty or missing, so it is listed only when it is a
        // folder.
        if (std::filesystem::is_directory(f.settings.destination)) {
            EXPECT_TRUE(Listing(f.settings.destination).empty()) << c.what;
        }
    }
}

TEST(FailedBatchChecks, ListsEveryFailureInOrder) {
    // With no placeholders, an empty source and group size 0, exactly three failures come back in
    // check order, while destination and template pass.
    BatchFixture f(0);
    f.settings.source.clear();
    f.settings.per_group = 0;
    EXPECT_EQ(
        f.project.FailedBatchChecks(f.settings),
        (std::vector<std::int32_t>{IDS_BAD_SOURCE_FOLDER, IDS_NO_PLACEHOLDERS, IDS_NO_GROUP_SIZE}));
    BatchFixture ok(1);
    EXPECT_TRUE(ok.project.FailedBatchChecks(ok.settings).empty());
}

// An empty source sends only the start and final statuses, with no progress lines in between.
TEST(FullAutoBatch, EmptySourceWritesNothingAndFinishes) {
    BatchFixture f(2);
    std::vector<BatchReport> reports;
    EXPECT_TRUE(RunAutomatically(f, [&](const BatchReport& r) { reports.push_back(r); }));
    EXPECT_EQ(StatusTexts(reports),
              (std::vector<std::string>{"开始全自动处理",
                                        "全自动处理已完成：已写入0个结果，0个失败"}));
    EXPECT_TRUE(Listing(f.settings.destination).empty());
}

}  // namespace
