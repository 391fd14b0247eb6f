/*
 * Implements the ProjectWindows dialogs for scripted runs. Each Ask or Edit call takes the front
 * of its own public queue through Next. Both an empty queue and a queued empty optional come back
 * as nothing, which the dialog treats as a cancel. Message boxes and previews are written through
 * the print callback.
 */
#include "automation/scripted_windows.h"

#include <QImage>

namespace {

// The answer is removed from the queue as it is taken, so each queued answer serves one dialog. An
// empty queue and a queued nullopt both give nullopt.
template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& queue) {
    if (queue.empty())
        return std::nullopt;
    std::optional<T> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

void ScriptedWindows::MessageBox(const std::string& text) {
    print_(QStringLiteral("message ") + QString::fromStdString(text));
    // A message box has only OK: a queued answer is used up, none closes it all the same.
    if (!message_answers.empty())
        message_answers.pop_front();
}

std::optional<GroupValues> ScriptedWindows::AskGroup(const GroupValues& /*initial*/) {
    return Next(group_answers);
}

std::optional<int> ScriptedWindows::AskAngle() {
    return Next(angle_answers);
}

std::optional<std::string> ScriptedWindows::AskOpenFile(const std::string& /*filter*/) {
    return Next(file_answers);
}

// The queued answer is a callable applied to the item. The result is true only when one was
// applied.
bool ScriptedWindows::EditItemProperties(CItem& item) {
    const std::optional<ItemEdit> edit = Next(props_answers);
    if (!edit)
        return false;
    (*edit)(item);
    return true;
}

// Borders follow the same rule as item properties, with their own queue.
bool ScriptedWindows::EditBorder(CLayer& layer) {
    const std::optional<LayerEdit> edit = Next(border_answers);
    if (!edit)
        return false;
    (*edit)(layer);
    return true;
}

// A path that cannot be read gives a null QImage, which prints as 0x0.
void ScriptedWindows::ShowPreview(const std::string& image_path, bool show_hint) {
    const QImage picture(QString::fromStdString(image_path));
    print_(QStringLiteral("preview %1x%2%3")
               .arg(picture.width())
               .arg(picture.height())
               .arg(show_hint ? QStringLiteral(" hint") : QString()));
}
