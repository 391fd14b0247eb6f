// The photo batch window ("照片批处理设置"): the folders, the template's facts, the group size,
// the save format and name prefix, and the two ways of working. A fully automatic run composes
// one group per turn of the event loop, so the window repaints, shows its progress and can be
// cancelled between two results; meanwhile it takes the input of the whole application.
// The semi-automatic cycle (prepare, process, ..., end) pauses before each result so that the
// template can be changed first.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "model/project.h"
#include "output/batch_auto_run.h"
#include "ui/input_lock.h"
#include "ui/window_texts.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The entries of the name-prefix list at `now`: "new_", the date as "%d-%d-%d" and the time as
// "%d:%d:%d", without leading zeros.
QStringList BatchPrefixes(const QDateTime& now);

class BatchWindow : public QWidget {
public:
    BatchWindow(CProject& project, QWidget* parent);
    ~BatchWindow() override;

    void SetFolders(const QString& source, const QString& destination);
    // Shows the template's name, size and placeholder count, and sets the group size to 1.
    void RefreshTemplateInfo();
    void Retranslate() { texts_.Retranslate(); }

    // The settings as the fields now give them.
    BatchSettings Settings() const;
    // Whether a fully automatic run is under way.
    bool Running() const { return run_ != nullptr; }
    // The semi-automatic run between its steps.
    const SemiAutoRun& SemiAuto() const { return semi_auto_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* AddButton(int text_id, const char* name, void (BatchWindow::*action)());
    QWidget* FolderRow(QLineEdit* edit, const char* button_name);
    QWidget* TemplateRow();
    QWidget* GroupRow();
    void ChooseFullAuto();
    void ChooseSemiAuto();
    void StartFullAuto();
    void NextGroup();
    void Cancel();
    void Prepare();
    void Process();
    void End();
    // The enabled state of "准备", "处理", "结束" and the fully automatic button.
    void SetButtons(bool prepare, bool process, bool end, bool full_auto);
    void SetRunning(bool running);
    // A status goes to the status line and the progress bar; a line about a result is added
    // to the report with its group's number.
    void Show(const BatchReport& report);

    CProject& project_;
    WindowTexts texts_;
    QLineEdit* source_;
    QLineEdit* destination_;
    QLineEdit* template_;
    QLineEdit* width_;
    QLineEdit* height_;
    QLineEdit* placeholders_;
    QLineEdit* per_group_;
    QComboBox* format_;
    QComboBox* prefix_;
    QRadioButton* full_auto_mode_;
    QRadioButton* semi_auto_mode_;
    QPushButton* full_auto_;
    QPushButton* prepare_;
    QPushButton* process_;
    QPushButton* end_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QLabel* status_;
    QPlainTextEdit* report_;  // one line for each result renamed or not written
    QWidget* settings_;  // every field and button that a run locks
    QTimer step_timer_;
    std::unique_ptr<BatchAutoRun> run_;
    SemiAutoRun semi_auto_;
    std::unique_ptr<InputLock> input_lock_;
};
