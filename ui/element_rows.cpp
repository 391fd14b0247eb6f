/*
 * Makes the texts of the template element list. ElementLabel picks a resource string by item type
 * and appends the file name or the text for pictures, texts and stickers. ElementRows joins the
 * labels of the current layer, each followed by a selection flag, into one comma-separated string
 * and splits it again.
 */
#include "ui/element_rows.h"

#include "model/project.h"

namespace {

// The filter names by `effect_type`: 9 and 10 take their strings in the opposite order.
int EffectNameId(std::int32_t effect_type) {
    if (effect_type == 9)
        return IDS_EFFECT_NOISE;
    if (effect_type == 10)
        return IDS_EFFECT_BLUR;
    // Effect 3, for example, takes IDS_EFFECT_FLIP_TOP_BOTTOM + 3.
    return IDS_EFFECT_FLIP_TOP_BOTTOM + effect_type;
}

}  // namespace

std::string ElementLabel(const CProject& project, const CItem& item) {
    switch (item.type) {
        case kPicture:
            return project.LoadResString(IDS_LABEL_PICTURE) + item.image_file + "]";
        case kPhoto:
            return project.LoadResString(IDS_LABEL_PHOTO);
        case kText:
            return project.LoadResString(IDS_LABEL_TEXT) + item.text + "]";
        case kSticker:
            return project.LoadResString(IDS_LABEL_STICKER) + item.image_file + "]";
        case kEffect: {
            // Effect types outside 0 to 10 get only the closing bracket instead of a name.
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
            // The seven types from kRectangle to kCurve take consecutive ids starting at
            // IDS_LABEL_RECTANGLE; the polygon takes the eighth.
            return project.LoadResString(IDS_LABEL_RECTANGLE + item.type - kRectangle);
        case kPolygon:
            return project.LoadResString(IDS_LABEL_RECTANGLE + 7);
        default:
            return {};
    }
}

std::vector<ElementRow> ElementRows(const CProject& project) {
    const CLayer* layer = project.CurrentLayer();
    if (!layer)
        return {};
    std::string description;
    for (const auto& item : layer->items)
        description += ElementLabel(project, *item) + "," + (item->selected ? "1" : "0") + ",";

    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma; (comma = description.find(',', start)) != std::string::npos;
         start = comma + 1) {
        // Empty pieces are skipped. An item with an empty label and flag 0 adds ",0,", which
        // leaves only the piece "0", so its flag is read as a label.
        if (comma > start)
            pieces.push_back(description.substr(start, comma - start));
    }
    // An odd piece at the end makes a row of its own, unmarked.
    std::vector<ElementRow> rows;
    // Labels and flags pair up in turn. "Text [a,b]" with flag 1 yields the pieces "Text [a", "b]"
    // and "1". That makes an unmarked row "Text [a", because "b]" is not "1", and then a row "1".
    for (std::size_t i = 0; i < pieces.size(); i += 2)
        rows.push_back({pieces[i], i + 1 < pieces.size() && pieces[i + 1] == "1"});
    return rows;
}
