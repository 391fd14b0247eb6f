// The headless demonstration: builds a small template in memory and prints what it holds.
#include <cstdio>

#include "model/headless_owner.h"
#include "model/project.h"

int main() {
    HeadlessOwner owner;
    owner.group_answers.push_back(GroupValues{2, 2, 10, 10});
    CProject project(owner);
    project.CreateNewProject();
    project.canvas_rect = owner.ClientRect();
    project.AddMultiPhoto();
    project.AddText();
    project.AddSmallPic();
    project.TakeSnapshot();

    std::printf("Dez headless demo: a %dx%d view, %d layer(s)\n", owner.view.Width(),
                owner.view.Height(), project.LayerCount());
    for (const auto& item : project.layers[0]->items) {
        const RECT& r = item->rect;
        std::printf("  item %d  type %d  rect (%d, %d)-(%d, %d)%s\n", item->num_id, item->type,
                    r.left, r.top, r.right, r.bottom, item->selected ? "  selected" : "");
    }
    std::printf("modified: %d, undo entries: %zu\n", project.GetModifyFlag(),
                project.undo_history.size());
    return 0;
}
