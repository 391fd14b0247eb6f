/*
 * Checks CopyDIBRect and CreateSolidDIB against a 3 x 2 source whose pixels encode their own
 * coordinates. At(x, y) recomputes the expected pixel, so any cut pixel can be compared with the
 * source pixel it should come from, or with black outside the source. Pixels are set and read
 * through SetPx and GetPx, which take y from the top.
 */
#include "imaging/dib_copy.h"

#include <gtest/gtest.h>

#include "imaging/test_pixels.h"

namespace {

// A 3 x 2 source whose pixel (x, y) is (10 x + 1, 10 y + 1, 7).
Dib Source() {
    Dib dib = Dib::Create(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPx(dib, x, y, {10 * x + 1, 10 * y + 1, 7});
    return dib;
}

Px At(int x, int y) {
    return {10 * x + 1, 10 * y + 1, 7};
}

TEST(DibCopyTest, CutsWithBlackOutsideTheSource) {
    const Dib source = Source();
    const struct {
        RECT rect;
    } cases[] = {{{0, 0, 3, 2}}, {{1, 0, 3, 1}}, {{-1, -1, 2, 1}}, {{2, 1, 5, 4}}, {{-2, 0, 5, 2}}};
    for (const auto& c : cases) {
        const RECT& r = c.rect;
        Dib cut = CopyDIBRect(source, r.left, r.top, r.right, r.bottom);
        ASSERT_TRUE(cut);
        ASSERT_EQ(cut.Width(), r.Width());
        ASSERT_EQ(cut.Height(), r.Height());
        for (int y = 0; y < r.Height(); ++y) {
            for (int x = 0; x < r.Width(); ++x) {
                const int sx = r.left + x, sy = r.top + y;
                const bool inside = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
                EXPECT_EQ(GetPx(cut, x, y), inside ? At(sx, sy) : Px{}) << x << "," << y;
            }
        }
    }
}

TEST(DibCopyTest, RectangleWhollyOutsideIsAllBlack) {
    Dib cut = CopyDIBRect(Source(), 10, 10, 14, 12);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut.Width(), 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPx(cut, x, y), Px{});
}

TEST(DibCopyTest, EmptyOrImpossibleRectangleGivesNoBuffer) {
    const Dib source = Source();
    EXPECT_FALSE(CopyDIBRect(source, 2, 0, 2, 2));
    EXPECT_FALSE(CopyDIBRect(source, 0, 2, 3, 1));
    // The 64-bit width, 4294967295, exceeds kMaxSide, so the call gives no buffer.
    EXPECT_FALSE(CopyDIBRect(source, INT32_MIN, 0, INT32_MAX, 1));
    // A missing source gives a black cut.
    Dib cut = CopyDIBRect(Dib(), 0, 0, 2, 2);
    ASSERT_TRUE(cut);
    EXPECT_EQ(GetPx(cut, 1, 1), Px{});
}

TEST(DibCopyTest, SolidColourGoesToTheRightBytes) {
    Dib dib = CreateSolidDIB(5, 2, RGB(1, 2, 3));
    ASSERT_TRUE(dib);
    for (int y = 0; y < 2; ++y) {
        const std::uint8_t* row = dib.Row(y);
        for (int x = 0; x < 5; ++x) {
            // Pixels are stored blue, green, red, so RGB(1, 2, 3) writes 3, 2, 1.
            EXPECT_EQ(row[3 * x], 3);  // blue
            EXPECT_EQ(row[3 * x + 1], 2);
            EXPECT_EQ(row[3 * x + 2], 1);
        }
    }
    EXPECT_FALSE(CreateSolidDIB(0, 1, 0));
}

}  // namespace
