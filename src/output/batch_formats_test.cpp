/*
 * Checks ParseBatchFormat against indexes, names, mixed case and near misses. It also checks that
 * each image-only entry 1..6 is paired with a project-file entry six places later that has the
 * same extension.
 */
#include "output/batch_formats.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseBatchFormat, IndexesExtensionsAndCombinations) {
    struct Case {
        const char* name;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"0", 0},
        {"13", 13},
        {"14", std::nullopt},
        {"-1", std::nullopt},
        {"crd", 0},
        {"jpg", 1},
        {"BMP", 2},
        {"gif", 3},
        {"png", 4},
        {"tif", 5},
        {"ico", 6},
        {"crd+jpg", 7},
        {"crd+ico", 12},
        {"all", 13},
        {"jpeg", std::nullopt},
        {"", std::nullopt},
        {"1x", std::nullopt},
        {"jpg+crd", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBatchFormat(c.name), c.index) << c.name;
}

TEST(BatchFormats, ProjectFileAndImageOfEachEntry) {
    EXPECT_STREQ(kBatchFormats[0].text, "Project File(*.CRD)");
    EXPECT_STREQ(kBatchFormats[9].text, "Project File(*.CRD)And GIF(*.GIF)");
    EXPECT_STREQ(kBatchFormats[13].text, "Project File(*.CRD)All");
    // Entries i and i + 6 differ only in the project file: for i = 3 both write ".gif", and only
    // entry 9 adds the ".crd".
    for (std::size_t i = 1; i <= 6; ++i) {
        EXPECT_FALSE(kBatchFormats[i].project_file);
        EXPECT_TRUE(kBatchFormats[i + 6].project_file);
        EXPECT_STREQ(kBatchFormats[i].image_ext, kBatchFormats[i + 6].image_ext);
    }
    EXPECT_TRUE(kBatchFormats[13].save_all);
}

}  // namespace
