/*
 * Builds the `dez info` JSON by walking the project from the top through one JsonWriter tied to
 * the output stream: header, view size, layers with their items, groups, active layer and
 * messages. Each helper in the anonymous namespace writes one key and then its value, so it may
 * only be called while an object is open. Layers, items and groups are reached through their
 * owning pointers, and each item's effective DPI is looked up by the item's address.
 */
#include "project_json.h"

#include <cmath>

#include "json_writer.h"

namespace {

// Writes the four edges on one line in the order left, top, right, bottom, for example "rect":
// [10, 20, 110, 220].
void Rect(JsonWriter& json, std::string_view key, const RECT& rect) {
    json.Key(key);
    json.BeginArray(true);
    for (const std::int32_t value : {rect.left, rect.top, rect.right, rect.bottom})
        json.Int(value);
    json.EndArray();
}

// Each element, of whatever integer-like type T is, goes through JsonWriter::Int as a 64-bit
// integer; an empty vector gives an empty one-line array.
template <typename T>
void List(JsonWriter& json, std::string_view key, const std::vector<T>& values) {
    json.Key(key);
    json.BeginArray(true);
    for (const T value : values)
        json.Int(value);
    json.EndArray();
}

// Each of these writes Key and then a single value.
void Int(JsonWriter& json, std::string_view key, std::int64_t value) {
    json.Key(key);
    json.Int(value);
}
void Bool(JsonWriter& json, std::string_view key, bool value) {
    json.Key(key);
    json.Bool(value);
}
void Float(JsonWriter& json, std::string_view key, float value) {
    json.Key(key);
    json.Float(value);
}
void String(JsonWriter& json, std::string_view key, std::string_view value) {
    json.Key(key);
    json.String(value);
}

// print_size and print_dpi come from the project, not from the header. They are left out when the
// size is empty or the dpi is not positive, so readers must treat both keys as optional.
void Header(JsonWriter& json, const ProjectHeader& header, const CProject& project) {
    json.Key("header");
    json.BeginObject();
    Int(json, "mode", header.mode);
    Int(json, "layer_count", header.layer_count);
    Int(json, "multi_count", header.multi_count);
    Int(json, "item_count", header.item_count);
    Int(json, "init_color", header.init_color);
    Int(json, "width", header.width);
    Int(json, "height", header.height);
    Bool(json, "fit_photo", header.fit_photo);
    Bool(json, "fit_faces", header.fit_faces);
    if (!project.print_size.Empty())
        String(json, "print_size", FormatPrintSize(project.print_size));
    if (project.print_dpi > 0)
        Int(json, "print_dpi", project.print_dpi);
    json.EndObject();
}

// Every stored and run-time field in declaration order; the loaded pictures are left out.
void Item(JsonWriter& json, const CItem& item, const ItemDpi& effective_dpi) {
    json.BeginObject();
    Int(json, "type", item.type);
    Int(json, "num_id", item.num_id);
    String(json, "str_id", item.str_id);
    Rect(json, "rect", item.rect);
    Rect(json, "rect2", item.rect2);
    Int(json, "orig_width", item.orig_width);
    Int(json, "orig_height", item.orig_height);
    Int(json, "angle", item.angle);
    Int(json, "angle2", item.angle2);
    Int(json, "from_arc", item.from_arc);
    Int(json, "to_arc", item.to_arc);
    List(json, "pt_arr", item.pt_arr);
    Int(json, "fill_type", item.fill_type);
    Int(json, "brush_type", item.brush_type);
    Int(json, "pen_type", item.pen_type);
    Int(json, "pen_cap", item.pen_cap);
    Float(json, "tension", item.tension);
    String(json, "image_file", item.image_file);
    String(json, "mask_file", item.mask_file);
    Int(json, "brightness", item.brightness);
    Int(json, "contrast", item.contrast);
    Int(json, "hue", item.hue);
    Int(json, "saturation", item.saturation);
    Int(json, "red", item.red);
    Int(json, "green", item.green);
    Int(json, "blue", item.blue);
    String(json, "text", item.text);
    String(json, "face_name", item.face_name);
    Bool(json, "scale_font", item.scale_font);
    Int(json, "font_height", item.font_height);
    Bool(json, "cu", item.cu);
    Bool(json, "xie", item.xie);
    Bool(json, "xia", item.xia);
    Bool(json, "shan", item.shan);
    Bool(json, "shadow", item.shadow);
    Int(json, "text_color", item.text_color);
    Int(json, "align", item.align);
    Bool(json, "dig_image", item.dig_image);
    Float(json, "alpha", item.alpha);
    Bool(json, "drop_color", item.drop_color);
    Int(json, "color_key", item.color_key);
    Int(json, "effect_type", item.effect_type);
    Bool(json, "frame", item.frame);
    Int(json, "frame_w", item.frame_w);
    Int(json, "shadow_w", item.shadow_w);
    Int(json, "frame_color", item.frame_color);
    Bool(json, "size_to_picture", item.size_to_picture);
    Bool(json, "selected", item.selected);
    Bool(json, "reload_picture", item.reload_picture);
    Bool(json, "rerender", item.rerender);
    Bool(json, "reload_mask", item.reload_mask);
    Bool(json, "fit_canvas_to_picture", item.fit_canvas_to_picture);
    // The lookup matches only when the map was filled from this same project's item objects. The
    // value is rounded to one decimal: 299.96 becomes round(2999.6) / 10 = 300.
    if (const auto found = effective_dpi.find(&item); found != effective_dpi.end())
        Float(json, "effective_dpi", float(std::round(found->second * 10) / 10));
    json.EndObject();
}

void Layer(JsonWriter& json, const CLayer& layer, const ItemDpi& effective_dpi) {
    json.BeginObject();
    Int(json, "num_id", layer.num_id);
    String(json, "str_id", layer.str_id);
    Bool(json, "frame", layer.frame);
    Int(json, "frame_type", layer.frame_type);
    String(json, "img_file", layer.img_file);
    Int(json, "img_type", layer.img_type);
    Int(json, "frame_col", layer.frame_col);
    Int(json, "frame_width", layer.frame_width);
    Float(json, "alpha", layer.alpha);
    Bool(json, "border_dirty", layer.border_dirty);
    // Items are written in the layer's own order, one object per line, since this array is not a
    // one-line array.
    json.Key("items");
    json.BeginArray(false);
    for (const auto& item : layer.items)
        Item(json, *item, effective_dpi);
    json.EndArray();
    json.EndObject();
}

void Group(JsonWriter& json, const CMultiPhoto& group) {
    json.BeginObject();
    Int(json, "col", group.col);
    Int(json, "row", group.row);
    Int(json, "xGap", group.xGap);
    Int(json, "yGap", group.yGap);
    Rect(json, "rect", group.rect);
    // item_array is written as plain integers; the item objects themselves are not repeated here.
    List(json, "item_array", group.item_array);
    json.EndObject();
}

}  // namespace

