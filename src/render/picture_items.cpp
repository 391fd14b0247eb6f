// Pictures, photo placeholders and stickers: their display buffers combined with the canvas.
#include <algorithm>

#include "gfx/graphics.h"
#include "imaging/compositing.h"
#include "imaging/dib_copy.h"
#include "imaging/keying.h"
#include "render/canvas.h"
#include "render/frame_dib.h"

namespace {

// Grey of the panel of an empty photo placeholder.
constexpr COLORREF kEmptyPhotoColour = 0x646464;
// Weight of the black shadow against the canvas: a canvas of (10, 20, 30) under a shadow becomes
// (5, 10, 15).
constexpr float kShadowStrength = 0.5f;
constexpr Argb kLabelColour = 0x80FFFFFF;
constexpr std::int32_t kLabelSize = 15;
constexpr std::int32_t kExportLabelSize = 6;

// Alphas below 0.05, or from 0.95 up, count as opaque, so 0.04 and 0.95 both draw the picture
// unblended.
bool Translucent(float alpha) {
    return alpha >= 0.05f && alpha < 0.95f;
}

// Shadow, translucency, border and mask over the canvas under the item's rectangle, in this
// order. One read-back of the canvas serves every step after the shadow, which is the only
// step that paints.
void ComposeWithCanvas(CProject& project, const CItem& item, Dib& d, const Dib* mask,
                       bool with_frame, CanvasUnder& canvas) {
    const RECT& r = item.rect;
    // The shadow is a black buffer of the item's size, blended with the canvas at the item's
    // rectangle shifted shadow_w pixels down and right, then painted there.
    if (item.shadow) {
        RECT rs = r;
        rs.Offset(item.shadow_w, item.shadow_w);
        Dib s = CreateSolidDIB(r.Width(), r.Height(), 0);
        const Dib under_shadow = project.GetCanvasDIB(rs);
        if (s && under_shadow) {
            BlendDIB(s, under_shadow, kShadowStrength, mask);
            PaintOnCanvas(project, rs, s);
            // The shifted rectangle overlaps the item's own, so the cached read-back is stale and
            // the later steps must read the canvas again.
            canvas.Changed();
        }
    }
    const bool translucent = Translucent(item.alpha);
    if (translucent)
        BlendDIB(d, canvas.Get(), item.alpha, mask);
    if (with_frame && item.frame)
        d = FrameDIB(std::move(d), canvas.Get(), item.frame_w, item.frame_color, mask);
    // Translucency and the border already took the mask, so the mask is applied on its own only
    // when neither of them ran.
    if (mask && !item.frame && !translucent)
        MaskBlendDIB(d, canvas.Get(), *mask, false);
}

// The top-left part of the mask buffer at the item's size, or an empty buffer when the item has no
// mask.
Dib MaskCut(const CItem& item) {
    return item.aux_dib ? CopyDIBRect(item.aux_dib, 0, 0, item.rect.Width(), item.rect.Height())
                        : Dib();
}

// String 242 centred on the placeholder in bold white at half opacity; 15 pixels on screen,
// 6 while exporting, never larger than the placeholder.
void DrawPlaceholderLabel(const CProject& project, const CItem& item) {
    Bitmap* target = CanvasOf(project);
    const RECT& r = item.rect;
    // A 120 x 60 placeholder on screen gets 15 pixels, one 10 pixels high gets 10, and a
    // zero-sized one gets no label.
    const std::int32_t size =
        std::min({project.exporting ? kExportLabelSize : kLabelSize, r.Width(), r.Height()});
    if (!target || size <= 0)
        return;
    FontSpec font;
    font.face = project.LoadResString(IDS_DEFAULT_FACE);
    font.pixel_size = size;
    font.bold = true;
    Graphics g(*target);
    g.DrawString(project.LoadResString(IDS_PLACEHOLDER_LABEL), font, ToRectF(r), TextAlign::kCentre,
                 kLabelColour);
}

}  // namespace

void CProject::DrawPicture(CItem& item) {
    if (!item.picture_dib)
        return;
    const RECT& r = item.rect;
    Dib d = CopyDIBRect(item.picture_dib, 0, 0, r.Width(), r.Height());
    if (!d)
        return;
    CanvasUnder canvas(*this, r);
    // A keyed picture goes straight to the canvas, with no shadow, translucency, border or mask.
    if (item.dig_image) {
        KeyOutBackground(d, canvas.Get(), item.alpha, kKeyAutomatic);
    } else {
        if (item.drop_color)
            ReplaceColourDIB(d, canvas.Get(), item.color_key);
        const Dib m = MaskCut(item);
        ComposeWithCanvas(*this, item, d, m ? &m : nullptr, true, canvas);
    }
    PaintOnCanvas(*this, r, d);
}

void CProject::DrawPhoto(CItem& item) {
    const RECT& r = item.rect;
    if (!item.picture_dib) {
        // The placeholder borrows a grey buffer so that DrawPicture gives it shadow, translucency,
        // border and mask; the buffer is then emptied again so the item stays a placeholder.
        if (!item.dig_image) {
            item.picture_dib = CreateSolidDIB(r.Width(), r.Height(), kEmptyPhotoColour);
            DrawPicture(item);
            item.picture_dib = Dib();
        }
        // A keyed placeholder gets only its label.
        DrawPlaceholderLabel(*this, item);
        return;
    }
    // The part of the placed photo that lies under the window; uncovered parts are black.
    const RECT& r2 = item.rect2;
    // The window's offset inside the photo: a window of {20, 20, 60, 60} over a rect2 of {40, 40,
    // 100, 100} gives dx = dy = -20, so the copy starts outside the photo.
    const std::int32_t dx = r.left - r2.left;
    const std::int32_t dy = r.top - r2.top;
    Dib d = CopyDIBRect(item.picture_dib, dx, dy, dx + r.Width(), dy + r.Height());
    if (!d)
        return;
    CanvasUnder canvas(*this, r);
    if (item.dig_image) {
        KeyOutBackground(d, canvas.Get(), item.alpha, kKeyAutomatic);
    } else {
        const Dib m = MaskCut(item);
        ComposeWithCanvas(*this, item, d, m ? &m : nullptr, true, canvas);
    }
    PaintOnCanvas(*this, r, d);
}

void CProject::DrawSticker(CItem& item) {
    const RECT& r = item.rect;
    // With cu the picture is added onto the canvas, with no shadow, translucency or mask.
    if (item.cu && item.picture_dib) {
        const Dib p = CopyDIBRect(item.picture_dib, 0, 0, r.Width(), r.Height());
        Dib b = GetCanvasDIB(r);
        if (p && b) {
            AddDIB(b, p);
            PaintOnCanvas(*this, r, b);
        }
        return;
    }
    // Otherwise a sticker needs its alpha buffer, which serves as the mask; without it nothing is
    // drawn.
    if (!item.picture_dib || !item.aux_dib)
        return;
    Dib d = CopyDIBRect(item.picture_dib, 0, 0, r.Width(), r.Height());
    const Dib m = CopyDIBRect(item.aux_dib, 0, 0, r.Width(), r.Height());
    if (!d || !m)
        return;
    CanvasUnder canvas(*this, r);
    // Stickers never get the border band.
    ComposeWithCanvas(*this, item, d, &m, false, canvas);
    PaintOnCanvas(*this, r, d);
}
