// Batch results are written through the export.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/export_test_fixture.h"

namespace {

using export_test::Colour;
using BatchResultTest = export_test::ExportTest;

TEST_F(BatchResultTest, BatchResultsAreRenderedByTheExport) {
    // At 200 dpi this 80 x 50 picture comes out at 160 x 100 pixels, as the size checks below
    // show.
    AddPicture({0, 0, 80, 50}, RGB(255, 0, 0));
    BatchContext context;
    context.export_context.dpi = 200;
    std::string reason;
    // Format 10 writes both a PNG and a project file, as the checks below show.
    ASSERT_TRUE(project.WriteBatchResult(folder.File("new_a"), 10, context, reason)) << reason;
    const auto image = DecodeImageFile(folder.File("new_a.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 160);
    EXPECT_EQ(image->Height(), 100);
    EXPECT_EQ(Colour(*image, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(Colour(*image, 120, 80), RGB(0, 0, 255));
    EXPECT_TRUE(std::filesystem::exists(folder.File("new_a.crd")));
    // The count of two means that only the two final files remain.
    EXPECT_EQ(folder.EntryCount(), 2u) << "no temporary file is left";

    // Writing into a missing folder fails with a reason. The unchanged count shows that the failed
    // write left nothing behind.
    EXPECT_FALSE(project.WriteBatchResult(folder.File("missing/new_b"), 4, context, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(folder.EntryCount(), 2u);
}

}  // namespace
