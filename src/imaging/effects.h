// The two numberings of the filters: effect items (codes 0 .. 17, adjustments included) and
// the effect of a photo (codes 0 .. 11, 0 for none), and the processing of a placed photo.
#pragma once

#include <cstdint>

#include "imaging/adjustments.h"
#include "imaging/dib.h"
#include "imaging/rand15.h"

inline constexpr std::int32_t kEffectItemKinds = 18;
inline constexpr std::int32_t kPhotoEffects = 12;

// Runs the operation of an effect item's code on the whole buffer; the adjustment kinds use
// `values` and skip a value of 100 as ApplyAdjustments does. Unknown codes change nothing.
void ApplyEffectItem(Dib& dib, std::int32_t code, const Adjustments& values,
                     Rand15& random = SharedRand15());
// Runs the photo effect of a code on the whole buffer; 0 and unknown codes change nothing.
void ApplyPhotoEffect(Dib& dib, std::int32_t code, Rand15& random = SharedRand15());

// String ids of the names of the codes (for lists and labels); 0 for an unknown code.
std::int32_t EffectItemNameId(std::int32_t code);
std::int32_t PhotoEffectNameId(std::int32_t code);

// What a placed photo carries: its seven adjustment values and its effect code.
struct PhotoProcessing {
    Adjustments values;
    std::int32_t effect = 0;
};

// The adjustments in their guarded order, then the photo effect.
void ApplyPhotoProcessing(Dib& dib, const PhotoProcessing& processing,
                          Rand15& random = SharedRand15());
