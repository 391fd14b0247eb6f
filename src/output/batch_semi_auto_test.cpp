/*
 * Tests the semi-automatic steps on a fixture with two placeholders: placing, processing, ending,
 * name suffixes, and the checks that precede every step. The test fixture collects each reported
 * status text, and Placed lists the file names the placeholders hold.
 */
#include <gtest/gtest.h>

#include "output/batch_test_support.h"

namespace {

using batch_test::BatchFixture;
using batch_test::Listing;

struct SemiAutoBatch : ::testing::Test {
    BatchFixture f{2};
    SemiAutoRun run;
    std::vector<std::string> statuses;
    BatchProgress progress = [this](const BatchReport& r) { statuses.push_back(r.text); };

    // Gives only the file name of each photo placeholder, and an empty string for a cleared one.
    std::vector<std::string> Placed() const {
        std::vector<std::string> names;
        for (const auto& item : f.project.CurrentLayer()->items)
            if (item->type == kPhoto)
                names.push_back(std::filesystem::path(item->image_file).filename().string());
        return names;
    }
};

// Three photos in groups of two take two steps. The template is changed between Prepare and
// Process, and the written result shows that change.
TEST_F(SemiAutoBatch, PrepareProcessUntilTheListIsUsedUp) {
    f.AddPhotos(3);
    f.settings.per_group = 2;
    f.project.StartSemiAutoBatch(run, f.settings);
    ASSERT_EQ(run.photos.size(), 3u);

    EXPECT_TRUE(f.project.PrepareBatchStep(run, f.settings, progress));
    EXPECT_EQ(Placed(), (std::vector<std::string>{"01.jpg", "02.jpg"}));
    // The pause: the template may change before the result is written.
    f.project.CurrentLayer()->items[1]->image_file = "/elsewhere/mine.jpg";
    EXPECT_TRUE(f.project.ProcessBatchStep(run, f.settings, progress, f.context));
    EXPECT_EQ(f.Result("new_01.jpg").substr(0, 24), "image 0x0: mine.jpg 02.j");
    EXPECT_EQ(run.photos.size(), 1u);

    EXPECT_TRUE(f.project.PrepareBatchStep(run, f.settings, progress));
    // The second group has only 03.jpg, so the second placeholder is empty.
    EXPECT_EQ(Placed(), (std::vector<std::string>{"03.jpg", ""}));
    EXPECT_TRUE(f.project.ProcessBatchStep(run, f.settings, progress, f.context));
    EXPECT_TRUE(run.photos.empty());
    // A third Process on the empty list writes nothing, but it repeats the final status and beeps,
    // which makes three beeps in all.
    EXPECT_TRUE(f.project.ProcessBatchStep(run, f.settings, progress, f.context));

    EXPECT_EQ(statuses,
              (std::vector<std::string>{"准备就绪", "单步处理完成,还剩1张未处理", "准备就绪",
                                        "全自动处理已完成：已写入2个结果，0个失败",
                                        "全自动处理已完成：已写入2个结果，0个失败"}));
    EXPECT_EQ(f.owner.beeps, 3);
    EXPECT_EQ(Listing(f.settings.destination),
              (std::vector<std::string>{"new_01.jpg", "new_03.jpg"}));
}

// After one step, End collects both photos again and clears the claimed names, so the first photo
// again yields new_01 and only one file exists.
TEST_F(SemiAutoBatch, EndStartsAgainFromTheFirstPhoto) {
    f.AddPhotos(2);
    f.project.StartSemiAutoBatch(run, f.settings);
    f.project.PrepareBatchStep(run, f.settings, progress);
    f.project.ProcessBatchStep(run, f.settings, progress, f.context);
    EXPECT_EQ(run.photos.size(), 1u);

    EXPECT_TRUE(f.project.EndBatch(run, f.settings, progress));
    EXPECT_EQ(statuses.back(), "已结束处理");
    EXPECT_EQ(run.photos.size(), 2u);
    // End starts a new run: the same photo gives the same name again, not a suffix.
    f.project.PrepareBatchStep(run, f.settings, progress);
    f.project.ProcessBatchStep(run, f.settings, progress, f.context);
    EXPECT_EQ(Listing(f.settings.destination), (std::vector<std::string>{"new_01.jpg"}));
}

// Within one run, a.jpg and a.png claim the same name "new_a", so the second result gets the "
// (2)" suffix.
TEST_F(SemiAutoBatch, RepeatedNameInOneRunGetsASuffix) {
    f.scratch.Touch("src/a.jpg");
    f.scratch.Touch("src/a.png");
    f.project.StartSemiAutoBatch(run, f.settings);
    for (int step = 0; step < 2; ++step) {
        f.project.PrepareBatchStep(run, f.settings, progress);
        f.project.ProcessBatchStep(run, f.settings, progress, f.context);
    }
    EXPECT_EQ(Listing(f.settings.destination),
              (std::vector<std::string>{"new_a (2).jpg", "new_a.jpg"}));
}

// per_group is set to 0 after Start. Each of the three calls then shows its own message, reports
// no status, keeps the list and writes nothing.
TEST_F(SemiAutoBatch, EveryStepChecksFirst) {
    f.AddPhotos(2);
    f.project.StartSemiAutoBatch(run, f.settings);
    f.settings.per_group = 0;
    EXPECT_FALSE(f.project.PrepareBatchStep(run, f.settings, progress));
    EXPECT_FALSE(f.project.ProcessBatchStep(run, f.settings, progress, f.context));
    EXPECT_FALSE(f.project.EndBatch(run, f.settings, progress));
    EXPECT_EQ(f.owner.messages.size(), 3u);
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(run.photos.size(), 2u);
    EXPECT_TRUE(Listing(f.settings.destination).empty());
}

}  // namespace
