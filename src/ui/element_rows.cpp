/*
 * Builds the element list's text from the project's current layer. KindLabel picks a resource
 * string by item kind through project.LoadResString and appends the item's file, text or effect
 * name. ElementLabel flattens that label onto one line. ElementRows walks the layer's items in
 * their stored order and pairs each label with the item's selected flag and num_id. No state is
 * kept between calls, so the rows are rebuilt from the project on every call.
 */
#include "ui/element_rows.h"

#include <algorithm>

#include "model/project.h"

namespace {

// The filter names by `effect_type`: 9 and 10 take their strings in the opposite order.
int EffectNameId(std::int32_t effect_type) {
    // Types 0 to 8 fall through to consecutive ids, so type 3 gives IDS_EFFECT_FLIP_TOP_BOTTOM +
    // 3; callers keep the type within 0 to 10.
    if (effect_type == 9)
        return IDS_EFFECT_NOISE;
    if (effect_type == 10)
        return IDS_EFFECT_BLUR;
    return IDS_EFFECT_FLIP_TOP_BOTTOM + effect_type;
}

std::string KindLabel(const CProject& project, const CItem& item) {
    switch (item.type) {
        case kPicture:
            // The picture, text and sticker labels take the item's file or text followed by a
            // closing "]".
            return project.LoadResString(IDS_LABEL_PICTURE) + item.image_file + "]";
        case kPhoto:
            return project.LoadResString(IDS_LABEL_PHOTO);
        case kText:
            return project.LoadResString(IDS_LABEL_TEXT) + item.text + "]";
        case kSticker:
            return project.LoadResString(IDS_LABEL_STICKER) + item.image_file + "]";
        case kEffect: {
            // A type outside 0 to 10 gets the effect label and "]" alone, with no name. For
            // example, 12 (used in the gallery) or a negative type.
            const bool named = item.effect_type >= 0 && item.effect_type <= 10;
            return project.LoadResString(IDS_LABEL_EFFECT) +
                   (named ? project.LoadResString(EffectNameId(item.effect_type)) : "]");
        }
        case kRectangle:
        case kEllipse:
        case kArc:
        case kPie:
        case kLine:
        case kPolyline:
        case kCurve:
            // Relies on kRectangle to kCurve being consecutive kinds with matching consecutive
            // label ids: kArc gives IDS_LABEL_RECTANGLE + (kArc - kRectangle).
            return project.LoadResString(IDS_LABEL_RECTANGLE + item.type - kRectangle);
        case kPolygon:
            // Offsets 0 to 6 are taken by the seven kinds above, so kPolygon uses the next id,
            // offset 7.
            return project.LoadResString(IDS_LABEL_RECTANGLE + 7);
        default:
            // An unlisted kind gets an empty label but still gets a row.
            return {};
    }
}

}  // namespace

// A multi-line text shows its lines side by side.
std::string ElementLabel(const CProject& project, const CItem& item) {
    // Each CR and each LF becomes its own space, so "a\r\nb" becomes "a  b" with two spaces.
    std::string label = KindLabel(project, item);
    std::replace_if(
        label.begin(), label.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return label;
}

std::vector<ElementRow> ElementRows(const CProject& project) {
    const CLayer* layer = project.CurrentLayer();
    // Without a current layer there is nothing to list, and the caller gets no rows.
    if (!layer)
        return {};
    std::vector<ElementRow> rows;
    rows.reserve(layer->items.size());
    // Items are held by pointer. The row keeps num_id so that it can be matched back to its item
    // whatever its label says.
    for (const auto& item : layer->items)
        rows.push_back({ElementLabel(project, *item), item->selected, item->num_id});
    return rows;
}
