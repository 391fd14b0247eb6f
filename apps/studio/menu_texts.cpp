#include "apps/studio/menu_texts.h"

#include <QAction>

QString MenuTexts::Pick(const char* english, const char* chinese) const {
    return QString::fromUtf8(language_ == 1 ? english : chinese);
}

void MenuTexts::Label(QAction* action, const char* english, const char* chinese) {
    action->setText(Pick(english, chinese));
    labelled_.push_back({action, english, chinese});
}

void MenuTexts::SetLanguage(int language) {
    language_ = language;
    for (const Labelled& entry : labelled_) {
        if (entry.action)
            entry.action->setText(Pick(entry.english, entry.chinese));
    }
}
