/*
 * Turns an item's loaded picture or mask into the display buffers drawn for it, resized to the
 * item's rectangle and, for stickers, split into colour and alpha.
 */
#include "files/picture_buffers.h"

#include "gfx/dib_conversion.h"
#include "model/photo_processing.h"

void RebuildPictureBuffer(CProject& project, CItem& item, const Bitmap* picture) {
    item.picture_dib = Dib();
    if (!picture)
        return;
    if (item.type == kSticker) {
        item.aux_dib = Dib();
        const std::unique_ptr<Bitmap> shown =
            picture->Scaled(item.rect.Width(), item.rect.Height());
        // If the split fails both buffers are cleared, so a sticker never keeps a colour buffer
        // without its alpha; a failed scale leaves both empty.
        if (shown && !SplitAlphaBitmap(*shown, item.picture_dib, item.aux_dib)) {
            item.picture_dib = Dib();
            item.aux_dib = Dib();
        }
        return;
    }
    const RECT& r = item.type == kPhoto ? item.rect2 : item.rect;
    item.picture_dib = RenderPictureDIB(*picture, r.Width(), r.Height());
    if (item.type == kPhoto && project.mode == kUseMode && item.picture_dib)
        ApplyPhotoProcessing(item, item.picture_dib, project.noise_rand);
}

void RebuildMaskBuffer(CItem& item, const Bitmap* mask) {
    item.aux_dib = Dib();
    if (mask)
        item.aux_dib = RenderPictureDIB(*mask, item.rect.Width(), item.rect.Height());
}
