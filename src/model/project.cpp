// Layers and items: lookup, creation, copies, destruction.
#include "model/project.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// The pattern takes exactly one %d. For example, "ID_LAYER_%d" with 3 gives "ID_LAYER_3". snprintf
// cuts longer results to the 32-byte buffer.
std::string FormatId(const char* pattern, std::int32_t id) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, id);
    return buffer;
}

// An empty path is false. Filesystem errors go into `ec` and also give false instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// `pt_arr` holds x, y pairs, and an odd trailing value is ignored. For example, {5,7, 1,9} gives
// left 1, top 7, right 5, bottom 9. Fewer than one pair gives an all-zero RECT.
RECT PointsBoundingBox(const std::vector<std::int32_t>& pt_arr) {
    const std::size_t n = pt_arr.size() / 2;
    if (n == 0)
        return {};
    RECT box{pt_arr[0], pt_arr[1], pt_arr[0], pt_arr[1]};
    for (std::size_t i = 1; i < n; ++i) {
        box.left = std::min(box.left, pt_arr[2 * i]);
        box.right = std::max(box.right, pt_arr[2 * i]);
        box.top = std::min(box.top, pt_arr[2 * i + 1]);
        box.bottom = std::max(box.bottom, pt_arr[2 * i + 1]);
    }
    return box;
}

CProject::CProject(ProjectOwner& project_owner) : owner(project_owner) {}

// The document is emptied first, and only then is the undo history cleared.
CProject::~CProject() {
    EmptyProject();
    ClearHistory();
}

// This returns the first layer with the id, or null when none matches, as with `active_layer` at
// -1 when no layer is active.
CLayer* CProject::FindLayer(std::int32_t num_id) const {
    for (const auto& layer : layers)
        if (layer->num_id == num_id)
            return layer.get();
    return nullptr;
}

// The search covers every layer, not only the current one.
CItem* CProject::FindItem(std::int32_t num_id) const {
    for (const auto& layer : layers)
        for (const auto& item : layer->items)
            if (item->num_id == num_id)
                return item.get();
    return nullptr;
}

CItem* CProject::TopSelectedItem() const {
    const CLayer* layer = CurrentLayer();
    if (!layer)
        return nullptr;
    // The search runs from the back of the list, so the last item in the vector that is selected
    // wins.
    for (auto it = layer->items.rbegin(); it != layer->items.rend(); ++it)
        if ((*it)->selected)
            return it->get();
    return nullptr;
}

CItem* CProject::ItemAtPoint(std::int32_t x, std::int32_t y) const {
    const CLayer* layer = CurrentLayer();
    if (!layer)
        return nullptr;
    // The hit test works the same way, back to front, on the current layer only. Items on other
    // layers are never hit.
    for (auto it = layer->items.rbegin(); it != layer->items.rend(); ++it)
        if (PtInRect((*it)->rect, x, y))
            return it->get();
    return nullptr;
}

std::int32_t CProject::SelectedCount() const {
    std::int32_t count = 0;
    for (const auto& layer : layers)
        for (const auto& item : layer->items)
            count += item->selected ? 1 : 0;
    return count;
}

std::int32_t CProject::ItemCount() const {
    std::int32_t count = 0;
    for (const auto& layer : layers)
        count += std::int32_t(layer->items.size());
    return count;
}

std::int32_t CProject::PhotoCount() const {
    std::int32_t count = 0;
    for (const auto& layer : layers)
        for (const auto& item : layer->items)
            count += item->type == kPhoto ? 1 : 0;
    return count;
}

void CProject::ClearSelection() {
    for (auto& layer : layers)
        for (auto& item : layer->items)
            item->selected = false;
}

// The selection is cleared even when there is no current layer and null comes back. Ids come from
// a pre-increment, so the first item after EmptyProject gets 1000. The item is pushed before its
// fields are set, and the reference stays valid because the unique_ptr owns it.
CItem* CProject::AddItem(std::int32_t kind) {
    ClearSelection();
    CLayer* layer = CurrentLayer();
    if (!layer)
        return nullptr;

    auto owned = std::make_unique<CItem>();
    CItem& item = *owned;
    item.num_id = ++item_id_counter;
    layer->items.push_back(std::move(owned));

    item.type = kind;
    static const char* const kStrIdPatterns[] = {"ID_PIC_%d", "ID_BTN_%d", "ID_TEXT_%d",
                                                 "ID_EDIT_%d"};
    // Only kinds in kPicture..kEffect get a string id, with the kind indexing the pattern table.
    if (kind >= kPicture && kind <= kEffect)
        item.str_id = FormatId(kStrIdPatterns[kind], item.num_id);

    // Text gets a 150 x 20 box and kinds below kRectangle get a 90 x 90 box. Any other kind keeps
    // its default rect.
    if (kind == kText)
        item.rect = {10, 10, 160, 30};
    else if (kind < kRectangle)
        item.rect = {10, 10, 100, 100};

    item.orig_width = item.orig_height = 0;
    item.font_height = 0;
    item.shadow = false;
    item.shadow_w = 0;

    // Only text and stickers get font settings.
    if (kind == kText || kind == kSticker) {
        item.scale_font = true;
        item.face_name = LoadResString(IDS_DEFAULT_FACE);
        item.cu = item.xie = item.xia = item.shan = false;
        item.font_height = 12;
        item.align = 0;
    }
    if (kind == kPicture)
        item.image_file = owner.AppFolder() + "/sampleImg.spt";
    if (kind == kSticker)
        item.image_file = owner.AppFolder() + "/sampleSpt.spt";

    item.size_to_picture = false;
    item.text = "%ssssssssssssssssss%";
    item.brightness = item.contrast = item.hue = item.saturation = 100;
    item.red = item.green = item.blue = 100;
    item.color_key = item.text_color = 0xFFFFFF;
    item.alpha = 0.0f;
    item.selected = true;
    item.drop_color = item.dig_image = item.frame = false;
    item.reload_picture = true;
    item.rerender = false;
    item.effect_type = 2;
    item.fit_canvas_to_picture = false;
    item.angle = 0;
    item.frame_color = 0x00FFFF;
    // Shapes get a frame width of 4 and alignment 0, and every other kind gets a frame width of 0.
    item.frame_w = IsShape(kind) ? 4 : 0;
    if (IsShape(kind))
        item.align = 0;
    item.from_arc = 0;
    item.to_arc = 180;
    item.tension = kind == kPolyline ? 0.0f : 0.3f;

    // The element list is refreshed after the item is fully set up.
    owner.Windows().RefreshElementList();
    return &item;
}

