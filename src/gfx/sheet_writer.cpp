/*
 * Two writers share PaintPage. The PDF writer paints every page in units of 1/7200 inch. The
 * picture writer paints only the first page into a white bitmap, at the pixels per millimetre its
 * rounded width gives. PaintCard places each picture over its trim grown by the bleed, turning it
 * when asked. RecordedDpi and AddEdgeBleed are helpers for preparing card pictures.
 */
#include "gfx/sheet_writer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "gfx/bitmap_data.h"
#include "gfx/image_codec.h"
#include "model/print_size.h"

namespace {

// Painter units of the PDF: fine enough that placing by the unit loses nothing.
constexpr int kPdfUnitsPerInch = 7200;

// The caller may pass no error string, in which case the text is dropped.
void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// Worked example: trim x 10, width 63 and bleed 3 give a rectangle from 7 mm that is 69 mm wide,
// scaled by units_per_mm.
void PaintCard(QPainter& painter, const SheetCard& card, double units_per_mm) {
    // A card without a picture leaves its place blank.
    if (!card.picture)
        return;
    const double b = card.bleed;
    const QRectF trim((card.trim.x - b) * units_per_mm, (card.trim.y - b) * units_per_mm,
                      (card.trim.width + 2 * b) * units_per_mm,
                      (card.trim.height + 2 * b) * units_per_mm);
    // Saving and restoring the painter keeps one card's translation and rotation from carrying
    // over to the next card.
    painter.save();
    painter.translate(trim.topLeft());
    QSizeF size = trim.size();
    if (card.turned) {
        // Moving to the right edge and then rotating 90 degrees clockwise makes the image's top
        // run down that edge. The transposed size makes the picture's width span the rectangle's
        // height.
        painter.translate(trim.width(), 0);
        painter.rotate(90);
        size.transpose();
    }
    painter.drawImage(QRectF(QPointF(0, 0), size), ImageOf(*card.picture));
    painter.restore();
}

void PaintPage(QPainter& painter, const Sheet& sheet, const SheetPage& page, double units_per_mm) {
    // Pictures go into a PDF as they are, not recompressed as JPEG.
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    for (const SheetCard& card : page.cards)
        PaintCard(painter, card, units_per_mm);
    // The marks are painted after the cards so that they lie on top of them.
    if (sheet.crop_marks.empty())
        return;
    const COLORREF c = sheet.mark_colour;
    QPen pen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)), kCropMarkWidth * units_per_mm);
    // Flat caps end each mark exactly at its endpoints.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const SheetLine& mark : sheet.crop_marks)
        painter.drawLine(QLineF(mark.x1 * units_per_mm, mark.y1 * units_per_mm,
                                mark.x2 * units_per_mm, mark.y2 * units_per_mm));
}

}  // namespace

bool EncodeSheetPdf(const Sheet& sheet, std::vector<std::uint8_t>& bytes, std::string* error) {
    if (sheet.pages.empty() || sheet.width <= 0 || sheet.height <= 0) {
        SetError(error, "the sheet has no page");
        return false;
    }
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator("dez sheet");
        writer.setResolution(kPdfUnitsPerInch);
        // ExactMatch keeps the paper's own size instead of snapping it to a standard one.
        const QPageSize size(QSizeF(sheet.width, sheet.height), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            SetError(error, "cannot start a PDF");
            return false;
        }
        // 7200 / 25.4 gives about 283.46 units per millimetre.
        const double units_per_mm = kPdfUnitsPerInch / 25.4;
        for (std::size_t i = 0; i < sheet.pages.size(); ++i) {
            // The writer already holds the first page, so a new page is added only before each
            // later one.
            if (i > 0)
                writer.newPage();
            PaintPage(painter, sheet, sheet.pages[i], units_per_mm);
        }
        painter.end();
    }
    bytes.assign(pdf.begin(), pdf.end());
    return true;
}

bool EncodeSheetPicture(const Sheet& sheet, std::int32_t dpi, ImageFormat format,
                        std::vector<std::uint8_t>& bytes, std::string* error) {
    if (sheet.pages.empty() || sheet.width <= 0 || sheet.height <= 0) {
        SetError(error, "the sheet has no page");
        return false;
    }
    const std::int32_t w = ToPixels(sheet.width, LengthUnit::kMillimetre, dpi);
    const std::int32_t h = ToPixels(sheet.height, LengthUnit::kMillimetre, dpi);
    std::unique_ptr<Bitmap> bitmap = Bitmap::Create(w, h);
    if (!bitmap) {
        SetError(error, "a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                            " pixels is beyond the limits; use a lower --dpi or a PDF");
        return false;
    }
    // White stands for the paper under the cards.
    bitmap->Fill(0xFFFFFFFF);
    {
        // The scope ends the painter before the bitmap is encoded.
        QPainter painter(&ImageOf(*bitmap));
        // Pixels per millimetre as the rounded size gives them, so the paper's edges land on
        // the picture's.
        PaintPage(painter, sheet, sheet.pages.front(), w / sheet.width);
    }
    return EncodeImage(*bitmap, format, EncodeOptions{dpi}, bytes, error);
}

double RecordedDpi(const Bitmap& picture) {
    const int per_metre = ImageOf(picture).dotsPerMeterX();
    // The value is converted from dots per metre; for example, 11811 × 0.0254 is about 300 dpi. A
    // value of zero or less falls back to kScreenDpi.
    return per_metre > 0 ? per_metre * 0.0254 : kScreenDpi;
}

std::unique_ptr<Bitmap> AddEdgeBleed(const Bitmap& picture, int x, int y) {
    const QImage& image = ImageOf(picture);
    const int w = image.width(), h = image.height();
    // For example, a 100 × 80 picture with x 3 and y 2 gives a 106 × 84 result.
    std::unique_ptr<Bitmap> padded = Bitmap::Create(w + 2 * x, h + 2 * y);
    if (!padded)
        return nullptr;
    QPainter painter(&ImageOf(*padded));
    painter.drawImage(x, y, image);
    // Each band repeats the edge row or column next to it; each corner its corner pixel.
    const struct {
        QRect target;
        QRect source;
    } bands[] = {
        {{0, y, x, h}, {0, 0, 1, h}},         {{x + w, y, x, h}, {w - 1, 0, 1, h}},
        {{x, 0, w, y}, {0, 0, w, 1}},         {{x, y + h, w, y}, {0, h - 1, w, 1}},
        {{0, 0, x, y}, {0, 0, 1, 1}},         {{x + w, 0, x, y}, {w - 1, 0, 1, 1}},
        {{0, y + h, x, y}, {0, h - 1, 1, 1}}, {{x + w, y + h, x, y}, {w - 1, h - 1, 1, 1}},
    };
    // Each one-pixel source is stretched over its band. Bands are empty when x or y is 0, and
    // those are skipped.
    for (const auto& band : bands)
        if (!band.target.isEmpty())
            painter.drawImage(band.target, image, band.source);
    return padded;
}
