// The studio's own texts in the control's two languages: every menu and action keeps its
// English and Chinese text and is relabelled when the language changes. In Chinese, Qt's own
// texts (the standard buttons of message boxes, the file dialogs) are Chinese too, from Qt's
// translations where they are installed.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QTranslator;

class MenuTexts {
public:
    // 0 Chinese, 1 English.
    int language() const { return language_; }
    QString Pick(const char* english, const char* chinese) const;

    // Labels `action` now and whenever the language changes.
    void Label(QAction* action, const char* english, const char* chinese);
    // The same for the tip that the action shows when pointed at.
    void Tip(QAction* action, const char* english, const char* chinese);
    void SetLanguage(int language);

    MenuTexts();
    ~MenuTexts();
    MenuTexts(const MenuTexts&) = delete;
    MenuTexts& operator=(const MenuTexts&) = delete;

private:
    struct Labelled {
        QPointer<QAction> action;
        const char* english;
        const char* chinese;
        bool tip;
    };
    void Apply(const Labelled& entry) const;

    int language_ = 0;
    std::vector<Labelled> labelled_;
    std::unique_ptr<QTranslator> qt_chinese_;  // installed while the language is Chinese
};
