// Laying cards out on paper: how many fit in rows and columns, turned or not, where each one
// goes and where the crop marks are. All lengths are millimetres, from the paper's top-left
// corner.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SheetRequest {
    double paper_width = 0;
    double paper_height = 0;
    double card_width = 0;  // the card's trimmed size, as it is, before any turn
    double card_height = 0;
    double margin = 0;           // kept free at every paper edge
    double gap = 0;              // between neighbouring cards, bleed not counted
    double bleed = 0;            // printed beyond every trim edge of a card
    int rows = 0;                // 0: as many as fit
    int columns = 0;             // 0: as many as fit
    std::optional<bool> turned;  // nothing: whichever fits more (unturned on a tie)
    bool crop_marks = false;
};

struct SheetRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct SheetLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct SheetLayout {
    int rows = 0;
    int columns = 0;
    bool turned = false;  // cards are placed turned by a quarter
    // The trim box of every place on a page, row after row, as placed (turned sizes).
    std::vector<SheetRect> places;
    // Short lines in the free space around the cards, in line with every trim edge.
    std::vector<SheetLine> crop_marks;
};

struct SheetLayoutResult {
    std::optional<SheetLayout> layout;
    std::string error;
};

// Longest crop mark, and the space left between a mark and the printed area it points at.
constexpr double kCropMarkLength = 5;
constexpr double kCropMarkOffset = 1;
// The margin that leaves room for crop marks when none is asked for.
constexpr double kCropMarkMargin = kCropMarkLength;
// Most places on one page: beyond this a card is too small to be meant for cutting out.
constexpr int kMaxPlacesPerPage = 10000;

// Each card takes its trim size plus the bleed on every side; neighbours are `gap` apart; the
// block of cards is centred within the margins. Fails, saying why, when a length is negative or
// not finite, when not one card fits (or the rows and columns asked for do not fit), or when
// more than kMaxPlacesPerPage would.
SheetLayoutResult LayOutSheet(const SheetRequest& request);
