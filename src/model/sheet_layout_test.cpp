/*
 * Checks LayOutSheet with common paper and photo sizes. It checks which grid and orientation are
 * chosen, the centring arithmetic of the places, where the crop marks fall, and that bad requests
 * are refused with a reason.
 */
#include "model/sheet_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A request for paper and card sizes, margin, gap and bleed in millimetres.
SheetRequest Lay(double paper_w, double paper_h, double card_w, double card_h, double margin = 0,
                 double gap = 0, double bleed = 0) {
    SheetRequest r;
    r.paper_width = paper_w;
    r.paper_height = paper_h;
    r.card_width = card_w;
    r.card_height = card_h;
    r.margin = margin;
    r.gap = gap;
    r.bleed = bleed;
    return r;
}
// Each helper takes the request by value and returns a changed copy, so they can be nested around
// Lay.
SheetRequest WithGrid(SheetRequest r, int rows, int columns) {
    r.rows = rows;
    r.columns = columns;
    return r;
}
SheetRequest Turned(SheetRequest r) {
    r.turned = true;
    return r;
}
SheetRequest WithMarks(SheetRequest r) {
    r.crop_marks = true;
    return r;
}

// Example: 35×45 on A6 with a 3 mm margin leaves 99×142. Unturned, 2 columns × 3 rows = 6 fit;
// turned to 45×35, 2 columns × 4 rows = 8 fit, so turned wins. Without the margin, unturned gives
// 3×3 = 9 against 8. With the turn asked for, business cards on A4 give 3×3 even though unturned
// gives 10.
TEST(SheetLayout, FitsTheMostCardsTurningThemWhenThatHelps) {
    struct Case {
        const char* what;
        SheetRequest request;
        int rows, columns;
        bool turned;
    };
    const Case cases[] = {
        {"2x2 in photos on 4x6 in", Lay(101.6, 152.4, 50.8, 50.8), 3, 2, false},
        {"35x45 mm photos on A6", Lay(105, 148, 35, 45), 3, 3, false},
        {"35x45 mm photos on A6 with a 3 mm margin", Lay(105, 148, 35, 45, 3), 4, 2, true},
        {"business cards on A4 with crop marks", WithMarks(Lay(210, 297, 85, 55, 5)), 5, 2, false},
        {"landscape cards on landscape paper", Lay(152.4, 101.6, 76.2, 50.8), 2, 2, false},
        {"a gap and a bleed take room", Lay(100, 100, 30, 30, 0, 4, 1), 2, 2, false},
        {"rows and columns asked for", WithGrid(Lay(210, 297, 85, 55), 2, 1), 2, 1, false},
        {"turn asked for", Turned(Lay(210, 297, 85, 55)), 3, 3, true},
    };
    // SCOPED_TRACE names the failing case, since all the cases share one loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetLayoutResult result = LayOutSheet(c.request);
        ASSERT_TRUE(result.layout) << result.error;
        EXPECT_EQ(result.layout->rows, c.rows);
        EXPECT_EQ(result.layout->columns, c.columns);
        EXPECT_EQ(result.layout->turned, c.turned);
        EXPECT_EQ(result.layout->places.size(), std::size_t(c.rows * c.columns));
    }
}

TEST(SheetLayout, PlacesAreCentredAndKeepGapAndBleed) {
    const SheetLayoutResult result = LayOutSheet(Lay(100, 60, 30, 20, 2, 4, 1));
    ASSERT_TRUE(result.layout);
    const SheetLayout& layout = *result.layout;
    ASSERT_EQ(layout.columns, 2);  // 3 x 32 + 2 x 4 = 104 > 96
    ASSERT_EQ(layout.rows, 2);     // 2 x 22 + 4 = 48 <= 56
    // Block 68 x 48 centred on 100 x 60: starts at 16, 6; trim boxes one bleed inside.
    const SheetRect& first = layout.places[0];
    EXPECT_DOUBLE_EQ(first.x, 17);
    EXPECT_DOUBLE_EQ(first.y, 7);
    EXPECT_DOUBLE_EQ(first.width, 30);
    const SheetRect& last = layout.places[3];
    EXPECT_DOUBLE_EQ(last.x, 17 + 30 + 1 + 4 + 1);
    EXPECT_DOUBLE_EQ(last.y, 7 + 20 + 1 + 4 + 1);
    EXPECT_TRUE(layout.crop_marks.empty());
}

// Each mark must lie outside the block by at least the offset, stay on the paper and be longer
// than zero but at most kCropMarkLength. The small epsilon absorbs floating error in the sums.
TEST(SheetLayout, CropMarksLineUpWithTrimEdgesOutsideTheCards) {
    const SheetLayoutResult result = LayOutSheet(WithMarks(Lay(210, 297, 85, 55, 5)));
    ASSERT_TRUE(result.layout);
    const SheetLayout& layout = *result.layout;
    // Two columns share a middle edge: 3 distinct x; five rows abutting: 6 distinct y.
    EXPECT_EQ(layout.crop_marks.size(), std::size_t(3 * 2 + 6 * 2));
    const SheetRect& first = layout.places.front();
    const SheetRect& last = layout.places.back();
    for (const SheetLine& mark : layout.crop_marks) {
        // Vertical marks are built with equal x at both ends, so that equality tells the two
        // directions apart.
        const bool vertical = mark.x1 == mark.x2;
        if (vertical) {
            EXPECT_TRUE(mark.y2 <= first.y - kCropMarkOffset + 1e-9 ||
                        mark.y1 >= last.y + last.height + kCropMarkOffset - 1e-9);
            EXPECT_GE(mark.y1, 0);
            EXPECT_LE(mark.y2, 297);
        } else {
            EXPECT_TRUE(mark.x2 <= first.x - kCropMarkOffset + 1e-9 ||
                        mark.x1 >= last.x + last.width + kCropMarkOffset - 1e-9);
        }
        EXPECT_GT(std::max(mark.x2 - mark.x1, mark.y2 - mark.y1), 0);
        EXPECT_LE(std::max(mark.x2 - mark.x1, mark.y2 - mark.y1), kCropMarkLength + 1e-9);
    }
    // Cards that fill the paper leave no room for marks.
    const auto full = LayOutSheet(WithMarks(Lay(101.6, 152.4, 50.8, 50.8)));
    ASSERT_TRUE(full.layout);
    EXPECT_TRUE(full.layout->crop_marks.empty());
}

// Each refusal: the card is wider than the paper both ways; the margins leave 20 mm for 30 mm
// cards; four rows need 120 mm; a negative size; a zero paper; an infinite bleed; and 6,237,000
// places, far past the cap.
TEST(SheetLayout, RefusesWhatCannotBeLaidOut) {
    const SheetRequest bad[] = {
        Lay(100, 100, 120, 20),                 // too wide either way
        Lay(100, 100, 30, 30, 40),              // margins leave 20 mm
        WithGrid(Lay(100, 100, 30, 30), 4, 0),  // four rows of 30 mm
        Lay(100, 100, -30, 30),
        Lay(0, 100, 30, 30),
        Lay(100, 100, 30, 30, 0, 0, std::numeric_limits<double>::infinity()),
        Lay(210, 297, 0.1, 0.1),  // 2100 x 2970 specks
    };
    for (const SheetRequest& r : bad) {
        const SheetLayoutResult result = LayOutSheet(r);
        EXPECT_FALSE(result.layout);
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
