/*
 * Builds a framed picture: a band of solid colour with the picture resized into its interior,
 * where the band and the interior are each masked against the canvas when a mask is given.
 */
#include "render/frame_dib.h"

#include "gfx/dib_conversion.h"
#include "imaging/compositing.h"
#include "imaging/dib_copy.h"

Dib FrameDIB(Dib p, const Dib& b, std::int32_t width, COLORREF colour, const Dib* mask) {
    if (width < 1 || !p)
        return p;
    const std::int32_t w = DIBWidth(p);
    const std::int32_t h = DIBHeight(p);
    Dib f = CreateSolidDIB(w, h, colour);
    if (!f)
        return p;
    if (mask)
        MaskBlendDIB(f, b, *mask, false);
    // With w = 100, h = 80 and width 6 the inner rectangle is {6, 6, 94, 74}, which holds an 88 x
    // 68 picture.
    const RECT inner{width, width, w - width, h - width};
    Dib pi = ResizeDIB(p, inner);
    if (!pi)
        return f;  // a band wider than half the picture leaves only the band
    Dib mi;
    if (mask) {
        mi = ResizeDIB(*mask, inner);
        const Dib bi = ResizeDIB(b, inner);
        if (mi && bi)
            MaskBlendDIB(pi, bi, mi, false);
    }
    FramePixels(f, pi, mi ? &mi : nullptr, width);
    return f;
}
