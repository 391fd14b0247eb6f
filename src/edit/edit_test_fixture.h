// A project with one layer in a 640 x 480 view, for the editing tests.
#pragma once

#include <gtest/gtest.h>

#include "model/fixed_size_image.h"
#include "model/headless_owner.h"
#include "model/project.h"

struct EditTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};

    void SetUp() override {
        project.AddNewLayer();
        project.canvas_rect = owner.view;
    }

    // Adds an item of `kind` at `rect`; only it is selected, unless `selected` is false.
    CItem& Add(ItemKind kind, RECT rect, bool selected = true) {
        CItem& item = *project.AddItem(kind);
        item.rect = rect;
        item.selected = selected;
        return item;
    }

    // A multi-photo group of col x 1 cells without gaps filling `area`.
    CMultiPhoto& AddGroup(std::int32_t col, RECT area) {
        project.canvas_rect = area;
        owner.group_answers.push_back(GroupValues{col, 1, 0, 0});
        project.AddMultiPhoto();
        return *project.groups.back();
    }
    CItem& Cell(const CMultiPhoto& group, std::size_t index) {
        return *project.FindItem(std::int32_t(group.item_array[index]));
    }

    // The handle rectangles that painting stores for a single selected item at `r`.
    void PaintHandles(const RECT& r) {
        const std::int32_t mx = r.left + (r.right - r.left) / 2;
        const std::int32_t my = r.top + (r.bottom - r.top) / 2;
        const POINT anchors[8] = {{r.left, r.top},    {mx, r.top},         {r.right, r.top},
                                  {r.right, my},      {r.right, r.bottom}, {mx, r.bottom},
                                  {r.left, r.bottom}, {r.left, my}};
        for (std::size_t i = 0; i < 8; ++i)
            project.handle_rects[i] = {anchors[i].x - 3, anchors[i].y - 3, anchors[i].x + 3,
                                       anchors[i].y + 3};
    }

    std::size_t Snapshots() const { return project.undo_history.size(); }
};
