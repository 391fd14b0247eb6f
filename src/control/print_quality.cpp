// Print production in the control: the resolution warning on screen, the lowest effective
// resolution for hosts, and sheets of several cards for printing and preview.
#include <QPainter>
#include <cmath>

#include "control/div_ivuv_private.h"
#include "files/effective_resolution.h"
#include "output/card_sheet.h"
#include "output/print_target.h"

namespace {

// The badge is a 14-pixel circle set 3 pixels inside the photo's top right corner; its "!" is
// drawn at 10 pixels.
constexpr int kBadgeSize = 14;
constexpr int kBadgeInset = 3;
constexpr double kMillimetresPerInch = 25.4;

// Every filled placeholder of the current layer at the card's own print size; photos not yet
// loaded are loaded first, as the next paint would.
std::vector<PlaceholderResolution> CurrentResolutions(CProject& project) {
    // Pictures flagged for reload are loaded before measuring, so the answer matches what the next
    // paint would show.
    if (CLayer* layer = project.CurrentLayer())
        for (const auto& item : layer->items)
            if (item->type == kPhoto && item->reload_picture)
                project.LoadItemPictures(*item);
    // No print target gives an empty list, so GetLowestEffectiveDpi returns 0 and no badge is
    // drawn.
    const PrintTargetResult target = ChoosePrintTarget(project, std::nullopt, 0);
    if (!target.target)
        return {};
    return LayerResolutions(project, target.target->width_in, target.target->height_in);
}

}  // namespace

// The lowest dpi over all filled placeholders, rounded down; 0 when there are none. value_or seeds
// the first comparison with the element itself. For example, a 100-pixel photo in a placeholder
// printed 2 in wide gives 50.
int CDivIvuv::GetLowestEffectiveDpi() {
    std::optional<double> lowest;
    for (const PlaceholderResolution& r : CurrentResolutions(*project_))
        lowest = std::min(lowest.value_or(r.dpi), r.dpi);
    return lowest ? int(std::floor(*lowest)) : 0;
}

void CDivIvuv::PaintResolutionBadges(QPainter& painter) {
    const std::vector<PlaceholderResolution> found = CurrentResolutions(*project_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlaceholderResolution& r : found) {
        // The comparison is strict, so a photo exactly at the minimum gets no badge.
        if (r.dpi >= kDefaultMinEffectiveDpi)
            continue;
        const RECT& rect = r.item->rect;
        const QRectF badge(rect.right - kBadgeInset - kBadgeSize, rect.top + kBadgeInset,
                           kBadgeSize, kBadgeSize);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor(230, 140, 0));
        painter.drawEllipse(badge);
        QFont font = painter.font();
        font.setPixelSize(kBadgeSize - 4);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("!"));
    }
}

// Always returns true. An empty name, or a size that is not physical, only clears the sheet, so
// the next print or preview goes back to a single card. Negative copies become 0.
bool CDivIvuv::SetPrintSheet(const QString& paper, int copies, int cropMarks) {
    d_->print_sheet.reset();
    if (paper.isEmpty())
        return true;
    const std::optional<PrintSize> size = ParsePrintSize(paper.toStdString());
    if (!size || !size->Physical())
        return true;
    d_->print_sheet = PrintSheetChoice{*size, std::max(copies, 0), cropMarks != 0};
    return true;
}

bool CDivIvuv::ExportSheet(const std::string& path, double fit_width, double fit_height,
                           std::string* error) {
    // Reached only through ExportForPrint, and only when print_sheet is set, so this dereference
    // relies on that check.
    const PrintSheetChoice& choice = *d_->print_sheet;
    const std::optional<PrintedCard> card = RenderPrintedCard(*project_, kDefaultPrintDpi, error);
    if (!card)
        return false;
    SheetRequest request;
    // Paper width and height go into the sheet request in millimetres, converted through inches.
    request.paper_width =
        ToInches(choice.paper.width, choice.paper.unit, kDefaultPrintDpi) * kMillimetresPerInch;
    request.paper_height =
        ToInches(choice.paper.height, choice.paper.unit, kDefaultPrintDpi) * kMillimetresPerInch;
    request.crop_marks = choice.crop_marks;
    // A margin is kept free only when crop marks are drawn.
    request.margin = choice.crop_marks ? kCropMarkMargin : 0;
    // Zero copies passes no count, so LayOutCards decides how many cards go on the paper.
    const SheetRunResult result =
        LayOutCards(request, {&*card},
                    choice.copies > 0 ? std::optional<std::int32_t>(choice.copies) : std::nullopt,
                    RGB(0, 0, 0));
    if (!result.run) {
        if (error)
            *error = result.error;
        return false;
    }
    // The first page; a picture of the paper at print resolution, or fitted to a screen.
    std::int32_t dpi = kDefaultPrintDpi;
    // With a screen to fit, the dpi is chosen so the whole paper fits. For example, A4 (210 x 297
    // mm) on 1024 x 740 gives min(4.88, 2.49) * 25.4 ≈ 63 dpi. The value is at least 1, so a tiny
    // screen still gets a picture.
    if (fit_width > 0 && fit_height > 0)
        dpi = std::max(
            1, int(std::min(fit_width / request.paper_width, fit_height / request.paper_height) *
                   kMillimetresPerInch));
    return WriteSheetFile(result.run->sheet, path, false, dpi, error);
}
