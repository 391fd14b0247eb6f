// Whole-pixel row loops, written once with Highway and compiled for every vector target it
// knows: a vector's worth of pixels is split into its three channel planes and put back.
#include "imaging/pixel_planes.h"

#include <algorithm>

#include "imaging/pixel_path.h"

#undef HWY_TARGET_INCLUDE
// foreach_target includes this file again for each vector target, so the reference loops sit
// behind their own guard, the namespace block is compiled once per target, and the HWY_ONCE part
// is compiled once.
#define HWY_TARGET_INCLUDE "imaging/pixel_planes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef DEZ_PIXEL_PLANES_ONCE
#define DEZ_PIXEL_PLANES_ONCE
namespace {

// The reference loops, which also finish the vector loops' rows.
void ReferenceReverse(std::uint8_t* row, std::size_t left, std::size_t right) {
    // Swaps pixel left with pixel right - 1 and steps inward until fewer than two remain,
    // reversing only [left, right); for width 5 it swaps 0 with 4 and 1 with 3, and pixel 2 stays.
    for (; left + 1 < right; ++left, --right)
        std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * (right - 1));
}

// Each reference loop starts at x so that a vector loop can pass on the pixels past its last full
// block; the wrappers start them at 0.
void ReferenceSetGreys(std::uint8_t* p, const std::uint8_t* grey, std::size_t x,
                       std::size_t width) {
    for (; x < width; ++x)
        p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = grey[x];
}

void ReferenceReplace(std::uint8_t* t, const std::uint8_t* o, std::size_t x, std::size_t width,
                      std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    for (; x < width; ++x)
        if (t[3 * x] == b && t[3 * x + 1] == g && t[3 * x + 2] == r)
            std::copy_n(o + 3 * x, 3, t + 3 * x);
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

using D8 = hn::ScalableTag<std::uint8_t>;
using V8 = hn::Vec<D8>;

// The bytes of v in reverse order. Every target can reverse 16-bit lanes; the two bytes of each
// lane then change places by a byte shuffle.
HWY_INLINE V8 Reversed(V8 v) {
#if HWY_TARGET == HWY_SCALAR
    return v;  // a single lane
#else
    const D8 d8;
    const hn::Repartition<std::uint16_t, D8> d16;
    // Reversing 16-bit lanes leaves bytes 14, 15, 12, 13, ... in a 16-byte block; this index
    // (position within the 16-byte block with bit 0 flipped: 1, 0, 3, 2, ...) swaps each pair back
    // to 15, 14, 13, 12. The mask with 15 is there because TableLookupBytes looks up within
    // 16-byte blocks.
    const V8 swap = hn::Xor(hn::And(hn::Iota(d8, 0), hn::Set(d8, std::uint8_t(15))),
                            hn::Set(d8, std::uint8_t(1)));
    return hn::TableLookupBytes(hn::BitCast(d8, hn::Reverse(d16, hn::BitCast(d16, v))), swap);
#endif
}

// The planes of the block of pixels at p, each in reverse order.
HWY_INLINE void ReverseBlock(const std::uint8_t* p, V8& b, V8& g, V8& r) {
    // Splitting the block into its blue, green and red planes and reversing each plane reverses
    // the order of its pixels while keeping each pixel's channels together.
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
    // Each block stores the same grey vector as all three planes, giving each pixel equal blue,
    // green and red.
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
        // v already holds the blue plane, so source 0 needs no copy.
        if (source == 1)
            v = g;
        else if (source == 2)
            v = r;
        hn::StoreInterleaved3(v, v, v, d, p + 3 * x);
    }
    ReferenceSpread(p, x, width, source);
}

// Blocks without a match are left untouched, and `o` is not even read there.
void ReplaceMatching(std::uint8_t* HWY_RESTRICT t, const std::uint8_t* HWY_RESTRICT o,
                     std::size_t width, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    const hn::ScalableTag<std::uint8_t> d;
    const auto vb = hn::Set(d, b), vg = hn::Set(d, g), vr = hn::Set(d, r);
    const std::size_t lanes = hn::Lanes(d);
    std::size_t x = 0;
    for (; x + lanes <= width; x += lanes) {
        hn::Vec<decltype(d)> tb, tg, tr;
        hn::LoadInterleaved3(d, t + 3 * x, tb, tg, tr);
        // take is set in the lanes whose pixel matches in all three channels; a block with no
        // match is skipped before o is loaded.
        const auto take = hn::And(hn::And(hn::Eq(tb, vb), hn::Eq(tg, vg)), hn::Eq(tr, vr));
        if (hn::AllFalse(d, take))
            continue;
        hn::Vec<decltype(d)> ob, og, orr;
        hn::LoadInterleaved3(d, o + 3 * x, ob, og, orr);
        // The whole block is stored, but pixels outside take get back their own channels.
        hn::StoreInterleaved3(hn::IfThenElse(take, ob, tb), hn::IfThenElse(take, og, tg),
                              hn::IfThenElse(take, orr, tr), d, t + 3 * x);
    }
    ReferenceReplace(t, o, x, width, b, g, r);
}

}  // namespace dez_planes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_planes {
// HWY_EXPORT collects each target's version so that HWY_DYNAMIC_DISPATCH can run the best one the
// processor supports.
HWY_EXPORT(ReversePixels);
HWY_EXPORT(SetGreyPixels);
HWY_EXPORT(SpreadChannelRow);
HWY_EXPORT(ReplaceMatching);
}  // namespace dez_planes

// The path is checked on every call, so SetPixelPath takes effect from the next row.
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

void ReplaceMatching(std::uint8_t* t, const std::uint8_t* o, std::size_t width, std::uint8_t b,
                     std::uint8_t g, std::uint8_t r) {
    if (UseReferencePath())
        ReferenceReplace(t, o, 0, width, b, g, r);
    else
        HWY_DYNAMIC_DISPATCH(dez_planes::ReplaceMatching)(t, o, width, b, g, r);
}
#endif
