// Writes the benchmark card "birthday-2x2" as a project file, with the project's own writer:
// 1800 x 1200 on #F3E9DC, a 2 x 2 group of photo placeholders with 20 px gaps inside the
// 60 px frame, the text "Happy Birthday 2026" with its shadow, and the border picture drawn
// by its alpha channel over everything.
// usage: make_card_template OUT.crd BORDER.png
#include <cstdio>

#include "model/headless_owner.h"
#include "model/project.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.crd BORDER.png\n", argv[0]);
        return 2;
    }
    HeadlessOwner owner;
    owner.view = {0, 0, 1800, 1200};
    CProject card(owner);
    card.mode = kUseMode;  // border settings are stored by use-mode files only
    card.CreateNewProject();
    card.width = 1800;
    card.height = 1200;
    card.init_color = RGB(243, 233, 220);

    // The group fills the area inside the frame, with the gap also along its edges: every
    // cell is 810 x 510, the first at (80, 80).
    card.canvas_rect = {60, 60, 1740, 1140};
    owner.group_answers.push_back(GroupValues{2, 2, 20, 20});
    card.AddMultiPhoto();

    CItem& text = *card.AddItem(kText);
    text.text = "Happy Birthday 2026";
    text.face_name = "DejaVu Sans";
    text.font_height = 64;
    text.scale_font = true;
    text.cu = true;
    text.shadow = true;
    text.text_color = RGB(255, 255, 255);
    text.align = 0;  // centred both ways: the line's centre at y = 1040
    text.rect = {0, 1000, 1800, 1080};

    CLayer& layer = *card.CurrentLayer();
    layer.frame = true;
    layer.frame_type = kPictureBorder;
    layer.img_file = argv[2];
    layer.img_type = kAlphaPicture;

    card.ClearSelection();
    std::string error;
    if (!card.SaveIniFile(argv[1], &error)) {
        std::fprintf(stderr, "make_card_template: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
