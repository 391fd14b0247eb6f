/*
 * Turns a rendered project or a picture into a bitmap paired with its printed size in millimetres,
 * and lays such cards out on paper. LayOutCards sizes the layout from the first card, adds edge
 * bleed, and places copies page by page into a SheetRun. The SheetRun's bled bitmaps back the
 * pointers on its sheet. WriteSheetFile then encodes that sheet in memory and writes it in one
 * step.
 */
#include "output/card_sheet.h"

#include <algorithm>
#include <cmath>

#include "files/file_io.h"
#include "output/print_target.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;

// The card's trim box within a place: the whole place for a card of the laid-out size, else
// the card's proportions fitted into it and centred.
SheetRect FitInto(const SheetRect& place, double card_w, double card_h) {
    // The smaller ratio keeps the whole card inside the place: a 63 x 88 card in a 70 x 50 place
    // scales by 0.568 to 35.8 x 50, offset 17.1 across.
    const double scale = std::min(place.width / card_w, place.height / card_h);
    const double w = card_w * scale, h = card_h * scale;
    return {place.x + (place.width - w) / 2, place.y + (place.height - h) / 2, w, h};
}

}  // namespace

std::optional<PrintedCard> RenderPrintedCard(CProject& project, std::int32_t dpi,
                                             std::string* error) {
    // The caller's dpi is passed only when the project records no print resolution of its own.
    const PrintTargetResult target =
        ChoosePrintTarget(project, std::nullopt, project.print_dpi > 0 ? 0 : dpi);
    if (!target.target) {
        if (error)
            *error = target.error;
        return std::nullopt;
    }
    // These are put back right after the render, whether or not it succeeds, so the print target's
    // size lasts for this one render only.
    const std::int32_t width = project.width, height = project.height;
    ApplyPrintTarget(project, *target.target);
    std::unique_ptr<ImageObject> image = project.RenderImage(error);
    project.width = width;
    project.height = height;
    if (!AsBitmap(image.get()))
        return std::nullopt;
    PrintedCard card{std::unique_ptr<Bitmap>(AsBitmap(image.release())),
                     target.target->width_in * kMillimetresPerInch,
                     target.target->height_in * kMillimetresPerInch};
    return card;
}

PrintedCard PictureCard(std::unique_ptr<Bitmap> picture) {
    // A picture 750 pixels wide, recorded at 300 dpi, is 2.5 in, which is 63.5 mm.
    const double dpi = RecordedDpi(*picture);
    const double w = picture->Width() / dpi * kMillimetresPerInch;
    const double h = picture->Height() / dpi * kMillimetresPerInch;
    return {std::move(picture), w, h};
}

SheetRunResult LayOutCards(SheetRequest request, const std::vector<const PrintedCard*>& cards,
                           std::optional<std::int32_t> copies, COLORREF mark_colour) {
    if (cards.empty())
        return {std::nullopt, "no card to lay out"};
    request.card_width = cards.front()->width_mm;
    request.card_height = cards.front()->height_mm;
    SheetLayoutResult laid = LayOutSheet(request);
    if (!laid.layout)
        return {std::nullopt, laid.error};
    SheetRun run{
        {request.paper_width, request.paper_height, {}, laid.layout->crop_marks, mark_colour},
        {},
        std::move(*laid.layout),
        0};
    std::vector<const Bitmap*> pictures;
    for (const PrintedCard* card : cards) {
        const Bitmap& picture = *card->picture;
        if (request.bleed <= 0) {
            pictures.push_back(&picture);
            continue;
        }
        // Bleed turns from millimetres into pixels at the card's own resolution: 3 mm on a 63 mm
        // card 630 pixels wide is 30 pixels.
        const auto x = std::int32_t(std::lround(request.bleed * picture.Width() / card->width_mm));
        const auto y =
            std::int32_t(std::lround(request.bleed * picture.Height() / card->height_mm));
        // Pointers taken from run.bled stay valid as the vector grows, since only the unique_ptrs
        // move.
        run.bled.push_back(AddEdgeBleed(picture, x, y));
        if (!run.bled.back())
            return {std::nullopt, "no memory for the bleed of a card"};
        pictures.push_back(run.bled.back().get());
    }
    const SheetLayout& layout = run.layout;
    const std::size_t per_page = layout.places.size();
    // With 3 cards, copies 4 and 9 places a page, 12 cards are placed over 2 pages; without
    // copies, a lone card fills one page.
    const std::size_t each =
        copies ? std::size_t(*copies) : (cards.size() == 1 ? per_page : std::size_t(1));
    run.cards = cards.size() * each;
    run.sheet.pages.resize((run.cards + per_page - 1) / per_page);
    for (std::size_t k = 0; k < run.cards; ++k) {
        // k / each keeps a card's copies together, and k % per_page walks each page's places in
        // turn.
        const PrintedCard& card = *cards[k / each];
        const Bitmap* picture = pictures[k / each];
        const SheetRect& place = layout.places[k % per_page];
        const double w = layout.turned ? card.height_mm : card.width_mm;
        const double h = layout.turned ? card.width_mm : card.height_mm;
        run.sheet.pages[k / per_page].cards.push_back(
            {picture, FitInto(place, w, h), layout.turned, request.bleed});
    }
    return {std::move(run), {}};
}

bool WriteSheetFile(const Sheet& sheet, const std::string& path, bool pdf, std::int32_t dpi,
                    std::string* error) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    bool encoded = false;
    if (pdf) {
        encoded = EncodeSheetPdf(sheet, bytes, &reason);
    } else if (const std::optional<ImageFormat> format = ImageFormatForPath(path)) {
        encoded = EncodeSheetPicture(sheet, dpi, *format, bytes, &reason);
    } else {
        reason = "unknown image file extension";
    }
    if (!encoded) {
        if (error)
            *error = "cannot write " + path + ": " + reason;
        return false;
    }
    return WriteFileAtomically(
        path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}
