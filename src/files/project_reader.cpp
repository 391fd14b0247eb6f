// Reading a project file: every key of a section with its default, whatever the item's kind.
#include <unordered_map>

#include "files/print_header.h"
#include "files/project_open.h"
#include "files/project_profile.h"

namespace {

// The entries of one section, each with the default that a missing key takes.
class SectionReader {
public:
    // Holds a reference to the profile, so a reader must not outlive it; the callers build one per
    // section inside their loops.
    SectionReader(const IniProfile& profile, std::string section)
        : profile_(profile), section_(std::move(section)) {}

    std::string String(std::string_view key, std::string_view fallback = "") const {
        return profile_.Get(section_, key, fallback);
    }
    // Each typed getter parses the text, so a missing key parses its string default, "0" unless
    // another is given.
    std::int32_t Int(std::string_view key, std::string_view fallback = "0") const {
        return ParseInt(String(key, fallback));
    }
    COLORREF Colour(std::string_view key) const { return COLORREF(Int(key)); }
    bool Bool(std::string_view key, std::string_view fallback = "0") const {
        return ParseBool(String(key, fallback));
    }
    float Float(std::string_view key, std::string_view fallback = "0") const {
        return float(ParseFloat(String(key, fallback)));
    }
    // A missing rect reads as "0,0,0,0", a rectangle at the origin with no size.
    RECT Fractions(std::string_view key, FractionBase base) const {
        return ParseFractionRect(String(key, "0,0,0,0"), base);
    }

private:
    const IniProfile& profile_;
    std::string section_;
};

// Replaces the layers, sending the old ones through DestroyLayer first. The layer id counter only
// rises. active_layer is set to 0 only when a layer was read, so a file with no layers leaves it
// unchanged.
void ReadLayers(CProject& project, const IniProfile& profile, std::int32_t count) {
    for (auto& layer : project.layers)
        CProject::DestroyLayer(std::move(layer));
    project.layers.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const SectionReader in(profile, "LAYER" + std::to_string(i));
        auto layer = std::make_unique<CLayer>();
        layer->num_id = in.Int("num_id");
        // A missing frame key means the layer has a frame.
        layer->frame = in.Bool("frame", "1");
        layer->frame_type = in.Int("frame_type");
        layer->img_file = in.String("img_file");
        layer->img_type = in.Int("img_type");
        layer->frame_col = in.Colour("frame_col");
        layer->frame_width = in.Int("frame_width");
        layer->alpha = in.Float("alpha");
        project.layer_id_counter = std::max(project.layer_id_counter, layer->num_id);
        project.layers.push_back(std::move(layer));
    }
    if (!project.layers.empty())
        project.active_layer = 0;
}

// Appends to the project's groups without clearing them.
void ReadGroups(CProject& project, const IniProfile& profile, std::int32_t count,
                FractionBase base) {
    for (std::int32_t j = 0; j < count; ++j) {
        const SectionReader in(profile, "Multi" + std::to_string(j));
        auto group = std::make_unique<CMultiPhoto>();
        group->col = in.Int("col");
        group->row = in.Int("row");
        group->xGap = in.Int("xGap");
        group->yGap = in.Int("yGap");
        group->rect = in.Fractions("rect", base);
        for (const std::int32_t id : ParseIdList(in.String("item_array")))
            group->item_array.push_back(std::uint32_t(id));
        project.groups.push_back(std::move(group));
    }
}

// Every key of the item table, with the defaults of the reader.
std::unique_ptr<CItem> ReadItem(const SectionReader& in, const std::string& default_face,
                                FractionBase base) {
    auto owned = std::make_unique<CItem>();
    CItem& item = *owned;
    item.num_id = in.Int("num_id");
    item.type = in.Int("type");
    item.rect = in.Fractions("rect", base);
    item.rect2 = in.Fractions("rect2", base);
    item.angle = in.Int("angle");
    item.angle2 = in.Int("angle2");
    item.image_file = in.String("image_file");
    item.mask_file = in.String("mask_file");
    item.text = UnescapeText(in.String("text"));
    item.face_name = in.String("face_name", default_face);
    // A fraction of the view height up to 1 is a scaled height; anything else is pixels.
    const std::string font_height = in.String("font_height", "20");
    const double fraction = ParseFloat(font_height);
    item.scale_font = fraction > 0.0 && fraction <= 1.0;
    item.font_height =
        item.scale_font ? ScaleFraction(fraction, base.height) : ParseInt(font_height);
    item.cu = in.Bool("cu");
    item.xie = in.Bool("xie");
    item.xia = in.Bool("xia");
    item.shan = in.Bool("shan");
    item.shadow = in.Bool("shadow", "1");
    item.text_color = in.Colour("text_color");
    item.align = in.Int("align");
    item.dig_image = in.Bool("dig_image");
    item.drop_color = in.Bool("drop_color");
    item.color_key = in.Colour("color_key");
    item.alpha = in.Float("alpha");
    item.effect_type = in.Int("effect_type");
    item.frame = in.Bool("frame");
    item.frame_color = in.Colour("frame_color");
    item.frame_w = in.Int("frame_w");
    item.shadow_w = in.Int("shadow_w");
    item.fill_type = in.Int("fill_type");
    item.brush_type = in.Int("brush_type");
    item.pen_type = in.Int("pen_type");
    item.pen_cap = in.Int("pen_cap");
    item.tension = in.Float("tension", "0.0");
    item.from_arc = in.Int("from_arc");
    item.to_arc = in.Int("to_arc", "90");
    item.pt_arr = ParseIdList(in.String("pt_arr"));
    // For a point shape, the points are remapped against the raw stored rect fractions rather than
    // the rect already converted. This keeps them in place within their rectangle at any view
    // size.
    if (IsPointShape(item.type))
        item.pt_arr = PointsOntoFractions(item.pt_arr, ParseFractions(in.String("rect")), base);
    item.brightness = in.Int("brightness", "100");
    item.contrast = in.Int("contrast", "100");
    item.hue = in.Int("hue", "100");
    item.saturation = in.Int("saturation", "100");
    item.red = in.Int("red", "100");
    item.green = in.Int("green", "100");
    item.blue = in.Int("blue", "100");
    item.str_id = in.String("str_id");

    // Run-time state: nothing loaded yet, everything to be built at the next drawing.
    item.orig_width = item.orig_height = 0;
    item.selected = false;
    item.size_to_picture = false;
    item.rerender = true;
    item.fit_canvas_to_picture = false;
    // A face key that is present but empty falls back to the default face, as a missing one does.
    if (item.face_name.empty())
        item.face_name = default_face;
    return owned;
}

