/*
 * Keeps each labelled action together with its two texts and reapplies the right text on every
 * SetLanguage, which also adds or removes Qt's Chinese translator.
 */
#include "menu_texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

MenuTexts::MenuTexts() = default;
// The translator is taken out of the application before the unique_ptr deletes it.
MenuTexts::~MenuTexts() {
    if (qt_chinese_)
        QCoreApplication::removeTranslator(qt_chinese_.get());
}

QString MenuTexts::Pick(const char* english, const char* chinese) const {
    return QString::fromUtf8(language_ == 1 ? english : chinese);
}

// Only the pointers to the two texts are stored, so the texts must stay valid as long as the
// action can still be relabelled.
void MenuTexts::Label(QAction* action, const char* english, const char* chinese) {
    labelled_.push_back({action, english, chinese, false});
    Apply(labelled_.back());
}

void MenuTexts::Tip(QAction* action, const char* english, const char* chinese) {
    labelled_.push_back({action, english, chinese, true});
    Apply(labelled_.back());
}

void MenuTexts::SetLanguage(int language) {
    language_ = language;
    if (language == 1 && qt_chinese_) {
        QCoreApplication::removeTranslator(qt_chinese_.get());
        qt_chinese_.reset();
    } else if (language != 1 && !qt_chinese_) {
        auto translator = std::make_unique<QTranslator>();
        // If loading or installing fails, the translator is dropped and qt_chinese_ stays null, so
        // the next switch to Chinese tries again.
        if (translator->load(QStringLiteral("qtbase_zh_CN"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator.get()))
            qt_chinese_ = std::move(translator);
    }
    for (const Labelled& entry : labelled_)
        Apply(entry);
}

void MenuTexts::Apply(const Labelled& entry) const {
    // Actions deleted since they were labelled are skipped, because the QPointer then reads null.
    if (!entry.action)
        return;
    const QString text = Pick(entry.english, entry.chinese);
    if (entry.tip) {
        entry.action->setToolTip(text);
        entry.action->setStatusTip(text);
    } else {
        entry.action->setText(text);
    }
}
