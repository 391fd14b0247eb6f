/*
 * Checks text drawing by painting black text on a white bitmap and measuring the box around every
 * non-white pixel. Each Draw call uses a fresh bitmap, and its Graphics ends before the pixels are
 * read. The tests cover face resolution and the Chinese fallback, the four alignments, wrapping
 * and clipping, the style flags, pixel size and input that draws nothing. Positions are checked
 * with small tolerances, so the expectations do not depend on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/fonts.h"
#include "gfx/graphics.h"

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;

// The bounding box of every pixel that is not white; empty when nothing was drawn.
RECT InkBox(const Bitmap& b) {
    // The box starts inverted, with left and top at the far edges and right and bottom at 0, so it
    // stays inverted when nothing is drawn. Right and bottom are exclusive: a single ink pixel at
    // (5, 7) gives left 5, top 7, right 6 and bottom 8.
    RECT box{b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.PixelAt(x, y) != kWhite) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// The bitmap is 300 x 100 unless a test gives another size. The text is drawn opaque black, and
// the return value is the ink box.
RECT Draw(std::string_view text, const FontSpec& font, RectF layout, TextAlign align,
          int width = 300, int height = 100) {
    auto bitmap = Bitmap::Create(width, height);
    bitmap->Fill(kWhite);
    {
        // The Graphics lives only inside this block, so it has ended before InkBox reads the
        // bitmap.
        Graphics g(*bitmap);
        g.DrawString(text, font, layout, align, 0xFF000000);
    }
    return InkBox(*bitmap);
}

// An unknown face resolves to the Chinese fallback, which must not be empty. The default Chinese
// face must resolve to an installed family, and an installed face such as DejaVu Sans comes back
// unchanged.
TEST(Fonts, DefaultChineseFaceFallsBackToAnInstalledChineseFace) {
    const std::string face = ResolveFontFace("宋体");
    const auto families = InstalledFontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), face), families.end()) << face;
    EXPECT_EQ(ResolveFontFace("No Such Face 123"), ChineseFallbackFace());
    EXPECT_FALSE(ChineseFallbackFace().empty());
    EXPECT_EQ(ResolveFontFace("DejaVu Sans"), "DejaVu Sans");
}

TEST(Text, ChineseTextWithTheDefaultFaceDrawsInk) {
    const RECT box =
        Draw("占位照片", FontSpec{"宋体", 20}, RectF{0, 0, 300, 100}, TextAlign::kCentre);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_GT(box.Width(), 60);  // four glyphs of about 20 pixels, not empty boxes
    // Centred text must have its ink centre within 6 pixels of the rectangle's centre, which is
    // (150, 50).
    EXPECT_NEAR(box.left + box.Width() / 2, 150, 6);
    EXPECT_NEAR(box.top + box.Height() / 2, 50, 6);
}

TEST(Text, AlignmentsPlaceTheText) {
    const FontSpec font{"DejaVu Sans", 16};
    const RectF layout{20, 10, 260, 80};
    const RECT left = Draw("Hello", font, layout, TextAlign::kLeft);
    const RECT right = Draw("Hello", font, layout, TextAlign::kRight);
    const RECT top_left = Draw("Hello", font, layout, TextAlign::kTopLeft);
    // The layout spans x 20..280 and y 10..90, so its middle row is 50. Left text must start
    // within 6 pixels of x 20. Right text must end between 273 and 280 and start past x 150.
    // Top-left text must begin above y 18.
    EXPECT_LT(left.left, 26);
    EXPECT_GT(right.right, 272);
    EXPECT_LE(right.right, 280);
    EXPECT_GT(right.left, 150);
    EXPECT_NEAR(left.top + left.Height() / 2, 50, 5);
    EXPECT_NEAR(right.top + right.Height() / 2, 50, 5);
    EXPECT_LT(top_left.top, 18);
    EXPECT_EQ(TextAlignFromCode(2), TextAlign::kRight);
    EXPECT_EQ(TextAlignFromCode(7), TextAlign::kTopLeft);
}

TEST(Text, WrapsAtWordsAndClipsAtTheRectangle) {
    const FontSpec font{"DejaVu Sans", 14};
    const RectF narrow{10, 10, 80, 40};
    // The narrow rectangle spans x 10..90 and y 10..50, so the wrapped lines must stay inside it
    // horizontally and stop at y 50.
    const RECT box = Draw("several words that cannot fit on one line at all", font, narrow,
                          TextAlign::kTopLeft, 200, 100);
    EXPECT_GE(box.Height(), 25);  // more than one line
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 90);
    EXPECT_LE(box.bottom, 50);  // cut at the bottom edge
}

TEST(Text, StyleFlagsChangeTheInk) {
    const RectF layout{0, 0, 300, 100};
    const RECT plain = Draw("Text", FontSpec{"DejaVu Sans", 30}, layout, TextAlign::kCentre);
    const RECT underlined =
        Draw("Text", FontSpec{"DejaVu Sans", 30, false, false, true}, layout, TextAlign::kCentre);
    // The fifth FontSpec field turns on underline, which adds ink below the glyphs. The third
    // field turns on bold, which widens the strokes.
    EXPECT_GT(underlined.bottom, plain.bottom);
    const RECT bold = Draw("Text", FontSpec{"DejaVu Sans", 30, true}, layout, TextAlign::kCentre);
    EXPECT_GT(bold.Width(), plain.Width());
}

TEST(Text, PixelSizeSetsTheHeight) {
    const RectF layout{0, 0, 300, 100};
    const RECT small = Draw("H", FontSpec{"DejaVu Sans", 12}, layout, TextAlign::kCentre);
    const RECT large = Draw("H", FontSpec{"DejaVu Sans", 48}, layout, TextAlign::kCentre);
    // The size goes from 12 to 48 pixels, a ratio of 4, so the height of the letter H must scale
    // by 4 ± 0.6 to allow for rounding at glyph edges.
    EXPECT_NEAR(double(large.Height()) / small.Height(), 4.0, 0.6);
}

TEST(Text, EmptyTextOrEmptyRectangleDrawsNothing) {
    // Both calls hit DrawString's early return, one for empty text and one for a zero width, so
    // the box stays empty.
    EXPECT_TRUE(Draw("", FontSpec{"宋体", 12}, RectF{0, 0, 100, 50}, TextAlign::kCentre).IsEmpty());
    EXPECT_TRUE(
        Draw("abc", FontSpec{"宋体", 12}, RectF{0, 0, 0, 50}, TextAlign::kCentre).IsEmpty());
}

}  // namespace
