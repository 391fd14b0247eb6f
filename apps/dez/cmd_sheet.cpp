// dez sheet: cards laid out on paper, several to a page, as a PDF at true size or as one
// picture. A card is a picture file (sized by the resolution it records) or a template
// (rendered at its print size).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "arguments.h"
#include "codecs/image_codec.h"
#include "command.h"
#include "export/card_sheet.h"
#include "files/file_io.h"
#include "open_template.h"
#include "pictures/picture_loading.h"
#include "platform/gui_session.h"

namespace {

// At registration, kUsage.substr(6) drops the leading "sheet " (six characters), leaving only the
// arguments.
constexpr std::string_view kUsage =
    "sheet CARD... --paper SIZE --out FILE [--copies N] [--margin L] [--gap L] [--bleed L] "
    "[--crop-marks] [--cut-color RRGGBB] [--rows N] [--columns N] [--turn yes|no] [--dpi D]";

constexpr double kMillimetresPerInch = 25.4;

// The length is converted through inches, so every unit ends in millimetres; for example, 2 in
// gives 2 × 25.4 = 50.8 mm. Paper sizes pass through here too, so pixel lengths are refused before
// they get here.
double Millimetres(const Length& length) {
    return ToInches(length, kDefaultPrintDpi) * kMillimetresPerInch;
}

// Returns millimetres, and `fallback` is already in millimetres. A bare "0" needs no unit; any
// other value must carry mm, cm or in, because a pixel length is refused with status 2.
double LengthOption(const Arguments& args, std::string_view option, double fallback) {
    const auto text = args.Value(option);
    if (!text)
        return fallback;
    if (*text == "0")
        return 0;
    const Length length = ParseLengthArgument(*text, option);
    if (length.unit == LengthUnit::kPixel)
        UsageError(std::string(option) + " needs a unit (mm, cm or in), not '" + *text + "'");
    return Millimetres(length);
}

// The cut colour is black when --cut-color is absent. One leading '#' is dropped, then exactly six
// hex digits are required; for example, "#ff8000" becomes 0xFF8000, which gives RGB(255, 128, 0).
// Checking the digits first keeps std::stoul from seeing anything it could reject.
COLORREF ColourOption(const Arguments& args) {
    const auto text = args.Value("--cut-color");
    if (!text)
        return RGB(0, 0, 0);
    std::string hex = *text;
    if (!hex.empty() && hex[0] == '#')
        hex.erase(0, 1);
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        UsageError("--cut-color must be a colour as RRGGBB, not '" + *text + "'");
    const unsigned long rgb = std::stoul(hex, nullptr, 16);
    return RGB(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}

// Whether the path ends in `extension` (".pdf"), in any case.
bool HasExtension(const std::string& path, std::string_view extension) {
    if (path.size() < extension.size())
        return false;
    std::string ext = path.substr(path.size() - extension.size());
    // Only the tail is lower-cased, so `extension` must be passed in lower case.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == extension;
}

// A template when the file is named as one (.crd); otherwise a picture file or a template by
// its content: anything that decodes as a picture is one.
PrintedCard LoadCard(const std::string& file, std::int32_t dpi) {
    // Folders and unreadable paths are refused before any decoding is tried.
    if (const std::string why = WhyNotARegularFile(file); !why.empty())
        Fail("cannot read card " + file + ": " + why);
    // A file not named .crd that does not decode as a picture falls through to OpenTemplate, so
    // the error it reports is a template error.
    if (!HasExtension(file, ".crd")) {
        if (std::unique_ptr<Bitmap> picture = LoadPictureFile(file))
            return PictureCard(std::move(picture));
    }
    OpenedTemplate opened;
    // The template is opened in mode 0 with no view size.
    OpenTemplate(opened, file, 0, std::nullopt);
    if (!opened.project.CurrentLayer())
        Fail(file + ": the template has no layer to print");
    std::string error;
    std::optional<PrintedCard> card = RenderPrintedCard(opened.project, dpi, &error);
    if (!card)
        Fail(file + ": " + error);
    return std::move(*card);
}

int RunSheet(const std::vector<std::string>& words) {
    const Arguments args(words,
                         {"--paper", "--out", "--copies", "--margin", "--gap", "--bleed",
                          "--cut-color", "--rows", "--columns", "--turn", "--dpi"},
                         {"--crop-marks"});
    // At least one card is required.
    args.ExpectPositional(1, 100000, kUsage);
    const auto paper_text = args.Value("--paper");
    const auto out = args.Value("--out");
    if (!paper_text || !out)
        UsageError("--paper and --out are required; usage: dez " + std::string(kUsage));
    const std::optional<PrintSize> paper = ParsePrintSize(*paper_text);
    // A size with no physical unit is refused with status 2 along with unknown names.
    if (!paper || !paper->Physical())
        UsageError(
            "--paper must be a paper name (A4, A5, A6, Letter, 4x6in, ...) or WxH with a "
            "unit, such as 100x150mm, not '" +
            *paper_text + "'");
    // The output kind follows the extension: .pdf writes a PDF; anything else must be a picture
    // extension that ImageFormatForPath recognises.
    const bool pdf = HasExtension(*out, ".pdf");
    if (!pdf && !ImageFormatForPath(*out))
        UsageError("--out must end in .pdf or a picture extension (png, jpg, tif, bmp), not '" +
                   *out + "'");
    const bool crop_marks = args.Flag("--crop-marks");
    SheetRequest request;
    request.paper_width = Millimetres({paper->width, paper->unit});
    request.paper_height = Millimetres({paper->height, paper->unit});
    // Crop marks need free paper around the cards.
    request.margin = LengthOption(args, "--margin", crop_marks ? kCropMarkMargin : 0);
    request.gap = LengthOption(args, "--gap", 0);
    request.bleed = LengthOption(args, "--bleed", 0);
    request.crop_marks = crop_marks;
    // Rows, columns and turning keep SheetRequest's defaults unless they are given.
    if (const auto text = args.Value("--rows"))
        request.rows = ParseIntArgument(*text, "--rows", 1, 1000);
    if (const auto text = args.Value("--columns"))
        request.columns = ParseIntArgument(*text, "--columns", 1, 1000);
    if (const auto text = args.Value("--turn")) {
        if (*text != "yes" && *text != "no")
            UsageError("--turn must be yes or no, not '" + *text + "'");
        request.turned = *text == "yes";
    }
    // With no --copies, LayOutCards receives an empty optional.
    std::optional<std::int32_t> copies;
    if (const auto text = args.Value("--copies"))
        copies = ParseIntArgument(*text, "--copies", 1, 100000);
    // The same dpi renders template cards and writes the output file.
    const std::int32_t dpi = args.Value("--dpi") ? DpiOption(args) : kDefaultPrintDpi;

    // The session lives until the command returns, so it covers loading, layout and writing.
    const GuiSession session;
    std::vector<PrintedCard> cards;
    for (const std::string& file : args.positional())
        cards.push_back(LoadCard(file, dpi));
    // The pointers point into `cards`, which is fully filled before the loop and never changed
    // afterwards, so they stay valid through LayOutCards and WriteSheetFile.
    std::vector<const PrintedCard*> card_list;
    for (const PrintedCard& card : cards)
        card_list.push_back(&card);
    const SheetRunResult result = LayOutCards(request, card_list, copies, ColourOption(args));
    if (!result.run)
        Fail(result.error);
    const SheetRun& run = *result.run;
    const std::size_t pages = run.sheet.pages.size();
    // A picture output holds only one page, so a layout that spills onto more pages is refused
    // before anything is written.
    if (!pdf && pages > 1)
        Fail(std::to_string(run.cards) + " cards need " + std::to_string(pages) +
             " pages, but a picture holds one; write a PDF");
    std::string error;
    if (!WriteSheetFile(run.sheet, *out, pdf, dpi, &error))
        Fail(error);
    // The summary goes to standard error, giving columns before rows.
    std::fprintf(stderr, "dez sheet: %zu cards on %zu page%s (%d x %d%s) written to %s\n",
                 run.cards, pages, pages == 1 ? "" : "s", run.layout.columns, run.layout.rows,
                 run.layout.turned ? ", turned" : "", out->c_str());
    return 0;
}

const RegisterCommand registered({"sheet", kUsage.substr(6),
                                  "lay cards (pictures or templates) out on paper, several to "
                                  "a page, with margins, gaps, bleed and crop marks, as a PDF "
                                  "at true size or as a picture",
                                  RunSheet});

}  // namespace