// The counter starts at -1, so the first layer id is 0. The new layer becomes the active one.
void CProject::AddNewLayer() {
    ClearSelection();
    auto layer = std::make_unique<CLayer>();
    layer->num_id = ++layer_id_counter;
    layer->str_id = FormatId("ID_LAYER_%d", layer->num_id);
    active_layer = layer->num_id;
    layers.push_back(std::move(layer));
}

// The copy gets a fresh id and is not placed in any layer, so the caller must insert it. Bitmaps
// and pictures are not copied. The reload flags make the copy load its own, and it starts
// unselected.
std::unique_ptr<CItem> CProject::CloneItem(const CItem& s) {
    auto copy = std::make_unique<CItem>();
    CItem& c = *copy;
    c.num_id = ++item_id_counter;
    c.type = s.type;
    c.rect = s.rect;
    c.rect2 = s.rect2;
    c.image_file = s.image_file;
    c.mask_file = s.mask_file;
    c.angle = s.angle;
    c.angle2 = s.angle2;
    c.text = s.text;
    c.face_name = s.face_name;
    c.font_height = s.font_height;
    c.cu = s.cu;
    c.xie = s.xie;
    c.xia = s.xia;
    c.shan = s.shan;
    c.shadow = s.shadow;
    c.text_color = s.text_color;
    c.align = s.align;
    c.scale_font = s.scale_font;
    c.dig_image = s.dig_image;
    c.alpha = s.alpha;
    c.drop_color = s.drop_color;
    c.color_key = s.color_key;
    c.effect_type = s.effect_type;
    c.brightness = s.brightness;
    c.contrast = s.contrast;
    c.hue = s.hue;
    c.saturation = s.saturation;
    c.red = s.red;
    c.green = s.green;
    c.blue = s.blue;
    c.frame = s.frame;
    c.frame_color = s.frame_color;
    c.frame_w = s.frame_w;
    c.shadow_w = s.shadow_w;
    c.from_arc = s.from_arc;
    c.to_arc = s.to_arc;
    c.fill_type = s.fill_type;
    c.brush_type = s.brush_type;
    c.pen_type = s.pen_type;
    c.pen_cap = s.pen_cap;
    c.tension = s.tension;
    c.pt_arr = s.pt_arr;
    c.reload_picture = true;
    c.reload_mask = true;
    c.selected = false;
    return copy;
}

// The layer keeps the source's ids, while each item gets a new id from CloneItem. Null items are
// skipped, and `border_dirty` forces the border to be redrawn.
std::unique_ptr<CLayer> CProject::CloneLayer(const CLayer& source) {
    auto copy = std::make_unique<CLayer>();
    copy->num_id = source.num_id;
    copy->str_id = source.str_id;
    copy->frame = source.frame;
    copy->frame_type = source.frame_type;
    copy->img_file = source.img_file;
    copy->img_type = source.img_type;
    copy->frame_col = source.frame_col;
    copy->frame_width = source.frame_width;
    copy->alpha = source.alpha;
    copy->border_dirty = true;
    for (const auto& item : source.items)
        if (item)
            copy->items.push_back(CloneItem(*item));
    return copy;
}

// This releases the item's display buffers and decoded pictures but keeps its file paths.
void CProject::FreeItemData(CItem& item) {
    item.aux_dib = Dib();
    item.picture_dib = Dib();
    item.mask.reset();
    item.picture.reset();
}

// The function takes ownership. Items are freed back to front, and the layer itself is destroyed
// when `layer` leaves scope.
void CProject::DestroyLayer(std::unique_ptr<CLayer> layer) {
    if (!layer)
        return;
    while (!layer->items.empty()) {
        FreeItemData(*layer->items.back());
        layer->items.pop_back();
    }
}

// Layers and items are removed back to front. In use mode, photos whose files still exist are kept
// in `used_photos`. The counters go back to their starting values, so the next layer is 0 and the
// next item is 1000.
void CProject::EmptyProject() {
    while (!layers.empty()) {
        std::unique_ptr<CLayer> layer = std::move(layers.back());
        layers.pop_back();
        while (!layer->items.empty()) {
            CItem& item = *layer->items.back();
            if (mode == kUseMode && item.type == kPhoto && FileExists(item.image_file))
                used_photos.push_back(item.image_file);
            FreeItemData(item);
            layer->items.pop_back();
        }
        layer->border_image.reset();
        layer->border_dib = Dib();
    }
    active_layer = -1;
    clipboard.clear();
    layer_id_counter = -1;
    item_id_counter = 999;
    project_file.clear();
    groups.clear();
    owner.Windows().CloseToolWindows();
}
