// Writing a project file: the sections in their order, each key only for the kinds that store
// it.
#include <string>

#include "files/file_io.h"
#include "files/file_key.h"
#include "files/print_header.h"
#include "files/project_codec.h"
#include "files/project_profile.h"

namespace {

// Decimal text of a 32-bit value, shared by every integer key.
std::string Int(std::int32_t value) {
    return FormatInt(value);
}
std::string Colour(COLORREF value) {
    return FormatInt(std::int32_t(value));  // "%d" of the 0x00BBGGRR value
}
std::string Bool(bool value) {
    return value ? "1" : "0";
}

// The header keys are set in a fixed order; the writer tests compare that order exactly.
void WriteHeader(IniProfile& ini, const CProject& project) {
    const std::string s = "HEADER";
    ini.Set(s, "mode", Int(project.mode));
    ini.Set(s, "layer_count", Int(project.GetLayerCount()));
    ini.Set(s, "multi_count", Int(std::int32_t(project.groups.size())));
    ini.Set(s, "item_count", Int(project.ItemCount()));
    ini.Set(s, "init_color", Colour(project.init_color));
    ini.Set(s, "width", Int(project.width));
    ini.Set(s, "height", Int(project.height));
    ini.Set(s, "fit_photo", Bool(project.fit_photo));
    // Written only when set, so that files without it stay as they were; readers that do not
    // know the key pass over it.
    if (project.fit_faces)
        ini.Set(s, "fit_faces", Bool(true));
    // Called after the header's own keys are set.
    WritePrintHeader(ini, project);
}

// The border keys are stored in use mode only.
void WriteLayer(IniProfile& ini, const std::string& s, const CLayer& layer, std::int32_t mode) {
    ini.Set(s, "num_id", Int(layer.num_id));
    if (mode != kUseMode)
        return;
    ini.Set(s, "frame", Bool(layer.frame));
    // Without a frame only the "frame" key is stored, and the border style keys are skipped.
    if (!layer.frame)
        return;
    ini.Set(s, "frame_type", Int(layer.frame_type));
    // A picture border stores its image file and type. Any other border type stores colour, width
    // and alpha instead.
    if (layer.frame_type == kPictureBorder) {
        ini.Set(s, "img_file", SingleLine(layer.img_file));
        ini.Set(s, "img_type", Int(layer.img_type));
    } else {
        ini.Set(s, "frame_col", Colour(layer.frame_col));
        ini.Set(s, "frame_width", Int(layer.frame_width));
        ini.Set(s, "alpha", FormatFloat(layer.alpha));
    }
}

// The group rect is stored as fractions of `base`. Example: {0,0,250,100} with a 500 by 400 base
// gives "0.000000,0.000000,0.500000,0.250000".
void WriteGroup(IniProfile& ini, const std::string& s, const CMultiPhoto& group,
                FractionBase base) {
    ini.Set(s, "col", Int(group.col));
    ini.Set(s, "row", Int(group.row));
    ini.Set(s, "xGap", Int(group.xGap));
    ini.Set(s, "yGap", Int(group.yGap));
    ini.Set(s, "rect", FormatFractionRect(group.rect, base));
    ini.Set(s, "item_array", FormatIdList(group.item_array));
}

// Which keys are written, and in what order, depends on the kind and the mode. The writer tests
// pin the exact key order per kind, so a change in order shows up there.
void WriteItem(IniProfile& ini, const std::string& s, const CItem& item, std::int32_t layer_id,
               std::int32_t mode, FractionBase base) {
    const std::int32_t t = item.type;
    // "image" covers pictures and photos. "shape" follows IsShape, and several key groups below
    // depend on it.
    const bool image = t == kPicture || t == kPhoto;
    const bool shape = IsShape(t);
    // Every key goes into this item's section `s`.
    const auto put = [&](std::string_view key, std::string value) {
        ini.Set(s, key, std::move(value));
    };

    put("num_id", Int(item.num_id));
    put("layer_id", Int(layer_id));
    put("type", Int(t));
    // Formatted once so that, in design mode, a photo's "rect2" can reuse the same text.
    const std::string rect = FormatFractionRect(item.rect, base);
    put("rect", rect);
    if (t == kPhoto)  // in design mode the placed photo is not stored: "rect" stands in
        put("rect2", mode != kDesignMode ? FormatFractionRect(item.rect2, base) : rect);
    put("angle", Int(item.angle));
    if (t == kPhoto && mode == kUseMode)
        put("angle2", Int(item.angle2));
    if (image || t == kSticker)
        put("image_file", SingleLine(item.image_file));
    if (image || t == kEffect || t == kSticker)
        put("mask_file", SingleLine(item.mask_file));
    if (t == kText) {
        // Line breaks survive through the escapes of EscapeText.
        put("text", EscapeText(item.text));
        put("face_name", SingleLine(item.face_name));
        // A scaled height is written as a share of the base height, for example 20 / 400 =
        // "0.050000". Otherwise the height is written as a plain pixel count such as "20".
        put("font_height", item.scale_font ? FormatFloat(double(item.font_height) / base.height)
                                           : Int(item.font_height));
        put("cu", Bool(item.cu));
        put("xie", Bool(item.xie));
        put("xia", Bool(item.xia));
        put("shan", Bool(item.shan));
    }
    put("shadow", Bool(item.shadow));
    if (t == kText || t == kRectangle || t == kEllipse) {
        put("text_color", Colour(item.text_color));
        put("align", Int(item.align));
    }
    if (image) {
        put("dig_image", Bool(item.dig_image));
        put("drop_color", Bool(item.drop_color));
        put("color_key", Colour(item.color_key));
    }
    // An effect writes its effect type where every other kind writes "alpha".
    if (t == kEffect)
        put("effect_type", Int(item.effect_type));
    else
        put("alpha", FormatFloat(item.alpha));
    // Shapes store their first colour again here: rectangles and ellipses keep the key where it
    // was first written, the other shapes get it at this place.
    if (shape)
        put("text_color", Colour(item.text_color));
    if (image)
        put("frame", Bool(item.frame));
    if (image || shape) {
        put("frame_color", Colour(item.frame_color));
        put("frame_w", Int(item.frame_w));
    }
    if (image)
        put("shadow_w", Int(item.shadow_w));
    if (shape) {
        put("fill_type", Int(item.fill_type));
        put("brush_type", Int(item.brush_type));
        put("pen_type", Int(item.pen_type));
        put("pen_cap", Int(item.pen_cap));
    }
    if (t == kCurve)
        put("tension", FormatFloat(item.tension));
    if (t == kArc || t == kPie) {
        put("from_arc", Int(item.from_arc));
        put("to_arc", Int(item.to_arc));
    }
    // For example, points {1,2,30,40} are written as "1,2,30,40,", with a trailing comma.
    if (IsPointShape(t))
        put("pt_arr", FormatIdList(item.pt_arr));
    if (t == kPhoto || t == kEffect) {
        put("brightness", Int(item.brightness));
        put("contrast", Int(item.contrast));
        put("hue", Int(item.hue));
        put("saturation", Int(item.saturation));
        put("red", Int(item.red));
        put("green", Int(item.green));
        put("blue", Int(item.blue));
    }
}

}  // namespace

