/*
 * Turns KEY=VALUE words into one edit function for a CItem or a CLayer. Two tables map each
 * accepted key to a pointer to the member it sets. ParseField looks the key up and, according to
 * the member's type, converts the value into a small setter; ParseFields chains those setters.
 * Every word is checked before any edit exists, so a single bad word rejects the whole answer. The
 * returned edit applies the fields in word order, so a repeated key ends with its last value.
 */
#include "automation/field_answers.h"

#include <map>
#include <string>
#include <variant>

namespace {

// A field is an int, a bool, a colour, a float or a string member.
template <typename Owner>
using Field = std::variant<std::int32_t Owner::*, bool Owner::*, COLORREF Owner::*, float Owner::*,
                           std::string Owner::*>;

// Built once, on first use; lookups are exact and case-sensitive.
const std::map<QString, Field<CItem>>& ItemFields() {
    static const std::map<QString, Field<CItem>> fields = {
        {"angle", &CItem::angle},
        {"angle2", &CItem::angle2},
        {"image_file", &CItem::image_file},
        {"mask_file", &CItem::mask_file},
        {"text", &CItem::text},
        {"face_name", &CItem::face_name},
        {"font_height", &CItem::font_height},
        {"cu", &CItem::cu},
        {"xie", &CItem::xie},
        {"xia", &CItem::xia},
        {"shan", &CItem::shan},
        {"shadow", &CItem::shadow},
        {"text_color", &CItem::text_color},
        {"align", &CItem::align},
        {"dig_image", &CItem::dig_image},
        {"drop_color", &CItem::drop_color},
        {"color_key", &CItem::color_key},
        {"alpha", &CItem::alpha},
        {"effect_type", &CItem::effect_type},
        {"frame", &CItem::frame},
        {"frame_color", &CItem::frame_color},
        {"frame_w", &CItem::frame_w},
        {"shadow_w", &CItem::shadow_w},
        {"tension", &CItem::tension},
        {"from_arc", &CItem::from_arc},
        {"to_arc", &CItem::to_arc},
        {"fill_type", &CItem::fill_type},
        {"brush_type", &CItem::brush_type},
        {"pen_type", &CItem::pen_type},
        {"pen_cap", &CItem::pen_cap},
        {"size_to_picture", &CItem::size_to_picture},
        {"brightness", &CItem::brightness},
        {"contrast", &CItem::contrast},
        {"hue", &CItem::hue},
        {"saturation", &CItem::saturation},
        {"red", &CItem::red},
        {"green", &CItem::green},
        {"blue", &CItem::blue},
    };
    return fields;
}

// The keys frame and alpha also appear in the item table, but here they name CLayer's members.
const std::map<QString, Field<CLayer>>& BorderFields() {
    static const std::map<QString, Field<CLayer>> fields = {
        {"frame", &CLayer::frame},         {"frame_type", &CLayer::frame_type},
        {"img_file", &CLayer::img_file},   {"img_type", &CLayer::img_type},
        {"frame_col", &CLayer::frame_col}, {"frame_width", &CLayer::frame_width},
        {"alpha", &CLayer::alpha},
    };
    return fields;
}

// One KEY=VALUE converted for its field; nothing with `error` set when it does not fit.
template <typename Owner>
std::optional<std::function<void(Owner&)>> ParseField(const std::map<QString, Field<Owner>>& fields,
                                                      const ScriptWord& word, QString& error) {
    // eq is -1 when there is no '=' and 0 for a word starting with '='. Neither finds a field, and
    // the error then names the whole word, e.g. "unknown field alpha" for a bare alpha.
    const qsizetype eq = word.text.indexOf(QLatin1Char('='));
    const QString key = word.text.left(eq);
    const auto it = eq > 0 ? fields.find(key) : fields.end();
    if (it == fields.end()) {
        error = QStringLiteral("unknown field ") + (eq > 0 ? key : word.text);
        return std::nullopt;
    }
    // The value is everything after the first '=', possibly empty or holding more '=': text= sets
    // an empty text, while alpha= is a bad value.
    const QString value = word.text.mid(eq + 1);
    const auto badValue = [&] {
        error = QStringLiteral("bad value for ") + key + QStringLiteral(": ") + value;
        return std::nullopt;
    };
    return std::visit(
        [&](auto member) -> std::optional<std::function<void(Owner&)>> {
            using T = std::remove_reference_t<decltype(std::declval<Owner&>().*member)>;
            // The branch is chosen at compile time from the member's type; string values are
            // stored as the UTF-8 text from toStdString.
            if constexpr (std::is_same_v<T, std::string>) {
                const std::string text = value.toStdString();
                return [member, text](Owner& o) { o.*member = text; };
            } else if constexpr (std::is_same_v<T, float>) {
                bool ok = false;
                const float f = value.toFloat(&ok);
                if (!ok)
                    return badValue();
                return [member, f](Owner& o) { o.*member = f; };
            } else {
                // Ints, bools and colours go through ParseScriptNumber, so text_color=0xFF0000 and
                // alpha=-1 both parse. A quoted part joined into the word does not stop it from
                // parsing as a number.
                const std::optional<int> n = ParseScriptNumber(ScriptWord{value, false});
                // A bool accepts only 0 or 1.
                if (!n || (std::is_same_v<T, bool> && *n != 0 && *n != 1))
                    return badValue();
                // 0xFFFFFFFF arrives here as -1 and is cast to the member's type as it stands.
                const T converted = static_cast<T>(*n);
                return [member, converted](Owner& o) { o.*member = converted; };
            }
        },
        it->second);
}

template <typename Owner>
std::optional<std::function<void(Owner&)>> ParseFields(const std::map<QString, Field<Owner>>& table,
                                                       const std::vector<ScriptWord>& words,
                                                       QString& error) {
    // The first bad word returns at once, leaving its message in error.
    std::vector<std::function<void(Owner&)>> edits;
    for (const ScriptWord& word : words) {
        auto edit = ParseField(table, word, error);
        if (!edit)
            return std::nullopt;
        edits.push_back(std::move(*edit));
    }
    // The setters are copied into the edit, so it can run after the words are gone.
    return [edits](Owner& target) {
        for (const auto& edit : edits)
            edit(target);
    };
}

}  // namespace

std::optional<ItemEdit> ParseItemFields(const std::vector<ScriptWord>& fields, QString& error) {
    return ParseFields(ItemFields(), fields, error);
}

std::optional<LayerEdit> ParseBorderFields(const std::vector<ScriptWord>& fields, QString& error) {
    return ParseFields(BorderFields(), fields, error);
}
