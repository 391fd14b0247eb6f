// Print production through the command line, checked with readers that are not ours: the
// pixel size and recorded resolution of every format, effective resolution, and sheets read
// back from the PDF.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <regex>
#include <sstream>

#include "dez_test_support.h"

namespace {

// The output of a shell command; nothing when it cannot be run or fails.
std::optional<std::string> Output(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    return ::pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

// "Page size" and "Pages" as pdfinfo prints them.
std::string PdfPageSize(const std::string& pdf) {
    const auto info = Output("pdfinfo " + pdf);
    std::smatch m;
    if (!info || !std::regex_search(*info, m, std::regex(R"(Page size:\s+([\d.]+ x [\d.]+) pts)")))
        return "(none)";
    return m[1];
}
int PdfPages(const std::string& pdf) {
    const auto info = Output("pdfinfo " + pdf);
    std::smatch m;
    if (!info || !std::regex_search(*info, m, std::regex(R"(Pages:\s+(\d+))")))
        return -1;
    return std::stoi(m[1]);
}

bool Have(const std::string& tool) {
    return Output("command -v " + tool).has_value();
}

#define REQUIRE_TOOL(tool) \
    if (!Have(tool))       \
    GTEST_SKIP() << tool " is not installed (the " tool " package of ./do's list)"

// Size and resolution as ImageMagick's identify reads them, the resolution in dots per inch.
struct ReadBack {
    int width = 0;
    int height = 0;
    double x_dpi = 0;
    double y_dpi = 0;
};
ReadBack Identify(const std::string& path) {
    ReadBack r;
    const auto text = Output("identify -format '%w %h %x %y %U\\n' '" + path + "[0]'");
    EXPECT_TRUE(text) << "identify cannot read " << path;
    if (!text)
        return r;
    std::istringstream in(*text);
    std::string units;
    in >> r.width >> r.height >> r.x_dpi >> r.y_dpi >> units;
    if (units == "PixelsPerCentimeter") {
        r.x_dpi *= 2.54;
        r.y_dpi *= 2.54;
    }
    return r;
}

struct PrintTest : DezTest {
    PrintTest() { SaveCardTemplate(file, 2); }

    // The card with a print size and resolution of its own.
    void GivePrintSize(const PrintSize& size, std::int32_t dpi) const {
        HeadlessOwner owner;
        owner.view = {0, 0, 120, 80};
        CProject project(owner);
        project.mode = kDesignMode;
        ASSERT_TRUE(project.OpenProject(file));
        project.print_size = size;
        project.print_dpi = dpi;
        ASSERT_TRUE(project.SaveIniFile(file));
    }
    // A picture of one colour and `w` x `h` pixels.
    static void SavePicture(const std::string& path, int w, int h, COLORREF colour,
                            std::int32_t dpi = 0) {
        auto bitmap = Bitmap::Create(w, h);
        FillSolidRect(*bitmap, {0, 0, w, h}, colour);
        ASSERT_TRUE(SaveImageFile(*bitmap, path, EncodeOptions{dpi}));
    }
};

TEST_F(PrintTest, PhysicalSizesBecomePixelsAndEveryFormatRecordsTheResolution) {
    REQUIRE_TOOL("identify");
    struct Case {
        std::string name;
        std::string options;
        int width, height;
        double dpi;
    };
    const Case cases[] = {
        {"a.jpg", "--size 6x4in --dpi 300", 1800, 1200, 300},
        {"a.png", "--size 6x4in --dpi 300", 1800, 1200, 300},
        {"a.tif", "--size 6x4in --dpi 300", 1800, 1200, 300},
        {"a.bmp", "--size 6x4in --dpi 300", 1800, 1200, 300},
        {"b.jpg", "--size 152x102mm", 1795, 1205, 300},  // no resolution: 300 for a physical size
        {"c.tif", "--size 10x5cm --dpi 254", 1000, 500, 254},
        {"d.png", "--size 240x160 --dpi 72", 240, 160, 72},
        {"e.bmp", "", 120, 80, 96},  // a pixel template without a resolution: 96
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.options);
        const std::string out = folder.File(c.name);
        const DezRun run = Dez("render " + file + " " + out + " " + c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        const ReadBack r = Identify(out);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        // PNG and BMP count whole dots per metre: 300 dpi reads back as 299.9994, 96 as 96.012.
        EXPECT_NEAR(r.x_dpi, c.dpi, 0.013);
        EXPECT_NEAR(r.y_dpi, c.dpi, 0.013);
    }
}

TEST_F(PrintTest, TheTemplatesOwnPrintSizeAndResolutionApply) {
    GivePrintSize({3, 2, LengthUnit::kInch}, 200);
    const DezRun info = Dez("info " + file);
    EXPECT_NE(info.out.find("\"print_size\": \"3x2in\""), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\"print_dpi\": 200"), std::string::npos) << info.out;

    const std::string own = folder.File("own.png");
    ASSERT_EQ(Dez("render " + file + " " + own).status, 0);
    const auto image = DecodeImageFile(own);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 600);
    EXPECT_EQ(image->Height(), 400);
    EXPECT_EQ(StatedDpi(TestFolder::Read(own)), 200);

