// The use-mode processing of a placed photo's picture.
#pragma once

#include "imaging/dib.h"
#include "imaging/rand15.h"
#include "model/item.h"

// The item's colour adjustments in their guarded order, then its photo effect (effect_type
// counted from 1, 0 for none), whose noise draws from `random`. The caller applies it to photo
// placeholders in use mode only, right after their picture buffer was rebuilt.
void ApplyPhotoProcessing(const CItem& item, Dib& dib, Rand15& random);
