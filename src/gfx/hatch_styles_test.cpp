/*
 * Checks the hatch table. Each code from 0 to 52 must give a pattern and a name, and all 53 names
 * and all 53 patterns must differ. Some codes must carry fixed names, and codes outside the range
 * must give null and the empty string. The percent styles, codes 6 to 17, must set about their
 * share of the 64 cells.
 */
#include "gfx/hatch_styles.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

namespace {

// Counts the set bits over all eight rows, giving 0 to 64; a row of 0xFF adds 8.
int InkCount(const HatchPattern& rows) {
    int count = 0;
    for (const std::uint8_t row : rows)
        count += std::popcount(row);
    return count;
}

TEST(HatchStyles, FiftyThreeNamedDistinctPatternsInTheirOrder) {
    std::set<std::string_view> names;
    std::set<HatchPattern> patterns;
    for (int style = 0; style < kHatchStyleCount; ++style) {
        ASSERT_NE(HatchPatternOf(style), nullptr);
        names.insert(HatchStyleName(style));
        patterns.insert(*HatchPatternOf(style));
        EXPECT_GT(InkCount(*HatchPatternOf(style)), 0) << style;
        // Between 1 and 63 set cells means every pattern shows both the foreground and the
        // background colour.
        EXPECT_LT(InkCount(*HatchPatternOf(style)), 64) << style;
    }
    EXPECT_EQ(names.size(), 53u);
    EXPECT_EQ(patterns.size(), 53u);
    EXPECT_EQ(HatchStyleName(0), "HatchStyleHorizontal");
    EXPECT_EQ(HatchStyleName(4), "HatchStyleCross");
    EXPECT_EQ(HatchStyleName(6), "HatchStyle05Percent");
    EXPECT_EQ(HatchStyleName(18), "HatchStyleLightDownwardDiagonal");
    EXPECT_EQ(HatchStyleName(34), "HatchStyleSmallConfetti");
    EXPECT_EQ(HatchStyleName(52), "HatchStyleSolidDiamond");
    EXPECT_EQ(HatchPatternOf(-1), nullptr);
    EXPECT_EQ(HatchPatternOf(53), nullptr);
    EXPECT_EQ(HatchStyleName(53), "");
}

TEST(HatchStyles, PercentStylesCoverTheirShare) {
    const int percents[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    for (int i = 0; i < 12; ++i) {
        const int style = 6 + i;
        EXPECT_NE(HatchStyleName(style).find(std::to_string(percents[i]) + "Percent"),
                  std::string_view::npos);
        // The share is cells × 100 / 64, and it must be within 2 points of the name. For 50
        // percent, 31 to 33 cells pass (31 gives 48.4); for 5 percent, 2 to 4 cells pass.
        EXPECT_NEAR(InkCount(*HatchPatternOf(style)) * 100.0 / 64, percents[i], 2.0) << style;
    }
}

}  // namespace