// Each item goes to the layer whose id matches its layer_id, and one with no such layer is
// dropped. The item id counter is set, not raised, to the highest id read, and never below 999,
// counting dropped items too.
void ReadItems(CProject& project, const IniProfile& profile, std::int32_t count,
               std::int32_t expected_mode, FractionBase base) {
    const std::string& default_face = project.LoadResString(IDS_DEFAULT_FACE);
    // Layers by id, the first of equal ids winning as in FindLayer: a file with many layers
    // and items must not cost layers x items.
    std::unordered_map<std::int32_t, CLayer*> layer_by_id;
    for (const auto& layer : project.layers)
        layer_by_id.try_emplace(layer->num_id, layer.get());
    std::int32_t highest_id = 999;
    std::size_t next_photo = 0;  // the photos before it went to earlier placeholders
    for (std::int32_t k = 0; k < count; ++k) {
        const SectionReader in(profile, "ITEM" + std::to_string(k));
        std::unique_ptr<CItem> item = ReadItem(in, default_face, base);
        highest_id = std::max(highest_id, item->num_id);
        // A template switched under placed photos hands them on, in order.
        if (project.mode == kUseMode && item->type == kPhoto &&
            next_photo < project.used_photos.size() && expected_mode == kDesignMode)
            item->image_file = project.used_photos[next_photo++];
        // Set after the hand-on, so a handed-on photo is marked for reloading.
        item->reload_picture = !item->image_file.empty();
        item->reload_mask = !item->mask_file.empty();
        const auto layer = layer_by_id.find(in.Int("layer_id"));
        if (layer != layer_by_id.end())
            layer->second->items.push_back(std::move(item));
    }
    // Only a design-mode read into a use-mode project hands photos on. Clearing the list here
    // drops any photos beyond the placeholders.
    project.used_photos.clear();
    project.item_id_counter = highest_id;
}

}  // namespace

// A wrong mode only brings up a message, and the read goes on. Width and height come from the
// header before the fraction base is worked out, because the base falls back to them when the view
// has no area. Items are read after the layers they are placed on.
void ProfileToProject(CProject& project, const IniProfile& profile, std::int32_t expected_mode) {
    const ProjectHeader header = ReadProjectHeader(profile);
    if (header.mode != expected_mode)
        project.owner.Windows().MessageBox(project.LoadResString(IDS_BAD_FILE_FORMAT));
    project.init_color = header.init_color;
    project.width = header.width;
    project.height = header.height;
    project.fit_photo = header.fit_photo;
    project.fit_faces = header.fit_faces;
    ReadPrintHeader(profile, project);

    // A design-mode read into a project that has a current layer is a template switch: the
    // layers stay and the new items land on them.
    if (expected_mode != kDesignMode || !project.CurrentLayer())
        ReadLayers(project, profile, SectionsToRead(profile, "LAYER", header.layer_count));

    const FractionBase base =
        FractionBaseFor(project.owner.ClientRect(), project.width, project.height);
    ReadGroups(project, profile, SectionsToRead(profile, "Multi", header.multi_count), base);
    ReadItems(project, profile, SectionsToRead(profile, "ITEM", header.item_count), expected_mode,
              base);
    // The size event goes out last, after every entry is read.
    project.owner.FireSizeChanged(project.width, project.height);
}

// Unlike OpenProject, this reads onto the open project without emptying it, clearing the history
// or setting the file name. A file LoadTemplate refuses changes nothing.
bool CProject::ReadIniFile(const std::string& path, std::int32_t expected_mode,
                           std::string* error) {
    LoadedTemplate loaded;
    if (!LoadTemplate(*this, path, loaded, error))
        return false;
    ReadLoadedTemplate(*this, loaded, path, expected_mode);
    return true;
}