// The base for fractions comes from the owner's client rect and the template size. Sections follow
// in this order: HEADER, then LAYERn, then Multin, then ITEMn. Items are numbered straight through
// all layers in layer order, and each item records its layer's num_id as layer_id.
IniProfile ProjectToProfile(const CProject& project) {
    const FractionBase base =
        FractionBaseFor(project.owner.ClientRect(), project.width, project.height);
    IniProfile ini;
    WriteHeader(ini, project);
    for (std::size_t i = 0; i < project.layers.size(); ++i)
        WriteLayer(ini, "LAYER" + std::to_string(i), *project.layers[i], project.mode);
    for (std::size_t j = 0; j < project.groups.size(); ++j)
        WriteGroup(ini, "Multi" + std::to_string(j), *project.groups[j], base);
    // Shared by all layers, so a second layer's first item follows on from the first layer's last
    // item number.
    std::size_t n = 0;
    for (const auto& layer : project.layers)
        for (const auto& item : layer->items)
            WriteItem(ini, "ITEM" + std::to_string(n++), *item, layer->num_id, project.mode, base);
    return ini;
}

// The key is fetched first, and without one nothing is written. The project profile is encoded
// with the key and written atomically. Either failure returns false with the history left as it
// was.
bool CProject::SaveIniFile(const std::string& path, std::string* error) {
    const std::optional<std::string> key = CurrentFileKey(error);
    if (!key)
        return false;
    if (!WriteFileAtomically(path, EncodeProjectFile(ProjectToProfile(*this), *key), error))
        return false;
    // Reached only after a successful write, so a failed save keeps the history.
    ClearHistory();
    return true;
}
