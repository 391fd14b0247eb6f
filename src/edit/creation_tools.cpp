// Creating items with the mouse: frame shapes are drawn by a drag, point shapes grow one click
// at a time, other items and groups are placed by one click.
#include "edit/creation_tools.h"

namespace {

bool IsFrameShapeTool(std::int32_t tool) {
    return tool >= kRectangle && tool <= kPie;
}
bool IsItemTool(std::int32_t tool) {
    return tool >= kPicture && tool <= kSticker;
}
bool IsPointTool(std::int32_t tool) {
    return tool == kLine || tool == kPolyline || tool == kCurve || tool == kPolygon;
}

// Back to select mode; the palettes release their buttons.
void ResetTool(CProject& project) {
    project.tool = kSelectTool;
    project.owner.Windows().ResetToolButtons();
}

// Adds (x, y) to the selected shape of the tool's kind, or to a new one. A line takes two
// points; the next click starts another line.
void AddPoint(CProject& project, std::int32_t x, std::int32_t y) {
    CItem* shape = project.TopSelectedItem();
    const bool full_line = shape && project.tool == kLine && shape->pt_arr.size() >= 4;
    if (!shape || shape->type != project.tool || full_line)
        shape = project.AddItem(project.tool);
    shape->pt_arr.push_back(x);
    shape->pt_arr.push_back(y);
    shape->rect = PointsBoundingBox(shape->pt_arr);
    project.TakeSnapshot();
    if (project.tool == kLine)
        project.drawing = true;
    project.owner.Invalidate(false);
}

}  // namespace

void PressWithTool(CProject& project, std::int32_t x, std::int32_t y) {
    const std::int32_t tool = project.tool;
    if (IsFrameShapeTool(tool)) {
        project.AddItem(tool)->rect = {x, y, x, y};
        project.TakeSnapshot();
        project.drawing = true;
        project.owner.Invalidate(false);
    } else if (IsItemTool(tool)) {
        CItem* item = project.AddItem(tool);
        item->rect.Offset(x - item->rect.left, y - item->rect.top);
        ResetTool(project);
        project.TakeSnapshot();
        project.owner.Invalidate(false);
    } else if (tool == kGroupTool) {
        project.AddMultiPhoto();
        ResetTool(project);
        project.TakeSnapshot();
        project.owner.Invalidate(false);
    } else if (IsPointTool(tool)) {
        AddPoint(project, x, y);
    }
}

void DragWithTool(CProject& project, std::int32_t x, std::int32_t y) {
    project.owner.SetCrossCursor();
    CItem* shape = project.TopSelectedItem();
    if (!project.drawing || !shape)
        return;
    if (IsFrameShapeTool(project.tool)) {
        shape->rect.right = x;
        shape->rect.bottom = y;
    } else if (shape->type == kLine) {
        auto& points = shape->pt_arr;
        if (points.size() == 2) {
            points.push_back(x);
            points.push_back(y);
        } else if (points.size() >= 4) {
            points[points.size() - 2] = x;
            points[points.size() - 1] = y;
        }
        shape->rect = PointsBoundingBox(points);
    }
    project.owner.Invalidate(false);
}
