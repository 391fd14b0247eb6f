// The display buffers of image items, built from their loaded pictures at the size shown.
#pragma once

#include "gfx/bitmap.h"
#include "model/project.h"

// picture_dib from `picture` (the item's, or one decoded for an export) at the size of rect2
// (photos) or rect (everything else); for a sticker also aux_dib, its alpha channel. Photos in
// use mode get their colour adjustments and effect (its noise drawn from the project's
// sequence). No buffers without a picture.
void RebuildPictureBuffer(CProject& project, CItem& item, const Bitmap* picture);
// aux_dib: `mask` at the size of rect, or none without a mask.
void RebuildMaskBuffer(CItem& item, const Bitmap* mask);
