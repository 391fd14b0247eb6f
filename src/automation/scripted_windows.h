// The windows of a headless control: every dialog answers from a queue filled by `answer` lines,
// and a dialog with nothing queued is cancelled. Message boxes are printed.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>

#include "automation/field_answers.h"
#include "model/project_windows.h"

class ScriptedWindows : public ProjectWindows {
public:
    explicit ScriptedWindows(std::function<void(const QString&)> print)
        : print_(std::move(print)) {}

    // An empty optional cancels the dialog it reaches.
    std::deque<std::optional<GroupValues>> group_answers;
    std::deque<std::optional<int>> angle_answers;
    std::deque<std::optional<std::string>> file_answers;
    std::deque<std::optional<ItemEdit>> props_answers;
    std::deque<std::optional<LayerEdit>> border_answers;
    std::deque<bool> message_answers;

    void MessageBox(const std::string& text) override;
    std::optional<GroupValues> AskGroup(const GroupValues& initial) override;
    std::optional<int> AskAngle() override;
    std::optional<std::string> AskOpenFile(const std::string& filter) override;
    bool EditItemProperties(CItem& item) override;
    bool EditBorder(CLayer& layer) override;
    // Prints the size of the previewed picture, and whether the Enter hint shows.
    void ShowPreview(const std::string& image_path, bool show_hint) override;

private:
    std::function<void(const QString&)> print_;
};
