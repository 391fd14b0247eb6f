/*
 * Checks ChooseExportSize against worked request and template sizes, and checks that impossible or
 * oversized requests fail with a reason.
 */
#include "output/export_size.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    std::int32_t w, h, cw, ch;
    ExportSize expected;
};

class ExportSizeRule : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ExportSizeRule, KeepsTheTemplatesProportions) {
    const SizeCase& c = GetParam();
    const ExportSizeResult result = ChooseExportSize(c.w, c.h, c.cw, c.ch);
    ASSERT_TRUE(result.size) << result.error;
    EXPECT_EQ(*result.size, c.expected);
}

// Each case lists the request W x H, the template CW x CH and the expected size.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportSizeRule,
    ::testing::Values(SizeCase{800, 600, 1000, 500, {800, 400}},  // landscape keeps W
                      SizeCase{800, 600, 500, 1000, {300, 600}},  // portrait keeps H
                      SizeCase{800, 600, 700, 700, {600, 600}},   // square keeps H
                      SizeCase{0, 600, 1000, 500, {1000, 500}},   // no request: template size
                      SizeCase{800, 0, 1000, 500, {1000, 500}},
                      SizeCase{100, 100, 1024, 768, {100, 75}},  // 100 / 1.333.. = 75
                      SizeCase{150, 150, 1000, 3, {150, 1}},     // never below one pixel
                      SizeCase{640, 480, 1000, 0, {640, 480}},   // no proportions: as asked
                      SizeCase{640, 480, 0, 0, {640, 480}}));

TEST(ExportSizeLimits, ImpossibleSizesFailWithAReason) {
    // A template with a side of 0 and no request leaves no size.
    EXPECT_FALSE(ChooseExportSize(0, 0, 1000, 0).size);
    EXPECT_FALSE(ChooseExportSize(0, 0, 0, 0).size);
    EXPECT_FALSE(ChooseExportSize(-5, 100, 1000, 500).size);
    // With a 0 x 0 request, the negative template width becomes the output width and is refused as
    // no size.
    EXPECT_FALSE(ChooseExportSize(0, 0, -1000, 500).size);
    const ExportSizeResult huge = ChooseExportSize(100000, 100000, 1000, 1000);
    EXPECT_FALSE(huge.size);
    EXPECT_NE(huge.error.find("100000x100000"), std::string::npos) << huge.error;
    // A square of 9000 has sides within the limit but too many pixels.
    EXPECT_FALSE(ChooseExportSize(9000, 9000, 1000, 1000).size);
    // This sits at the side limit exactly: 16384 is kept for the landscape template, and the
    // height trunc(16384 / 32768) = 0 is raised to 1.
    EXPECT_TRUE(ChooseExportSize(kMaxExportSide, 1, 2 * kMaxExportSide, 1).size);
}

}  // namespace
