// The studio's own texts in the control's two languages: every menu and action keeps its
// English and Chinese text and is relabelled when the language changes.
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QAction;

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
};
