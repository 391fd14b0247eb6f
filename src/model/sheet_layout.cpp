/*
 * Lays cards out on one sheet of paper. After the request is checked, a grid is worked out for the
 * card as it is and for the card turned. Fit counts the slots along each side, and the orientation
 * with more cards wins unless one is asked for. The chosen block is centred on the paper, and its
 * places are filled row after row. When asked, crop marks are then drawn from those places, so
 * they must exist first. kTolerance lets lengths converted from inches fit exactly.
 */
#include "model/sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Room for rounding in lengths given in other units: 1/1000 mm.
constexpr double kTolerance = 1e-3;

// One decimal, used only in the error messages.
std::string Millimetres(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// How many slots of `slot` fit in `room` with `gap` between them.
int Fit(double room, double slot, double gap) {
    // A slot with no size, or room short by more than the tolerance, fits nothing. Negative room
    // from oversized margins lands here as well.
    if (slot <= 0 || room + kTolerance < slot)
        return 0;
    // n slots need n·slot + (n−1)·gap ≤ room, so n = ⌊(room+gap)/(slot+gap)⌋. Example: room 96,
    // slot 32, gap 4 gives ⌊100/36⌋ = 2. The tolerance keeps 152.4/50.8 from flooring to 2 when it
    // should be 3.
    return int(std::floor((room + gap + kTolerance) / (slot + gap)));
}

// The orientation is stored with the counts so the caller can copy it into the layout.
struct Grid {
    int rows = 0;
    int columns = 0;
    bool turned = false;
    int Count() const { return rows * columns; }
};

// Turning swaps the card's sides, and the bleed is added on both sides of each. A requested count
// of 0 takes as many as fit. A requested count that is larger than what fits empties the whole
// grid, so the caller reports that it does not fit.
Grid GridFor(const SheetRequest& r, bool turned) {
    const double w = (turned ? r.card_height : r.card_width) + 2 * r.bleed;
    const double h = (turned ? r.card_width : r.card_height) + 2 * r.bleed;
    const double room_w = r.paper_width - 2 * r.margin;
    const double room_h = r.paper_height - 2 * r.margin;
    Grid grid{r.rows, r.columns, turned};
    const int fit_columns = Fit(room_w, w, r.gap);
    const int fit_rows = Fit(room_h, h, r.gap);
    if (grid.columns == 0)
        grid.columns = fit_columns;
    if (grid.rows == 0)
        grid.rows = fit_rows;
    if (grid.columns > fit_columns || grid.rows > fit_rows)
        return {0, 0, turned};
    return grid;
}

// Called only when places is not empty. Each mark lies kCropMarkOffset beyond the bleed of the
// outer cards. Its length is clamped to the space left to the paper edge, and a mark with no
// length is left out.
void AddCropMarks(const SheetRequest& r, SheetLayout& layout) {
    const double bleed = r.bleed;
    const SheetRect& first = layout.places.front();
    const SheetRect& last = layout.places.back();
    const double top = first.y - bleed - kCropMarkOffset;
    const double left = first.x - bleed - kCropMarkOffset;
    const double bottom = last.y + last.height + bleed + kCropMarkOffset;
    const double right = last.x + last.width + bleed + kCropMarkOffset;
    const double up = std::min(kCropMarkLength, top);
    const double leftwards = std::min(kCropMarkLength, left);
    const double down = std::min(kCropMarkLength, r.paper_height - bottom);
    const double rightwards = std::min(kCropMarkLength, r.paper_width - right);

    std::vector<double> xs;
    std::vector<double> ys;
    // Places are stored row after row, so the first row gives every column's edges and the first
    // place of each row gives that row's edges.
    for (int c = 0; c < layout.columns; ++c) {
        const SheetRect& place = layout.places[std::size_t(c)];
        xs.push_back(place.x);
        xs.push_back(place.x + place.width);
    }
    for (int row = 0; row < layout.rows; ++row) {
        const SheetRect& place = layout.places[std::size_t(row * layout.columns)];
        ys.push_back(place.y);
        ys.push_back(place.y + place.height);
    }
    // Merges edges closer than the tolerance, so cards that abut share one line instead of getting
    // two marks at the same spot.
    const auto unique = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end(),
                            [](double a, double b) { return std::abs(a - b) < kTolerance; }),
                v.end());
    };
    unique(xs);
    unique(ys);
    // Each distinct x gets a mark above and below the block, and each distinct y one to the left
    // and right. Example: 2 columns × 5 rows of abutting cards give 3 xs and 6 ys, so 18 marks.
    for (const double x : xs) {
        if (up > 0)
            layout.crop_marks.push_back({x, top - up, x, top});
        if (down > 0)
            layout.crop_marks.push_back({x, bottom, x, bottom + down});
    }
    for (const double y : ys) {
        if (leftwards > 0)
            layout.crop_marks.push_back({left - leftwards, y, left, y});
        if (rightwards > 0)
            layout.crop_marks.push_back({right, y, right + rightwards, y});
    }
}

}  // namespace

