// The studio's main window: the control as central widget with its real windows, the menus and
// the toolbar, a status bar fed by the control's events, and the template file being edited.
#pragma once

#include <QMainWindow>
#include <QVariantList>
#include <memory>
#include <optional>

#include "control/automation_caller.h"
#include "menu_texts.h"
#include "recent_files.h"

class CDivIvuv;
class QLabel;
class WidgetWindows;

class StudioWindow : public QMainWindow {
public:
    explicit StudioWindow(QWidget* parent = nullptr);
    ~StudioWindow() override;

    CDivIvuv& control() { return *control_; }
    const AutomationCaller& automation() const { return automation_; }
    const MenuTexts& texts() const { return texts_; }
    const QString& currentFile() const { return current_file_; }
    QString statusText() const;

    // Calls an automation method by name, its outputs written back into `args`; `edits` marks
    // the template changed. Nothing when the control has no such method.
    std::optional<QVariant> Run(const char* method, QVariantList& args, bool edits = false);
    std::optional<QVariant> Run(const char* method, QVariantList&& args = {}, bool edits = false) {
        return Run(method, args, edits);
    }

    // File commands; each that replaces the template asks first when it has unsaved changes.
    bool OpenFile(const QString& path);
    void Open();
    void NewTemplate();
    void CloseTemplate();
    bool Save();
    bool SaveAs();
    // Writes the template to `path`, which becomes the current file; false when it could not.
    bool SaveTo(const QString& path);
    void SaveImage();
    void SaveAll();
    // Asks for the file key of templates and pictures, gives it to the control and keeps it
    // for the next start; an empty key goes back to the default.
    void ChangeFileKey();

    // Sets the control's language and the menus' texts to it (0 Chinese, 1 English).
    void SetLanguage(int language);
    int language() const { return texts_.language(); }

    // Whether the template has changes the user has not saved.
    bool IsModified() const;
    // Sizes the control to the size of the template (or of a template of the size given), as
    // large as the largest view so far allows: the size the control lays the template out for.
    void FitViewToTemplate();
    void FitView(int templateWidth, int templateHeight);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks whether to save unsaved changes; false when the user cancels.
    bool ConfirmDiscard();
    void SetCurrentFile(const QString& path);
    // The file key kept from an earlier session, if any.
    void RestoreFileKey();
    void UpdateTitle();
    // The status bar says why when a placed photo is too small for sharp print.
    void WarnAboutResolution();
    void ShowMouseInfo(int x, int y, int left, int top, int right, int bottom);
    void ShowSelection(int id, int type);
    // Lays the template out for its new size and fits the control to it.
    void TakeTemplateSize(int width, int height);
    // The view size the control lays a template of this size out for.
    QSize ViewSizeFor(int templateWidth, int templateHeight) const;

    CDivIvuv* control_;
    std::unique_ptr<WidgetWindows> windows_;
    AutomationCaller automation_;
    MenuTexts texts_;
    std::unique_ptr<RecentFiles> recent_;
    QLabel* position_;
    QLabel* selection_;
    QString current_file_;
    // The undo history when the template was last opened or saved: editing takes snapshots,
    // so a history that moved on means changes (opening takes one, so GetModifyFlag alone
    // reports every opened template as changed).
    struct HistoryMark {
        std::size_t size = 0;
        int position = -1;
        const void* last = nullptr;
        bool operator==(const HistoryMark&) const = default;
    };
    HistoryMark CurrentHistory() const;
    HistoryMark clean_history_;
    // A command changed what the history does not hold (items added by method, the stacking
    // order, the template's size, groups).
    bool changed_by_command_ = false;
};
