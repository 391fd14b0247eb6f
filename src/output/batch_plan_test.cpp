/*
 * Checks the batch plan against worked lists: cutting four characters off photo names, grouping
 * ten photos by three, suffixing repeated names without regard to case, and splitting into one to
 * eight shards. The shards must hold each group exactly once, under its run-wide name.
 */
#include "output/batch_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> Photos(std::initializer_list<const char*> names) {
    std::vector<std::string> photos;
    for (const char* name : names)
        photos.push_back(std::string("/in/") + name);
    return photos;
}

TEST(BatchResultName, CutsAlwaysFourCharacters) {
    EXPECT_EQ(BatchResultName("new_", "/in/IMG_0001.JPG"), "new_IMG_0001");
    // "x.jpeg" loses its last four characters, "jpeg", not its whole extension, so the dot stays.
    EXPECT_EQ(BatchResultName("new_", "/in/x.jpeg"), "new_x.");
    // ".jpg" is exactly four characters long, so only the prefix remains.
    EXPECT_EQ(BatchResultName("p", "/in/.jpg"), "p");
    EXPECT_EQ(BatchResultName("", "a.b.png"), "a.b");
}

TEST(PlanBatchGroups, TenPhotosInGroupsOfThree) {
    const auto photos = Photos({"p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "p5.jpg", "p6.jpg",
                                "p7.jpg", "p8.jpg", "p9.jpg", "p10.jpg"});
    const auto groups = PlanBatchGroups(photos, 3, "new_");
    ASSERT_EQ(groups.size(), 4u);
    // The last group starts at p10 and holds only that photo.
    const std::size_t firsts[] = {0, 3, 6, 9};
    const char* names[] = {"new_p1", "new_p4", "new_p7", "new_p10"};
    for (std::size_t g = 0; g < 4; ++g) {
        EXPECT_EQ(groups[g].index, std::int32_t(g));
        EXPECT_EQ(groups[g].first, firsts[g]);
        EXPECT_EQ(groups[g].name, names[g]);
        EXPECT_FALSE(groups[g].Renamed());
    }
    EXPECT_TRUE(PlanBatchGroups(photos, 0, "new_").empty());
    EXPECT_TRUE(PlanBatchGroups({}, 3, "new_").empty());
}

TEST(PlanBatchGroups, RepeatedNamesGetTheFirstFreeSuffix) {
    const auto groups =
        PlanBatchGroups(Photos({"a.jpg", "a.png", "A.bmp", "a (2).gif", "b.jpg"}), 1, "new_");
    std::vector<std::string> names;
    for (const BatchGroup& group : groups)
        names.push_back(group.name);
    // "A.bmp" folds to "new_a", which is taken, and "new_a (2)" is taken too, so it gets "(3)" and
    // keeps its own case. "a (2).gif" then finds "new_a (2)" taken and gets its own "(2)"
    // appended.
    EXPECT_EQ(names, (std::vector<std::string>{"new_a", "new_a (2)", "new_A (3)", "new_a (2) (2)",
                                               "new_b"}));
    EXPECT_EQ(groups[1].plain_name, "new_a");
    EXPECT_TRUE(groups[1].Renamed());
    EXPECT_FALSE(groups[4].Renamed());
}

TEST(ShardOf, ShardsPartitionTheRun) {
    const auto photos = Photos({"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg"});
    const auto groups = PlanBatchGroups(photos, 1, "");
    // Eight shards over seven groups leave the eighth shard empty, and the shards must still cover
    // every group.
    for (std::int32_t shards = 1; shards <= 8; ++shards) {
        std::vector<std::int32_t> seen;
        for (std::int32_t shard = 1; shard <= shards; ++shard)
            for (const BatchGroup& group : ShardOf(groups, shard, shards)) {
                EXPECT_EQ(group.name, groups[std::size_t(group.index)].name);
                seen.push_back(group.index);
            }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6})) << shards;
    }
    // Shard numbers start at 1, so shard 0 is out of range, as are a shard above the count and a
    // count of zero.
    EXPECT_TRUE(ShardOf(groups, 0, 2).empty());
    EXPECT_TRUE(ShardOf(groups, 3, 2).empty());
    EXPECT_TRUE(ShardOf(groups, 1, 0).empty());
}

}  // namespace