// The checks run in order: non-finite or negative lengths (isfinite also catches NaN), then a zero
// paper or card size, then negative rows or columns.
SheetLayoutResult LayOutSheet(const SheetRequest& r) {
    for (const double v :
         {r.paper_width, r.paper_height, r.card_width, r.card_height, r.margin, r.gap, r.bleed})
        if (!std::isfinite(v) || v < 0)
            return {std::nullopt, "lengths must be finite and not negative"};
    if (r.paper_width <= 0 || r.paper_height <= 0 || r.card_width <= 0 || r.card_height <= 0)
        return {std::nullopt, "the paper and the card need a size"};
    if (r.rows < 0 || r.columns < 0)
        return {std::nullopt, "rows and columns must not be negative"};

    Grid grid;
    // A given orientation is the only one tried, even when the other would fit more.
    if (r.turned) {
        grid = GridFor(r, *r.turned);
    } else {
        const Grid plain = GridFor(r, false);
        const Grid turned = GridFor(r, true);
        // Strictly greater, so a tie keeps the card unturned.
        grid = turned.Count() > plain.Count() ? turned : plain;
    }
    // The message names the requested rows and columns when either was set, since those can fail
    // even where some grid would fit.
    if (grid.Count() == 0)
        return {std::nullopt,
                "a card of " + Millimetres(r.card_width) + " x " + Millimetres(r.card_height) +
                    " mm" + (r.rows || r.columns ? " in the rows and columns asked for" : "") +
                    " does not fit on paper of " + Millimetres(r.paper_width) + " x " +
                    Millimetres(r.paper_height) + " mm within margins of " + Millimetres(r.margin) +
                    " mm"};

    // The product is taken in 64 bits so a huge grid cannot overflow int. Example: 0.1 mm cards on
    // A4 give 2100 × 2970 places.
    if (std::int64_t(grid.rows) * grid.columns > kMaxPlacesPerPage)
        return {std::nullopt, "more than " + std::to_string(kMaxPlacesPerPage) + " cards of " +
                                  Millimetres(r.card_width) + " x " + Millimetres(r.card_height) +
                                  " mm on one page"};
    SheetLayout layout;
    layout.rows = grid.rows;
    layout.columns = grid.columns;
    layout.turned = grid.turned;
    // Placed sizes are the turned ones, so the places hold the card as it sits on the paper.
    const double card_w = grid.turned ? r.card_height : r.card_width;
    const double card_h = grid.turned ? r.card_width : r.card_height;
    const double slot_w = card_w + 2 * r.bleed;
    const double slot_h = card_h + 2 * r.bleed;
    const double block_w = grid.columns * slot_w + (grid.columns - 1) * r.gap;
    const double block_h = grid.rows * slot_h + (grid.rows - 1) * r.gap;
    // The block fits within the room, and the margins are equal on every side, so centring on the
    // whole paper also centres within the margins. Example: block 68 on paper 100 starts at 16.
    const double left = (r.paper_width - block_w) / 2;
    const double top = (r.paper_height - block_h) / 2;
    for (int row = 0; row < grid.rows; ++row)
        for (int c = 0; c < grid.columns; ++c)
            layout.places.push_back({left + c * (slot_w + r.gap) + r.bleed,
                                     top + row * (slot_h + r.gap) + r.bleed, card_w, card_h});
    if (r.crop_marks)
        AddCropMarks(r, layout);
    return {layout, {}};
}
