// Effect items: a filter over whatever lies under the item, optionally through a mask.
#include "imaging/compositing.h"
#include "imaging/dib_copy.h"
#include "imaging/effects.h"
#include "render/canvas.h"

void CProject::DrawEffectItem(CItem& item) {
    // Loading first is safe (it draws nothing) and tells whether the unfiltered canvas must be
    // kept for the mask, so that the canvas is read back once.
    LoadItemPictures(item);
    const RECT& r = item.rect;
    Dib filtered = GetCanvasDIB(r);
    if (!filtered)
        return;
    const Dib unfiltered =
        item.aux_dib ? CopyDIBRect(filtered, 0, 0, r.Width(), r.Height()) : Dib();
    ApplyEffectItem(filtered, item.effect_type,
                    {item.brightness, item.contrast, item.hue, item.saturation, item.red,
                     item.green, item.blue},
                    noise_rand);
    if (unfiltered) {
        const Dib mask = CopyDIBRect(item.aux_dib, 0, 0, r.Width(), r.Height());
        if (mask)
            MaskBlendDIB(filtered, unfiltered, mask, false);
    }
    PaintOnCanvas(*this, r, filtered);
}
