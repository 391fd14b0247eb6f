// The mouse on the canvas in select mode: selecting, moving, vertex and handle drags; the
// creation tools take the events while one is chosen.
#include "edit/creation_tools.h"
#include "edit/handles.h"
#include "edit/item_geometry.h"
#include "model/project.h"

namespace {

// Builds a square of half-side kHandleReach around a point. pt_arr stores x,y pairs flat, so point
// 1 reads pt_arr[2] and pt_arr[3].
RECT PointHandle(const CItem& item, std::size_t point) {
    const std::int32_t x = item.pt_arr[2 * point];
    const std::int32_t y = item.pt_arr[2 * point + 1];
    return {x - kHandleReach, y - kHandleReach, x + kHandleReach, y + kHandleReach};
}

// Any value other than Edge::kLow gives `high`, so callers test for Edge::kNone before calling.
std::int32_t PickEdge(Edge edge, std::int32_t low, std::int32_t high) {
    return edge == Edge::kLow ? low : high;
}

// A press on a point of the selected point shape grabs that point.
bool GrabVertex(CProject& project, std::int32_t x, std::int32_t y) {
    const CItem* shape = project.TopSelectedItem();
    if (!shape || !IsPointShape(shape->type))
        return false;
    // Counts size()/2 points, so an odd trailing value is never tested. The first point whose box
    // holds the press wins.
    for (std::size_t i = 0; i < shape->pt_arr.size() / 2; ++i) {
        if (PtInRect(PointHandle(*shape, i), x, y)) {
            // vertex_index stays set until Release puts it back to -1, and DragTo moves this point
            // meanwhile.
            project.vertex_index = std::int32_t(i);
            return true;
        }
    }
    return false;
}

// A press on one of the handle rectangles of the last paint grabs that handle.
bool GrabHandle(CProject& project, std::int32_t x, std::int32_t y) {
    // handle_rects come from the last paint, so a box can still be grabbed after the selection
    // changes.
    for (std::size_t i = 0; i < kHandleRules.size(); ++i) {
        const RECT& box = project.handle_rects[i];
        if (!PtInRect(box, x, y))
            continue;
        const HandleRule& rule = kHandleRules[i];
        // The handle number is one-based, so 0 can mean that no handle is active.
        project.active_handle = std::int32_t(i + 1);
        if (rule.anchor_x != Edge::kNone)
            project.handle_offset.x = PickEdge(rule.anchor_x, box.left, box.right) - x;
        if (rule.anchor_y != Edge::kNone)
            project.handle_offset.y = PickEdge(rule.anchor_y, box.top, box.bottom) - y;
        return true;
    }
    return false;
}

}  // namespace

// Checks run in a fixed order: a creation tool first, then a vertex of the selected point shape,
// then a handle, then item selection and moving.
void CProject::PressAt(std::uint32_t flags, std::int32_t x, std::int32_t y) {
    if (!CurrentLayer())
        return;
    if (tool != kSelectTool) {
        PressWithTool(*this, x, y);
        return;
    }
    // A vertex grab returns before the repaint at the end.
    if (GrabVertex(*this, x, y))
        return;
    if (!GrabHandle(*this, x, y)) {
        if (!ItemAtPoint(x, y)) {
            ClearSelection();
            owner.Windows().CloseShapeDialog();
        } else {
            // Picks the item under the mouse if it is not already selected. The second check
            // starts a move only if the point now lies on a selected item.
            if (!IsSelectedAt(x, y))
                SelectAt(flags, x, y);
            if (IsSelectedAt(x, y)) {
                moving = true;
                last_point = {x, y};
            }
        }
    }
    if (redraw_while_moving)
        owner.Invalidate(false);
}

void CProject::DragTo(std::uint32_t /*flags*/, std::int32_t x, std::int32_t y) {
    if (!CurrentLayer())
        return;
    if (tool != kSelectTool) {
        DragWithTool(*this, x, y);
        return;
    }
    CItem* top = TopSelectedItem();
    // A vertex drag takes priority over moving and handles, and it always repaints.
    if (vertex_index >= 0 && top && IsPointShape(top->type)) {
        const std::size_t i = 2 * std::size_t(vertex_index);
        // Ignores a vertex_index beyond the stored points.
        if (i + 1 < top->pt_arr.size()) {
            top->pt_arr[i] = x;
            top->pt_arr[i + 1] = y;
            // Rebuilds the bounding box so that hit testing follows the moved point.
            top->rect = PointsBoundingBox(top->pt_arr);
        }
        owner.Invalidate(false);
        return;
    }
    if (moving) {
        // Moves by the step since the last event. In the tests, moving from 60 to 70 to 75 adds 15
        // in total.
        MoveSelected(x - last_point.x, y - last_point.y);
        last_point = {x, y};
    }
    if (active_handle != 0) {
        // Passes the mouse position shifted by the offset saved at the press, so the edge keeps
        // its distance from the pointer.
        ResizeByHandle(active_handle, x + handle_offset.x, y + handle_offset.y);
        owner.Invalidate(false);
        return;
    }
    if (moving)
        owner.Invalidate(false);
}

void CProject::Release(std::uint32_t /*flags*/, std::int32_t /*x*/, std::int32_t /*y*/) {
    CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    vertex_index = -1;
    if (CItem* top = TopSelectedItem()) {
        // A drawn frame can end up inverted when dragged up or left. Normalising puts left and top
        // first.
        if (drawing)
            NormalizeRect(top->rect);
        else if ((top->type == kText || IsShape(top->type)) && owner.Windows().IsShapeDialogOpen())
            owner.Windows().LoadShapeDialog(*top);
    }
    drawing = false;
    if (moving) {
        moving = false;
        // Takes one snapshot per completed move, not one per drag step.
        TakeSnapshot();
    }
    if (active_handle != 0) {
        // Only items of the current layer get the rerender flag after a handle resize.
        for (auto& item : layer->items)
            if (item->selected)
                item->rerender = true;
        active_handle = 0;
        TakeSnapshot();
    }
    owner.Windows().RefreshImageProcessWindow();
    owner.Invalidate(false);
}

void CProject::DoubleClickAt(std::uint32_t /*flags*/, std::int32_t x, std::int32_t y) {
    // Editing properties needs exactly one selected item under the pointer. The owner is repainted
    // whatever happens.
    if (SelectedCount() == 1) {
        if (CItem* item = ItemAtPoint(x, y))
            EditItemProperties(*item);
    }
    owner.Invalidate(false);
}
