/*
 * Maps two code numberings onto filter calls through fixed tables that are indexed directly by
 * code. Each entry holds a string id for the name and an operation pointer. Apply looks up the
 * entry and runs its operation on the buffer, and a code that is out of range or has a null
 * operation leaves the buffer unchanged. Operations receive the adjustment values and the random
 * source together in EffectInputs. Only the adjustment wrappers read the values, and only Noise
 * reads the random source.
 */
#include "imaging/effects.h"

#include <span>

#include "imaging/filters.h"
#include "imaging/hsl.h"

namespace {

// What an operation may need besides the buffer.
struct EffectInputs {
    // These are references, so the Adjustments and Rand15 must outlive the call. Both public entry
    // points build the inputs only for the duration of one Apply.
    const Adjustments& values;
    Rand15& random;
};

using EffectOperation = void (*)(Dib&, const EffectInputs&);

struct EffectKind {
    std::int32_t name_id;
    EffectOperation apply;  // null: no operation
};

void TopBottom(Dib& d, const EffectInputs&) {
    MirrorTopBottom(d);
}
void LeftRight(Dib& d, const EffectInputs&) {
    MirrorLeftRight(d);
}
void Invert(Dib& d, const EffectInputs&) {
    InvertColours(d);
}
void Grey(Dib& d, const EffectInputs&) {
    ToGrey(d);
}
void Red(Dib& d, const EffectInputs&) {
    RedChannel(d);
}
void Green(Dib& d, const EffectInputs&) {
    GreenChannel(d);
}
void Blue(Dib& d, const EffectInputs&) {
    BlueChannel(d);
}
void Mosaic4(Dib& d, const EffectInputs&) {
    Mosaic(d, 4);
}
void Mosaic6(Dib& d, const EffectInputs&) {
    Mosaic(d, 6);
}
void Relief(Dib& d, const EffectInputs&) {
    Emboss(d);
}
void Soften(Dib& d, const EffectInputs&) {
    Blur(d);
}
void Noise(Dib& d, const EffectInputs& in) {
    AddNoise(d, {}, 10, in.random);
}
void Brightness(Dib& d, const EffectInputs& in) {
    // A value of 100 means unchanged, so no filter runs; any other value is passed to the
    // adjustment.
    if (in.values.brightness != 100)
        AdjustBrightness(d, in.values.brightness);
}
void Contrast(Dib& d, const EffectInputs& in) {
    if (in.values.contrast != 100)
        AdjustContrast(d, in.values.contrast);
}
void HueSaturation(Dib& d, const EffectInputs& in) {
    // Codes 13 and 14 share this operation, as do codes 15 to 17 for Channels, so each entry
    // applies every value of its group.
    if (in.values.hue != 100 || in.values.saturation != 100)
        AdjustHueSaturation(d, in.values.hue, in.values.saturation);
}
void Channels(Dib& d, const EffectInputs& in) {
    const Adjustments& v = in.values;
    if (v.red != 100 || v.green != 100 || v.blue != 100)
        AdjustRGB(d, v.red, v.green, v.blue);
}

// Effect items, in the order of the effect dialog's list. Codes 9 and 10 cross their names.
constexpr EffectKind kEffectItems[kEffectItemKinds] = {
    {257, TopBottom}, {258, LeftRight},     {259, Invert},        {260, Grey},
    {261, Red},       {262, Green},         {263, Blue},          {264, Mosaic4},
    {265, Relief},    {267, Noise},         {266, Soften},        {271, Brightness},
    {272, Contrast},  {273, HueSaturation}, {274, HueSaturation}, {275, Channels},
    {276, Channels},  {277, Channels},
};

// Photo effects, in the order of the image-processing window's list.
constexpr EffectKind kPhotoEffectKinds[kPhotoEffects] = {
    {268, nullptr}, {257, TopBottom}, {258, LeftRight}, {259, Invert}, {260, Grey},   {261, Red},
    {262, Green},   {263, Blue},      {264, Mosaic6},   {265, Relief}, {266, Soften}, {267, Noise},
};

const EffectKind* Find(std::span<const EffectKind> table, std::int32_t code) {
    // Codes act as array indices: a negative code or one at or past the table size gives null, not
    // an entry.
    return code >= 0 && std::size_t(code) < table.size() ? &table[std::size_t(code)] : nullptr;
}

void Apply(std::span<const EffectKind> table, std::int32_t code, Dib& dib,
           const EffectInputs& inputs) {
    const EffectKind* kind = Find(table, code);
    if (kind && kind->apply)
        kind->apply(dib, inputs);
}

}  // namespace

void ApplyEffectItem(Dib& dib, std::int32_t code, const Adjustments& values, Rand15& random) {
    Apply(kEffectItems, code, dib, {values, random});
}

void ApplyPhotoEffect(Dib& dib, std::int32_t code, Rand15& random) {
    // No photo-table operation reads the values, so a default Adjustments only fills the
    // reference.
    const Adjustments unchanged;
    Apply(kPhotoEffectKinds, code, dib, {unchanged, random});
}

std::int32_t EffectItemNameId(std::int32_t code) {
    const EffectKind* kind = Find(kEffectItems, code);
    return kind ? kind->name_id : 0;
}

std::int32_t PhotoEffectNameId(std::int32_t code) {
    const EffectKind* kind = Find(kPhotoEffectKinds, code);
    return kind ? kind->name_id : 0;
}

void ApplyPhotoProcessing(Dib& dib, const PhotoProcessing& processing, Rand15& random) {
    // Adjustments run before the effect, so an effect such as grey or invert works on the adjusted
    // colours.
    ApplyAdjustments(dib, processing.values);
    ApplyPhotoEffect(dib, processing.effect, random);
}
