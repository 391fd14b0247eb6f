// Whole-pixel row loops, written once with Highway and compiled for every vector target it
// knows: a vector's worth of pixels is split into its three channel planes and put back.
#include "imaging/pixel_planes.h"

#include <algorithm>

#include "imaging/pixel_path.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imaging/pixel_planes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef DEZ_PIXEL_PLANES_ONCE
#define DEZ_PIXEL_PLANES_ONCE
namespace {

// The reference loops, which also finish the vector loops' rows.
void ReferenceReverse(std::uint8_t* row, std::size_t left, std::size_t right) {
    for (; left + 1 < right; ++left, --right)
        std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * (right - 1));
}

void ReferenceSetGreys(std::uint8_t* p, const std::uint8_t* grey, std::size_t x,
                       std::size_t width) {
    for (; x < width; ++x)
        p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = grey[x];
}

void ReferenceSpread(std::uint8_t* p, std::size_t x, std::size_t width, int source) {
    for (; x < width; ++x) {
        const std::uint8_t v = p[3 * x + std::size_t(source)];
        p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = v;
    }
}

}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace dez_planes::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Reversal works on 16-bit lanes, which every target can reverse; the bytes are widened.
using D16 = hn::ScalableTag<std::int16_t>;
using D8 = hn::Rebind<std::uint8_t, D16>;
using V8 = hn::Vec<D8>;

HWY_INLINE V8 Reversed(V8 v) {
    const D16 d16;
    return hn::DemoteTo(D8(), hn::Reverse(d16, hn::PromoteTo(d16, v)));
}

// The planes of the block of pixels at p, each in reverse order.
HWY_INLINE void ReverseBlock(const std::uint8_t* p, V8& b, V8& g, V8& r) {
    hn::LoadInterleaved3(D8(), p, b, g, r);
    b = Reversed(b);
    g = Reversed(g);
    r = Reversed(r);
}

void ReversePixels(std::uint8_t* HWY_RESTRICT row, std::size_t width) {
    const D8 d8;
    const std::size_t lanes = hn::Lanes(d8);
    std::size_t left = 0, right = width;
    // Blocks from both ends, while they do not overlap.
    for (; right - left >= 2 * lanes; left += lanes, right -= lanes) {
        V8 lb, lg, lr, rb, rg, rr;
        ReverseBlock(row + 3 * left, lb, lg, lr);
        ReverseBlock(row + 3 * (right - lanes), rb, rg, rr);
        hn::StoreInterleaved3(rb, rg, rr, d8, row + 3 * left);
        hn::StoreInterleaved3(lb, lg, lr, d8, row + 3 * (right - lanes));
    }
    ReferenceReverse(row, left, right);
}

void SetGreyPixels(std::uint8_t* HWY_RESTRICT p, const std::uint8_t* HWY_RESTRICT grey,
                   std::size_t width) {
    const hn::ScalableTag<std::uint8_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t x = 0;
    for (; x + lanes <= width; x += lanes) {
        const auto v = hn::LoadU(d, grey + x);
        hn::StoreInterleaved3(v, v, v, d, p + 3 * x);
    }
    ReferenceSetGreys(p, grey, x, width);
}

void SpreadChannelRow(std::uint8_t* HWY_RESTRICT p, std::size_t width, int source) {
    const hn::ScalableTag<std::uint8_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t x = 0;
    for (; x + lanes <= width; x += lanes) {
        hn::Vec<decltype(d)> v, g, r;
        hn::LoadInterleaved3(d, p + 3 * x, v, g, r);
        if (source == 1)
            v = g;
        else if (source == 2)
            v = r;
        hn::StoreInterleaved3(v, v, v, d, p + 3 * x);
    }
    ReferenceSpread(p, x, width, source);
}

}  // namespace dez_planes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_planes {
HWY_EXPORT(ReversePixels);
HWY_EXPORT(SetGreyPixels);
HWY_EXPORT(SpreadChannelRow);
}  // namespace dez_planes

void ReversePixels(std::uint8_t* row, std::size_t width) {
    if (UseReferencePath())
        ReferenceReverse(row, 0, width);
    else
        HWY_DYNAMIC_DISPATCH(dez_planes::ReversePixels)(row, width);
}

void SetGreyPixels(std::uint8_t* p, const std::uint8_t* grey, std::size_t width) {
    if (UseReferencePath())
        ReferenceSetGreys(p, grey, 0, width);
    else
        HWY_DYNAMIC_DISPATCH(dez_planes::SetGreyPixels)(p, grey, width);
}

void SpreadChannelRow(std::uint8_t* p, std::size_t width, int source) {
    if (UseReferencePath())
        ReferenceSpread(p, 0, width, source);
    else
        HWY_DYNAMIC_DISPATCH(dez_planes::SpreadChannelRow)(p, width, source);
}
#endif
