// The texts of a window's widgets by string id, set when they are added and again whenever the
// language changes, from the table the project then uses.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "model/project.h"
#include "ui/texts.h"

// Gives the list `items`: the entries are added once and renamed afterwards, so the choice
// stays and no change of choice is signalled.
inline void SetItems(QComboBox& list, const QStringList& items) {
    if (list.count() == 0) {
        list.addItems(items);
        return;
    }
    for (int i = 0; i < list.count() && i < items.size(); ++i)
        list.setItemText(i, items[i]);
}

class WindowTexts {
public:
    explicit WindowTexts(const CProject& project) : project_(project) {}

    // Labels, buttons, check and radio boxes: anything with setText.
    template <typename Widget>
    Widget* Add(Widget* widget, int id) {
        Add([widget, id](const StringTable& texts) { widget->setText(Text(texts, id)); });
        return widget;
    }
    void AddTitle(QWidget* window, int id) {
        Add([window, id](const StringTable& texts) { window->setWindowTitle(Text(texts, id)); });
    }
    // Any other text: `set` is called now and after every change of language.
    void Add(std::function<void(const StringTable&)> set) {
        set(*project_.strings);
        setters_.push_back(std::move(set));
    }
    void Retranslate() const {
        for (const auto& set : setters_)
            set(*project_.strings);
    }

private:
    const CProject& project_;
    std::vector<std::function<void(const StringTable&)>> setters_;
};
