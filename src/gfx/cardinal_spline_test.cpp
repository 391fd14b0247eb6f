#include "gfx/cardinal_spline.h"

#include <gtest/gtest.h>

namespace {

void ExpectPoint(PointF p, float x, float y) {
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

TEST(CardinalSpline, TensionZeroPutsControlPointsOnTheEnds) {
    const PointF points[] = {{0, 0}, {30, 60}, {90, 0}};
    const auto b = CardinalSplineBeziers(points, 0.0f, false);
    ASSERT_EQ(b.size(), 7u);
    ExpectPoint(b[1], 0, 0);
    ExpectPoint(b[2], 30, 60);
    ExpectPoint(b[3], 30, 60);
    ExpectPoint(b[4], 30, 60);
    ExpectPoint(b[5], 90, 0);
    ExpectPoint(b[6], 90, 0);
}

TEST(CardinalSpline, ControlPointsFollowTheNeighbours) {
    const PointF points[] = {{0, 0}, {30, 60}, {90, 0}};
    const auto b = CardinalSplineBeziers(points, 0.6f, false);
    // Segment 0: P0 + 0.2 (P1 - P0), P1 - 0.2 (P2 - P0).
    ExpectPoint(b[1], 6, 12);
    ExpectPoint(b[2], 12, 60);
    // Segment 1: P1 + 0.2 (P2 - P0), P2 - 0.2 (P2 - P1).
    ExpectPoint(b[4], 48, 60);
    ExpectPoint(b[5], 78, 12);
}

TEST(CardinalSpline, ClosedCurveWrapsAround) {
    const PointF points[] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    const auto b = CardinalSplineBeziers(points, 0.3f, true);
    ASSERT_EQ(b.size(), 13u);
    ExpectPoint(b[12], 0, 0);
    // First control point uses the last point as the one before the first.
    ExpectPoint(b[1], 0.1f * 30, 0.1f * -30);
    EXPECT_TRUE(CardinalSplineBeziers(std::span<const PointF>(points, 1), 0.5f, false).empty());
}

}  // namespace