bool WriteProjectInfoJson(std::FILE* out, const CProject& project, const ProjectHeader& header,
                          const std::vector<std::string>& messages, const ItemDpi& effective_dpi) {
    JsonWriter json(out);
    json.BeginObject();
    Header(json, header, project);
    // The view is given only as the width and height of the owner's client rectangle, not as a
    // rectangle.
    const RECT view = project.owner.ClientRect();
    json.Key("view");
    json.BeginArray(true);
    json.Int(view.Width());
    json.Int(view.Height());
    json.EndArray();
    json.Key("layers");
    json.BeginArray(false);
    for (const auto& layer : project.layers)
        Layer(json, *layer, effective_dpi);
    json.EndArray();
    json.Key("groups");
    json.BeginArray(false);
    for (const auto& group : project.groups)
        Group(json, *group);
    json.EndArray();
    // active_layer is an index into the "layers" array above.
    Int(json, "active_layer", project.active_layer);
    json.Key("messages");
    json.BeginArray(false);
    for (const std::string& message : messages)
        json.String(message);
    json.EndArray();
    json.EndObject();
    // && stops at the first failure, so the trailing newline is written only after Finish has
    // written out the JSON, and the result is false if any of the three steps fails.
    return json.Finish() && std::fputc('\n', out) != EOF && std::fflush(out) == 0;
}
