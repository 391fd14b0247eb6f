// An owner without windows: a fixed view, dialogs answered from queues, and a record of what
// the project asked of it. Tests use it; the command-line tool builds on it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/project_owner.h"

class HeadlessOwner : public ProjectOwner, public ProjectWindows {
public:
    // ClientRect returns this as it stands, so assigning it sets the view size the project sees.
    // It is 640 by 480 until changed.
    RECT view{0, 0, 640, 480};
    std::string app_folder = "/opt/dez";
    // LargestViewSide returns this as is. It is zero until set.
    int largest_view_side = 0;

    // Queued dialog answers; an empty optional cancels. A dialog with nothing queued is
    // cancelled.
    std::deque<std::optional<GroupValues>> group_answers;
    std::deque<std::optional<int>> angle_answers;
    std::deque<std::optional<std::string>> file_answers;
    // EditItemProperties pops one function and passes on whatever it returns, after the function
    // has changed the item. An empty function or an empty queue gives false and leaves the item
    // untouched. border_answers works the same way for EditBorder.
    std::deque<std::function<bool(CItem&)>> property_answers;
    std::deque<std::function<bool(CLayer&)>> border_answers;

    // What was asked.
    int invalidations = 0;
    int element_list_refreshes = 0;
    int tool_window_closes = 0;
    int tool_button_resets = 0;
    int beeps = 0;
    int cross_cursor_sets = 0;
    int image_process_refreshes = 0;
    // Only CloseShapeDialog changes this, back to false. LoadShapeDialog records the item but
    // opens nothing, so a caller sets this to true itself to make IsShapeDialogOpen report an open
    // dialog.
    bool shape_dialog_open = false;
    std::vector<CItem*> shape_dialog_loads;  // the items bound to the shape dialog, in order
    int shape_dialog_closes = 0;
    std::vector<std::string> messages;
    // One (width, height) pair for each FireSizeChanged call, in call order.
    std::vector<std::pair<int, int>> size_events;

    RECT ClientRect() const override { return view; }
    std::string AppFolder() const override { return app_folder; }
    int LargestViewSide() const override { return largest_view_side; }
    // The flag is ignored, and each call adds one.
    void Invalidate(bool) override { ++invalidations; }
    void FireSizeChanged(int w, int h) override { size_events.emplace_back(w, h); }
    void SetCrossCursor() override { ++cross_cursor_sets; }
    void Beep() override { ++beeps; }
    // The owner is also its own window set, so the project's window calls land on the same
    // counters.
    ProjectWindows& Windows() override { return *this; }

    void RefreshElementList() override { ++element_list_refreshes; }
    void ResetToolButtons() override { ++tool_button_resets; }
    void CloseToolWindows() override { ++tool_window_closes; }
    bool IsShapeDialogOpen() const override { return shape_dialog_open; }
    void LoadShapeDialog(CItem& item) override { shape_dialog_loads.push_back(&item); }
    void CloseShapeDialog() override {
        shape_dialog_open = false;
        ++shape_dialog_closes;
    }
    void RefreshImageProcessWindow() override { ++image_process_refreshes; }
    void MessageBox(const std::string& text) override { messages.push_back(text); }

    std::optional<GroupValues> AskGroup(const GroupValues&) override { return Next(group_answers); }
    std::optional<int> AskAngle() override { return Next(angle_answers); }
    std::optional<std::string> AskOpenFile(const std::string&) override {
        return Next(file_answers);
    }
    bool EditItemProperties(CItem& item) override {
        const auto answer = Next(property_answers);
        return answer && answer(item);
    }
    bool EditBorder(CLayer& layer) override {
        const auto answer = Next(border_answers);
        return answer && answer(layer);
    }

private:
    // Takes answers first in, first out, each used once. An empty queue gives a value-initialised
    // T: an empty optional, which cancels, or an empty function, which the Edit methods treat as
    // false.
    template <typename T>
    static T Next(std::deque<T>& queue) {
        if (queue.empty())
            return T{};
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};
