/*
 * Checks that FinalNameOfTemporary finds the final file name in each kind of temporary name and
 * rejects names that only look like one. It tests a name made by TemporaryPathBeside first, then a
 * table of hand-written names.
 */
#include "output/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(AtomicFile, TemporaryNamesTellTheirFinalName) {
    // Only the file name is passed, since FinalNameOfTemporary takes a bare name; the spaces and
    // brackets in it must come through unchanged.
    const std::string beside =
        std::filesystem::path(TemporaryPathBeside("/out/new_a (2).jpg")).filename().string();
    EXPECT_EQ(FinalNameOfTemporary(beside), "new_a (2).jpg");
    const struct {
        const char* name;
        const char* final_name;  // nullptr: no temporary file
    } cases[] = {
        {".~12-3-new_a.jpg", "new_a.jpg"},
        {".~12-3-.~4-5-x", "x"},
        {".new_a.crd.77-0.tmp", "new_a.crd"},
        // The project-file writer's temporary for a temporary of a result.
        {"..~17929-1-new_03.crd.17929-0.tmp", "new_03.crd"},
        {"new_a.jpg", nullptr},
        {".~12-new_a.jpg", nullptr},
        {".~a-3-new_a.jpg", nullptr},
        {".new_a.crd.tmp", nullptr},
        {".new_a.crd.77-.tmp", nullptr},
        {"dez-manifest-1-of-2.jsonl", nullptr},
    };
    for (const auto& c : cases) {
        const auto found = FinalNameOfTemporary(c.name);
        if (c.final_name)
            EXPECT_EQ(found, c.final_name) << c.name;
        else
            EXPECT_FALSE(found) << c.name << " -> " << *found;
    }
}

}  // namespace