    const std::string sharper = folder.File("sharper.jpg");
    ASSERT_EQ(Dez("render " + file + " " + sharper + " --dpi 300").status, 0);
    EXPECT_EQ(DecodeImageFile(sharper)->Width(), 900);
    EXPECT_EQ(StatedDpi(TestFolder::Read(sharper)), 300);
}

TEST_F(PrintTest, BadSizesAreRefused) {
    const std::string out = folder.File("x.png");
    struct Case {
        const char* options;
        int status;
        const char* part;
    };
    const Case cases[] = {
        {"--size 6x4ft", 2, "--size"},
        {"--size 6mmx4in", 2, "--size"},
        {"--size 100x100in --dpi 300", 1, "exceeds the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ExpectFailure(Dez("render " + file + " " + out + " " + c.options), c.status, c.part);
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The "effective_dpi" of every item that has one, with what it should be: the photo's pixels
// over the printed inches of its rectangle, on a card of width_in x height_in inches.
std::vector<std::pair<double, double>> EffectiveDpis(const std::string& json, double width_in,
                                                     double height_in) {
    const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    const QJsonArray view = info["view"].toArray();
    std::vector<std::pair<double, double>> found;
    for (const QJsonValue item : info["layers"][0]["items"].toArray()) {
        if (!item.toObject().contains("effective_dpi"))
            continue;
        const QJsonArray r = item["rect2"].toArray();
        const double w_in = (r[2].toInt() - r[0].toInt()) * width_in / view[0].toInt();
        const double h_in = (r[3].toInt() - r[1].toInt()) * height_in / view[1].toInt();
        const double expected = std::min(item["orig_width"].toInt() / w_in,
                                         item["orig_height"].toInt() / h_in);
        found.emplace_back(item["effective_dpi"].toDouble(), expected);
    }
    return found;
}

TEST_F(PrintTest, EffectiveResolutionTellsSmallPhotosFromLargeOnes) {
    // Each placeholder is about 40 of the card's 120 pixels: 2 in of a 6x4 in print.
    const std::string small = folder.File("small.png"), large = folder.File("large.jpg");
    SavePicture(small, 100, 100, RGB(255, 0, 0));
    SavePicture(large, 1000, 1000, RGB(0, 255, 0));
    const DezRun run =
        Dez("info " + file + " --photos " + small + "," + large + " --size 6x4in --dpi 300");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto both = EffectiveDpis(run.out, 6, 4);
    ASSERT_EQ(both.size(), 2u) << run.out;
    for (const auto& [dpi, expected] : both)
        EXPECT_NEAR(dpi, expected, 0.05);
    EXPECT_NEAR(both[0].first, 50, 3);   // 100 pixels over about 2 in
    EXPECT_NEAR(both[1].first, 500, 30);

    // A smaller print makes the same photo sharper; without a size, the card's own (96 dpi).
    const auto half = EffectiveDpis(Dez("info " + file + " --photos " + small + " --size 3x2in").out,
                                    3, 2);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_NEAR(half[0].first, 2 * both[0].first, 0.1);
    const auto own = EffectiveDpis(Dez("info " + file + " --photos " + small).out, 1.25, 80 / 96.0);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_NEAR(own[0].first, own[0].second, 0.05);
    EXPECT_EQ(Dez("info " + file).out.find("effective_dpi"), std::string::npos);
}

TEST_F(PrintTest, BatchNamesTheResultsBelowTheThreshold) {
    const std::string src = folder.File("src"), dst = folder.File("dst");
    std::filesystem::create_directories(src);
    std::filesystem::create_directories(dst);
    SavePicture(src + "/a_small.png", 100, 100, RGB(255, 0, 0));
    SavePicture(src + "/b_large.png", 1000, 1000, RGB(0, 255, 0));
    const std::string common = "batch " + file + " --src " + src + " --dst " + dst +
                               " --per-group 1 --format png --size 6x4in --dpi 300";
    const DezRun dry = Dez(common + " --dry-run");
    ASSERT_EQ(dry.status, 0) << dry.err;
    const std::regex line(R"(/(\w+)\.png effective_dpi (\d+\.\d)( \(low\))?\n)");
    int lines = 0;
    for (auto m = std::sregex_iterator(dry.out.begin(), dry.out.end(), line);
         m != std::sregex_iterator(); ++m, ++lines) {
        const double dpi = std::stod((*m)[2]);
        const bool small = (*m)[1] == "a_small";
        EXPECT_TRUE(small ? dpi > 45 && dpi < 55 : dpi > 450 && dpi < 550) << dry.out;
        EXPECT_EQ((*m)[3].matched, small) << dry.out;
    }
    EXPECT_EQ(lines, 4) << dry.out;

    const DezRun run = Dez(common + " --min-dpi 200 --jobs 1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("photos below 200 dpi in 1 of 2 results"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("new_a_small placeholder 1"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("new_b_large placeholder"), std::string::npos) << run.err;
    const auto result = DecodeImageFile(dst + "/new_b_large.png");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Width(), 1800);
}

// Dark pixels of a rendered page in a rectangle given in points.
int DarkPixels(const Bitmap& page, double dpi, double x, double y, double w, double h) {
    int dark = 0;
    const double k = dpi / 72;
    for (int py = int(y * k); py < int((y + h) * k); ++py)
        for (int px = int(x * k); px < int((x + w) * k); ++px)
            dark += ArgbRed(page.PixelAt(px, py)) < 160 ? 1 : 0;
    return dark;
}

TEST_F(PrintTest, SheetsArePdfPagesAtTrueSizeHoldingEveryCard) {
    REQUIRE_TOOL("pdfinfo");
    REQUIRE_TOOL("pdfimages");
    REQUIRE_TOOL("pdftoppm");
    // A 2x2 in ID photo: 600 pixels at 300 dpi; six fill a 4x6 in page.
    const std::string photo = folder.File("id.png");
    SavePicture(photo, 600, 600, RGB(200, 30, 30), 300);
    const std::string pdf = folder.File("id.pdf");
    const DezRun run = Dez("sheet " + photo + " --paper 4x6in --out " + pdf);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PdfPageSize(pdf), "288 x 432");
    EXPECT_EQ(PdfPages(pdf), 1);
    const auto images = Output("pdfimages -list " + pdf);
    ASSERT_TRUE(images);
    EXPECT_EQ(std::count(images->begin(), images->end(), '\n'), 2 + 6) << *images;

    // Business cards with crop marks on A4: ten places, marks in the margins only.
    const std::string card = folder.File("card.png");
    SavePicture(card, 1004, 650, RGB(40, 40, 200), 300);  // 85 x 55 mm
    const std::string marked = folder.File("cards.pdf");
    ASSERT_EQ(Dez("sheet " + card + " --paper A4 --out " + marked + " --crop-marks").status, 0);
    EXPECT_EQ(PdfPageSize(marked), "595 x 842");
    const auto ten = Output("pdfimages -list " + marked);
    ASSERT_TRUE(ten);
    EXPECT_EQ(std::count(ten->begin(), ten->end(), '\n'), 2 + 10) << *ten;
    ASSERT_TRUE(Output("pdftoppm -r 150 -png -singlefile " + marked + " " + folder.File("page")));
    const auto page = DecodeImageFile(folder.File("page.png"));
    ASSERT_NE(page, nullptr);
    // Cards: 2 x 85 mm wide from 20 mm, 5 x 55 mm high from 11 mm. A mark above the left
    // edge of the first column, none above the middle of a card.
    const double mm = 72 / 25.4;
    EXPECT_GT(DarkPixels(*page, 150, 19 * mm, 4 * mm, 2 * mm, 5 * mm), 0);
    EXPECT_EQ(DarkPixels(*page, 150, 50 * mm, 1 * mm, 20 * mm, 9 * mm), 0);
    EXPECT_GT(DarkPixels(*page, 150, 40 * mm, 30 * mm, 10 * mm, 10 * mm), 50) << "a card";
}

TEST_F(PrintTest, SheetsOfTemplatesListsAndPictures) {
    REQUIRE_TOOL("pdfinfo");
    GivePrintSize({35, 45, LengthUnit::kMillimetre}, 300);
    // Two cards, each twice, in one column of rows asked for; more than a page takes two.
    const std::string pdf = folder.File("list.pdf");
    const DezRun run = Dez("sheet " + file + " " + file +
                           " --paper A6 --copies 2 --rows 2 "
                           "--columns 1 --gap 2mm --out " +
                           pdf);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("4 cards on 2 pages"), std::string::npos) << run.err;
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(PdfPageSize(pdf), "298 x 420");  // A6: 297.6 x 419.5 points

    // A picture sheet at 100 dpi: A6 is 413 x 583 pixels recording 100 dpi.
    const std::string png = folder.File("sheet.png");
    ASSERT_EQ(Dez("sheet " + file + " --paper A6 --dpi 100 --out " + png).status, 0);
    const auto sheet = DecodeImageFile(png);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Width(), 413);
    EXPECT_EQ(sheet->Height(), 583);
    EXPECT_EQ(StatedDpi(TestFolder::Read(png)), 100);

    const std::pair<std::string, const char*> failures[] = {
        {file + " --paper A6 --out " + folder.File("x.pdf") + " --margin 60mm", "does not fit"},
        {file + " --paper 9x9 --out " + folder.File("x.pdf"), "--paper"},
        {file + " --paper A6 --out " + folder.File("x.xyz"), "--out"},
        {file + " --paper A6 --out " + folder.File("x.png") + " --copies 20", "write a PDF"},
        {folder.File("none.png") + " --paper A6 --out " + folder.File("x.pdf"), "none.png"},
    };
    for (const auto& [arguments, part] : failures) {
        SCOPED_TRACE(arguments);
        const DezRun failed = Dez("sheet " + arguments);
        EXPECT_NE(failed.status, 0);
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
        EXPECT_NE(failed.err.find(part), std::string::npos) << failed.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("x.pdf")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("x.png")));
}

}  // namespace
