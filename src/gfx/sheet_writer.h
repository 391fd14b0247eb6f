// Pages of paper with cards and crop marks, written as a PDF at true physical size or as one
// picture at a resolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/colour.h"
#include "gfx/image_codec.h"
#include "model/sheet_layout.h"

struct SheetCard {
    const Bitmap* picture = nullptr;  // not owned
    SheetRect trim;                   // millimetres; the picture fills it and the bleed
    bool turned = false;              // the picture is turned a quarter clockwise to fit
    double bleed = 0;  // millimetres the picture reaches beyond the trim on every side
};

struct SheetPage {
    std::vector<SheetCard> cards;
};

struct Sheet {
    double width = 0;  // millimetres
    double height = 0;
    std::vector<SheetPage> pages;
    std::vector<SheetLine> crop_marks;  // on every page
    COLORREF mark_colour = 0;           // 0x00BBGGRR
};

// Crop marks are drawn this wide, in millimetres (a quarter of a point).
constexpr double kCropMarkWidth = 0.25 * 25.4 / 72;

// A PDF of one page per sheet page, in `bytes`. Its page size is the paper's to the nearest
// point (the unit PDF page sizes are kept in here); pictures are embedded at their own pixels.
// False with the reason in *error.
bool EncodeSheetPdf(const Sheet& sheet, std::vector<std::uint8_t>& bytes,
                    std::string* error = nullptr);

// The first page as a picture of the paper's size at `dpi`, on white, recording `dpi`, encoded
// as `format` in `bytes`. False with the reason in *error.
bool EncodeSheetPicture(const Sheet& sheet, std::int32_t dpi, ImageFormat format,
                        std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

// The resolution a decoded picture records, in dots per inch; a file that records none reads
// as kScreenDpi.
double RecordedDpi(const Bitmap& picture);

// The picture with `x` columns and `y` rows added on every side, repeating its edge pixels:
// the bleed of a card taken from its edges. Nullptr when memory runs out.
std::unique_ptr<Bitmap> AddEdgeBleed(const Bitmap& picture, int x, int y);
