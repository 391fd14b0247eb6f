/*
 * Copies an item's seven colour values and its effect code into PhotoProcessing and runs the
 * imaging routine on the picture.
 */
#include "model/photo_processing.h"

#include "imaging/effects.h"

void ApplyPhotoProcessing(const CItem& item, Dib& dib, Rand15& random) {
    PhotoProcessing processing;
    // Order matters: brightness, contrast, hue, saturation, red, green, blue.
    processing.values = {item.brightness, item.contrast, item.hue, item.saturation,
                         item.red,        item.green,    item.blue};
    processing.effect = item.effect_type;
    ApplyPhotoProcessing(dib, processing, random);
}
