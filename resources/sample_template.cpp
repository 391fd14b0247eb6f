/*
 * Builds the sample template in memory and saves it. WriteSampleTemplate sets up a headless owner
 * and a new 1200 x 800 project whose layer carries a picture border. The Add helpers then place
 * pictures, effects, photos, texts, stickers and shapes before the selection is cleared and the
 * project saved. Every item passes through Add, which creates it, gives it its rectangle and
 * leaves it unselected. The owner is shared with AddPhotos, which queues the answer for the photo
 * group.
 */
#include "sample_template.h"

#include "model/headless_owner.h"
#include "model/project.h"

namespace {

constexpr std::int32_t kWidth = 1200;
constexpr std::int32_t kHeight = 800;
const std::string kLibrary = "C:\\Dez\\";

// Rectangles are left, top, right, bottom; {40, 40, 560, 386} is 520 by 346.
CItem& Add(CProject& project, std::int32_t kind, RECT rect) {
    CItem& item = *project.AddItem(kind);
    item.rect = rect;
    item.selected = false;
    return item;
}

// points are flat x, y pairs, so {600, 620, 760, 700} is a line from (600, 620) to (760, 700). The
// rect is computed from them before the vector is moved into pt_arr.
CItem& AddShape(CProject& project, std::int32_t kind, std::vector<std::int32_t> points) {
    CItem& item = Add(project, kind, PointsBoundingBox(points));
    item.pt_arr = std::move(points);
    return item;
}

void AddPictures(CProject& project) {
    CItem& landscape = Add(project, kPicture, {40, 40, 560, 386});
    landscape.image_file = kLibrary + "pic_lib\\landscape.jpg";
    landscape.shadow = true;
    landscape.shadow_w = 8;

    CItem& flowers = Add(project, kPicture, {600, 40, 880, 250});
    flowers.image_file = kLibrary + "pic_lib\\flowers.png";
    flowers.mask_file = kLibrary + "mask_lib\\oval.png";

    CItem& meadow = Add(project, kPicture, {700, 170, 900, 320});
    meadow.image_file = kLibrary + "pic_lib\\meadow.jpg";
    meadow.alpha = 0.5f;
    meadow.frame = true;
    meadow.frame_w = 5;
    meadow.frame_color = 0xFFFFFF;

    CItem& turned = Add(project, kPicture, {420, 250, 540, 370});
    turned.image_file = kLibrary + "pic_lib\\flowers.png";
    turned.angle = 30;

    CItem& grey = Add(project, kEffect, {60, 60, 240, 200});
    grey.effect_type = 3;
    grey.mask_file = kLibrary + "mask_lib\\soft.png";
    CItem& mosaic = Add(project, kEffect, {300, 220, 420, 330});
    mosaic.effect_type = 7;
}

void AddPhotos(CProject& project, HeadlessOwner& owner) {
    CItem& single = Add(project, kPhoto, {920, 40, 1160, 360});
    single.frame = true;
    single.frame_w = 6;
    single.frame_color = 0xF0F0F0;
    single.image_file = kLibrary + "photos\\photo2.jpg";
    single.rect2 = single.rect;

    // The group's answers and the canvas rectangle are set before AddMultiPhoto, the call that
    // builds the group, and the new group is then taken as the last entry of project.groups.
    owner.group_answers.push_back(GroupValues{2, 2, 10, 10});
    project.canvas_rect = {40, 420, 560, 760};
    project.AddMultiPhoto();
    CMultiPhoto& group = *project.groups.back();
    // Cells are matched to names by index modulo 4. The fourth name is empty, so cell 3, and every
    // fourth cell after it, keeps no image and stays a placeholder.
    static const char* const kPhotos[] = {"photo1.jpg", "photo3.jpg", "photo4.jpg", ""};
    for (std::size_t i = 0; i < group.item_array.size(); ++i) {
        // Each id in item_array must name an existing item, because FindItem's result is
        // dereferenced without a check.
        CItem& cell = *project.FindItem(std::int32_t(group.item_array[i]));
        cell.selected = false;
        if (*kPhotos[i % 4])
            cell.image_file = kLibrary + "photos\\" + kPhotos[i % 4];
        cell.rect2 = cell.rect;
    }
}

void AddTextsAndStickers(CProject& project) {
    CItem& title = Add(project, kText, {600, 340, 1160, 420});
    title.text = "Dez 照片模板";
    title.font_height = 56;
    title.cu = true;
    title.shadow = true;
    title.text_color = 0x3A2A1A;
    CItem& note = Add(project, kText, {600, 420, 1145, 460});
    note.text = "Happy Birthday · 生日快乐";
    note.font_height = 28;
    note.align = 2;
    note.xie = true;
    note.text_color = 0x8A3A7A;
    note.alpha = 0.2f;

    CItem& star = Add(project, kSticker, {500, 320, 600, 420});
    star.image_file = kLibrary + "smallPic_lib\\star.png";
    star.shadow = true;
    star.shadow_w = 4;
    CItem& heart = Add(project, kSticker, {1080, 300, 1150, 370});
    heart.image_file = kLibrary + "smallPic_lib\\heart.png";
}

void AddShapes(CProject& project) {
    CItem& box = Add(project, kRectangle, {600, 480, 760, 580});
    box.pen_type = kDashPen;
    box.text_color = 0x2040C0;
    CItem& ellipse = Add(project, kEllipse, {780, 480, 940, 580});
    ellipse.fill_type = kGradientFill;
    ellipse.text_color = 0x33CCFF;
    ellipse.frame_color = 0xCC3366;
    CItem& pie = Add(project, kPie, {960, 470, 1080, 590});
    pie.fill_type = kHatchFill;
    pie.brush_type = 4;
    pie.from_arc = 30;
    pie.to_arc = 270;
    pie.text_color = 0x006600;
    pie.frame_color = 0xCCFFCC;
    CItem& arc = Add(project, kArc, {1085, 480, 1150, 580});
    arc.pen_cap = kRoundCap;
    arc.frame_w = 6;
    arc.text_color = 0x0080FF;

    CItem& line = AddShape(project, kLine, {600, 620, 760, 700});
    line.pen_cap = kTriangleCap;
    line.text_color = 0x000000;
    CItem& polyline = AddShape(project, kPolyline, {780, 700, 820, 620, 860, 700, 900, 620});
    polyline.text_color = 0x9900CC;
    CItem& curve = AddShape(project, kCurve, {920, 700, 960, 620, 1000, 700, 1040, 620});
    curve.pen_type = kDotPen;
    curve.text_color = 0xCC6600;
    CItem& polygon = AddShape(project, kPolygon, {1060, 700, 1105, 610, 1150, 700});
    polygon.fill_type = kGradientFill + 1;
    polygon.text_color = 0x00CCFF;
    polygon.frame_color = 0x0000CC;
    CItem& bezier = AddShape(project, kBezier, {600, 740, 700, 700, 800, 770, 900, 730});
    bezier.frame_w = 3;
    bezier.text_color = 0x4444FF;
    bezier.alpha = 0.3f;
}

}  // namespace

// folder is also stored as owner.app_folder, and the file is written to folder/sample.crd.
bool WriteSampleTemplate(const std::string& folder, std::string* error) {
    HeadlessOwner owner;
    owner.view = {0, 0, kWidth, kHeight};
    owner.app_folder = folder;
    CProject project(owner);
    project.CreateNewProject();
    project.width = kWidth;
    project.height = kHeight;
    project.init_color = 0xE6EEF3;
    CLayer& layer = *project.CurrentLayer();
    layer.frame = true;
    layer.frame_type = kPictureBorder;
    layer.img_type = kAlphaPicture;
    // The file at this path is the DrawAlphaBorder picture that the resource writer puts under
    // extern_res.
    layer.img_file = kLibrary + "extern_res\\border_wood.png";

    // Items are added in this order, pictures first and shapes last.
    AddPictures(project);
    AddPhotos(project, owner);
    AddTextsAndStickers(project);
    AddShapes(project);
    // Leaves nothing selected in the saved file.
    project.ClearSelection();
    // A use-mode template: the card border is stored only with use-mode projects.
    project.mode = kUseMode;
    return project.SaveIniFile(folder + "/sample.crd", error);
}
