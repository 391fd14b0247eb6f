/*
 * Checks the size text parser, its formatter, the conversion of lengths to pixels and inches, and
 * the presets of print_size.h. Each test walks a table of inputs and expected results, tagging
 * every failure with the input text so one bad case names itself. Parsing and formatting are
 * tested together as a round trip, and every preset name is fed back through the parser.
 */
#include "model/print_size.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintSize, ParsesSizesWithUnitsAndPresets) {
    struct Case {
        const char* text;
        double w, h;
        LengthUnit unit;
    };
    const Case cases[] = {
        {"6x4in", 6, 4, LengthUnit::kInch},
        {"152x102mm", 152, 102, LengthUnit::kMillimetre},
        {"10.5 x 14.8 cm", 10.5, 14.8, LengthUnit::kCentimetre},
        {"6inx4in", 6, 4, LengthUnit::kInch},
        {"1024x768", 1024, 768, LengthUnit::kPixel},
        {"640X480px", 640, 480, LengthUnit::kPixel},
        {"a4", 210, 297, LengthUnit::kMillimetre},
        {"Letter", 8.5, 11, LengthUnit::kInch},
        {"ID 2x2in", 2, 2, LengthUnit::kInch},
    };
    for (const Case& c : cases) {
        const auto size = ParsePrintSize(c.text);
        ASSERT_TRUE(size) << c.text;
        EXPECT_DOUBLE_EQ(size->width, c.w) << c.text;
        EXPECT_DOUBLE_EQ(size->height, c.h) << c.text;
        EXPECT_EQ(size->unit, c.unit) << c.text;
    }
    // Each of these fails for its own reason: a missing side, an unknown or misspelt unit, mixed
    // units, a negative or zero side, a fractional pixel size, exponent notation, a side over
    // 100000, an unknown preset, or a third dimension.
    for (const char* bad : {"", "6x", "x4in", "6x4ft", "6mmx4in", "-6x4in", "0x4in", "6x4inch",
                            "10.5x20", "1e3x2in", "200000x1mm", "A3", "6x4x2in"})
        EXPECT_FALSE(ParsePrintSize(bad)) << bad;
}

TEST(PrintSize, FormatsWhatItParses) {
    // The parse result is dereferenced unchecked, so every text listed here must also parse.
    for (const char* text : {"6x4in", "152x102mm", "10.5x14.8cm", "1024x768", "8.5x11in"})
        EXPECT_EQ(FormatPrintSize(*ParsePrintSize(text)), text);
}

TEST(PrintSize, LengthsBecomePixelsRoundedHalfAwayFromZero) {
    struct Case {
        const char* length;
        std::int32_t dpi;
        std::int32_t pixels;
    };
    // Each case runs inches times dpi, then rounds. For example, 45 mm is 45 / 25.4 = 1.7717 in,
    // and at 300 dpi that is 531.50, which becomes 531.
    const Case cases[] = {
        {"6in", 300, 1800},   {"152mm", 300, 1795},  // 1795.28
        {"102mm", 300, 1205},                        // 1204.72
        {"35mm", 300, 413},   {"45mm", 300, 531},    // 413.39, 531.50
        {"2.54cm", 72, 72},   {"0.5in", 3, 2},       // 1.5 rounds away from zero
        {"0.1in", 3, 1},                             // never below one pixel
        {"640px", 300, 640},  {"640", 72, 640},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToPixels(*ParseLength(c.length), c.dpi), c.pixels) << c.length << " " << c.dpi;
    // 600 px at 300 dpi is 2 in. 50.8 mm is 2 in at any resolution, so dpi 1 shows that physical
    // units ignore it.
    EXPECT_DOUBLE_EQ(ToInches(*ParseLength("600px"), 300), 2.0);
    EXPECT_DOUBLE_EQ(ToInches(*ParseLength("50.8mm"), 1), 2.0);
}

TEST(PrintSize, PresetsParseByTheirNames) {
    // The count is fixed, so adding a preset means changing this test. Only the widths are
    // compared with the preset table.
    EXPECT_EQ(SizePresets().size(), 10u);
    for (const SizePreset& preset : SizePresets()) {
        const auto size = ParsePrintSize(preset.name);
        ASSERT_TRUE(size) << preset.name;
        EXPECT_TRUE(size->Physical()) << preset.name;
        EXPECT_DOUBLE_EQ(size->width, preset.size.width);
    }
}

}  // namespace
