// The point filters against plain per-pixel references on random pictures: widths around the
// 16-pixel blocks of the row kernels, padded strides, single pixels and inner rectangles.
#include <gtest/gtest.h>

#include "imaging/filters.h"
#include "imaging/test_pixels.h"

namespace {

using PointFilter = void (*)(Dib&, const RECT&);
using PixelRule = Px (*)(Px);

struct Case {
    const char* name;
    PointFilter filter;
    PixelRule rule;
};

const Case kCases[] = {
    {"invert", InvertColours,
     [](Px p) {
         return Px{255 - p.r, 255 - p.g, 255 - p.b};
     }},
    {"grey", [](Dib& d, const RECT& r) { ToGrey(d, r); },
     [](Px p) {
         const int v = int(0.59 * p.r + 0.3 * p.g + 0.11 * p.b);
         return Px{v, v, v};
     }},
    {"red", RedChannel,
     [](Px p) {
         return Px{p.r, p.r, p.r};
     }},
    {"green", GreenChannel,
     [](Px p) {
         return Px{p.g, p.g, p.g};
     }},
    {"blue", BlueChannel,
     [](Px p) {
         return Px{p.b, p.b, p.b};
     }},
};

// Applies `rule` to the pixels of columns x0 .. x1 - 1 and rows y0 .. y1 - 1.
void RefPoint(Dib& dib, PixelRule rule, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            SetPx(dib, x, y, rule(GetPx(dib, x, y)));
}

TEST(ColourFiltersTest, PointFiltersMatchPlainReferences) {
    ForEachPixelPath([&] {
        const std::pair<int, int> sizes[] = {{1, 1},  {2, 3},  {5, 2},  {15, 2}, {16, 3},
                                             {17, 2}, {33, 3}, {50, 4}, {97, 2}};
        for (const Case& c : kCases) {
            for (auto [w, h] : sizes) {
                const unsigned seed = unsigned(w * 7 + h);
                Dib dib = RandomDib(w, h, seed), ref = RandomDib(w, h, seed);
                c.filter(dib, {});
                RefPoint(ref, c.rule, 0, 0, w, h);
                EXPECT_EQ(dib.Packed(), ref.Packed()) << c.name << " " << w << "x" << h;

                // One column and row in from the left and top (for width 1, right == left: all).
                Dib part = RandomDib(w, h, seed), ref_part = RandomDib(w, h, seed);
                c.filter(part, RECT{1, 1, w, h});
                const int inset = w == 1 ? 0 : 1;
                RefPoint(ref_part, c.rule, inset, inset, w, h);
                EXPECT_EQ(part.Packed(), ref_part.Packed()) << c.name << " part " << w << "x" << h;
            }
        }
    });
}

}  // namespace
