/*
 * Checks that RunBatchJobs writes byte-identical destination folders whatever the number of
 * workers, that shards run one after another add up to the full run, and that a factory that opens
 * no worker fails the run with its reason and writes no files. Each test builds its photo list
 * with CollectBatchPhotos and its groups with PlanBatchGroups. It then compares Contents snapshots
 * taken after emptying the destination, so files left by an earlier run cannot stand in for
 * missing ones.
 */
#include "output/batch_jobs.h"

#include <gtest/gtest.h>

#include "output/batch_photos.h"
#include "output/batch_test_support.h"

namespace {

using batch_test::BatchFixture;
using batch_test::Listing;
using batch_test::RecordingWriter;

// The members are declared in this order so that owner is built before project is constructed from
// it, giving each worker its own project.
struct TestWorker : BatchWorker {
    HeadlessOwner owner;
    CProject project{owner};
    CProject& Project() override { return project; }
};

// Workers that open a copy of the fixture's template: three placeholders.
BatchWorkerFactory Workers(int& opened) {
    // The factory captures `opened` by reference, so the counter must outlive every call
    // RunBatchJobs makes to it. The tests read it afterwards to count the workers opened. This
    // factory never fails, so it leaves the reason untouched.
    return [&opened](std::string&) {
        auto worker = std::make_unique<TestWorker>();
        worker->project.CreateNewProject();
        for (int i = 0; i < 3; ++i)
            worker->project.AddItem(kPhoto);
        ++opened;
        return std::unique_ptr<BatchWorker>(std::move(worker));
    };
}

// Removing and recreating the folder makes each run start empty, so a file missing from one run
// cannot be hidden by the same file from the run before.
void EmptyFolder(const std::string& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

// Pairs each listed name with its file's bytes as "name = bytes". The comparisons that use it are
// order-sensitive, so equal runs must be listed in the same order.
std::vector<std::string> Contents(const std::string& folder) {
    std::vector<std::string> contents;
    for (const std::string& name : Listing(folder))
        contents.push_back(name + " = " + TestFolder::Read(folder + "/" + name));
    return contents;
}

TEST(RunBatchJobs, AnyNumberOfWorkersWritesTheSameResults) {
    BatchFixture f;
    f.AddPhotos(20);
    f.settings.per_group = 3;
    std::vector<std::string> photos;
    CollectBatchPhotos(f.settings.source, photos);
    // 20 photos in groups of 3 make ceil(20 / 3) = 7 groups, hence the 7 results and 7 files
    // expected below.
    const auto groups = PlanBatchGroups(photos, 3, "new_");

    std::vector<std::string> reference;
    for (int jobs : {1, 2, 4}) {
        EmptyFolder(f.settings.destination);
        int opened = 0;
        std::int32_t last_done = 0;
        // The progress callback checks that `done` never goes down between reports, and its final
        // value must reach all 20 photos.
        const BatchSummary summary = RunBatchJobs(photos, groups, f.settings, f.context, jobs,
                                                  Workers(opened), [&](const BatchReport& r) {
                                                      EXPECT_GE(r.done, last_done);
                                                      last_done = r.done;
                                                  });
        EXPECT_EQ(summary.results, 7);
        // One worker is opened per job: 1, then 2, then 4.
        EXPECT_EQ(opened, jobs);
        EXPECT_EQ(last_done, 20);
        const auto contents = Contents(f.settings.destination);
        EXPECT_EQ(contents.size(), 7u);
        if (reference.empty())
            reference = contents;
        EXPECT_EQ(contents, reference) << jobs << " workers";
    }
    // The batch window's fully automatic run writes the same.
    EmptyFolder(f.settings.destination);
    batch_test::RunAutomatically(f, nullptr);
    EXPECT_EQ(Contents(f.settings.destination), reference);
}

// Saved project files carry four numbers in their container head. They come from the group's
// own sequence, not the process-wide one, so a later run with other workers writes the same bytes.
TEST(RunBatchJobs, ProjectResultsAreTheSameInEveryRun) {
    BatchFixture f;
    f.AddPhotos(6);
    f.settings.format = 0;
    std::vector<std::string> photos;
    CollectBatchPhotos(f.settings.source, photos);
    // With one photo per group, the 6 photos give 6 groups and so 6 results.
    const auto groups = PlanBatchGroups(photos, 1, "new_");

    std::vector<std::string> reference;
    for (int jobs : {1, 2}) {
        EmptyFolder(f.settings.destination);
        int opened = 0;
        EXPECT_EQ(
            RunBatchJobs(photos, groups, f.settings, {}, jobs, Workers(opened), nullptr).results,
            6);
        const auto contents = Contents(f.settings.destination);
        if (reference.empty())
            reference = contents;
        EXPECT_EQ(contents, reference) << jobs << " workers";
    }
}

TEST(RunBatchJobs, ShardsTogetherWriteTheFullRun) {
    BatchFixture f;
    f.AddPhotos(10);
    f.settings.per_group = 2;
    std::vector<std::string> photos;
    CollectBatchPhotos(f.settings.source, photos);
    // 10 photos in pairs make 5 groups. The three shards from ShardOf then run with one worker
    // each into the emptied folder and must together reproduce the two-worker run.
    const auto groups = PlanBatchGroups(photos, 2, "new_");
    int opened = 0;
    RunBatchJobs(photos, groups, f.settings, f.context, 2, Workers(opened), nullptr);
    const auto full = Contents(f.settings.destination);

    EmptyFolder(f.settings.destination);
    for (int shard = 1; shard <= 3; ++shard)
        RunBatchJobs(photos, ShardOf(groups, shard, 3), f.settings, f.context, 1, Workers(opened),
                     nullptr);
    EXPECT_EQ(Contents(f.settings.destination), full);
}

TEST(RunBatchJobs, NoWorkerFailsTheRun) {
    BatchFixture f;
    f.AddPhotos(2);
    std::vector<std::string> photos;
    CollectBatchPhotos(f.settings.source, photos);
    const BatchSummary summary = RunBatchJobs(
        photos, PlanBatchGroups(photos, 1, "new_"), f.settings, {}, 2,
        [](std::string& reason) {
            reason = "unreadable";
            return std::unique_ptr<BatchWorker>();
        },
        nullptr);
    EXPECT_EQ(summary.results, 0);
    EXPECT_EQ(summary.failed, std::vector<std::string>{"cannot open the template: unreadable"});
    EXPECT_TRUE(Listing(f.settings.destination).empty());
}

}  // namespace
