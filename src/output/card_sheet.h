// Cards on paper: a template rendered as a card at its print size, and cards laid out several
// to a page with the paper's margins, gaps, bleed and crop marks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/sheet_writer.h"
#include "model/project.h"

struct PrintedCard {
    std::unique_ptr<Bitmap> picture;
    double width_mm = 0;  // its printed size
    double height_mm = 0;
};

// The current layer drawn at the template's print size, at its own resolution or else
// `dpi`. Nothing, with the reason, when it cannot be drawn. The project is left as it was,
// but for the selection, which an export clears.
std::optional<PrintedCard> RenderPrintedCard(CProject& project, std::int32_t dpi,
                                             std::string* error);
// A picture, sized by the resolution it records.
PrintedCard PictureCard(std::unique_ptr<Bitmap> picture);

// How many copies of the cards to lay out: `copies` of each when given, else a single card
// fills a page and a list gives each card once.
struct SheetRun {
    Sheet sheet;
    std::vector<std::unique_ptr<Bitmap>> bled;  // the cards with their bleed, when there is one
    SheetLayout layout;
    std::size_t cards = 0;  // placed, over all pages
};
struct SheetRunResult {
    std::optional<SheetRun> run;
    std::string error;
};
// `request` without a card size: the first card's printed size is laid out; another card of
// other proportions is fitted into its place and centred. The cards must outlive the sheet.
SheetRunResult LayOutCards(SheetRequest request, const std::vector<const PrintedCard*>& cards,
                           std::optional<std::int32_t> copies, COLORREF mark_colour);

// Writes the sheet to `path`, whole or not at all: a PDF when `pdf`, else its first page as a
// picture at `dpi` in the format of the path's extension. False with the reason, naming the
// file, in *error.
bool WriteSheetFile(const Sheet& sheet, const std::string& path, bool pdf, std::int32_t dpi,
                    std::string* error);
