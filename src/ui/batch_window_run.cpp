// What the batch window does: the template's facts, the settings, the fully automatic run and
// the semi-automatic cycle.
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "output/batch_status.h"
#include "ui/batch_window.h"

void BatchWindow::SetFolders(const QString& source, const QString& destination) {
    source_->setText(source);
    destination_->setText(destination);
}

// The size shows the automatic text only when there is exactly one placeholder and fit_photo is
// set. Otherwise it shows the project's width and height. The group size is reset to 1 on every
// call.
void BatchWindow::RefreshTemplateInfo() {
    template_->setText(QString::fromStdString(project_.project_file));
    const std::int32_t placeholders = project_.PhotoCount();
    const bool automatic = placeholders == 1 && project_.fit_photo;
    const QString automatic_text = Text(*project_.strings, IDS_AUTO);
    width_->setText(automatic ? automatic_text : QString::number(project_.width));
    height_->setText(automatic ? automatic_text : QString::number(project_.height));
    placeholders_->setText(QString::number(placeholders));
    per_group_->setText(QStringLiteral("1"));
}

// Reads the fields again on every call, so each step uses what is on screen now. An empty format
// combo returns -1, which is clamped to 0. Nothing is checked here: ValidateBatch and the
// project's step functions do that.
BatchSettings BatchWindow::Settings() const {
    BatchSettings settings;
    settings.source = source_->text().toStdString();
    settings.destination = destination_->text().toStdString();
    settings.per_group = ParseDecimal(per_group_->text());
    settings.format = std::max(format_->currentIndex(), 0);
    settings.prefix = prefix_->currentText().toStdString();
    return settings;
}

void BatchWindow::SetButtons(bool prepare, bool process, bool end, bool full_auto) {
    prepare_->setEnabled(prepare);
    process_->setEnabled(process);
    end_->setEnabled(end);
    full_auto_->setEnabled(full_auto);
}

void BatchWindow::ChooseFullAuto() {
    SetButtons(false, false, false, true);
}

// Clears the previous report and starts the semi-automatic list from the current settings. After
// that only prepare is enabled.
void BatchWindow::ChooseSemiAuto() {
    report_->clear();
    project_.StartSemiAutoBatch(semi_auto_, Settings());
    SetButtons(true, false, false, false);
}

// The group label is prefixed only when group > 0. A status without a total leaves the progress
// bar as it is.
void BatchWindow::Show(const BatchReport& report) {
    if (report.kind != BatchReport::Kind::kStatus) {
        const std::string group =
            report.group > 0
                ? FormatCounts(project_.LoadResString(IDS_BATCH_GROUP), {report.group}) + " "
                : std::string();
        report_->appendPlainText(QString::fromStdString(group + report.text));
        return;
    }
    status_->setText(QString::fromStdString(report.text));
    if (report.total > 0) {
        progress_->setRange(0, report.total);
        progress_->setValue(report.done);
    }
}

// The progress bar is reset before Start, so a failed start leaves it empty. run_ is only set on
// success, so Running() stays false after a failure.
void BatchWindow::StartFullAuto() {
    auto run = std::make_unique<BatchAutoRun>(project_, Settings(),
                                              [this](const BatchReport& r) { Show(r); });
    progress_->setRange(0, 1);
    progress_->setValue(0);
    report_->clear();
    if (!run->Start())
        return;
    run_ = std::move(run);
    SetRunning(true);
    step_timer_.start();
}

// Step returns true while groups remain. On the last group, or with no run, the timer stops and
// Finish is called before run_ is reset, so the final status still reaches Show.
void BatchWindow::NextGroup() {
    if (run_ && run_->Step())
        return;
    step_timer_.stop();
    if (run_)
        run_->Finish();
    run_.reset();
    SetRunning(false);
}

// The timer stops before the run is dropped, so NextGroup cannot fire again for a cancelled run.
void BatchWindow::Cancel() {
    if (!run_)
        return;
    step_timer_.stop();
    run_->Cancel();
    run_.reset();
    SetRunning(false);
}

// While the InputLock is held, the rest of the application takes no input. The tests show a Delete
// key press on the template having no effect. Resetting the lock releases it.
void BatchWindow::SetRunning(bool running) {
    settings_->setEnabled(!running);
    cancel_->setEnabled(running);
    if (running)
        input_lock_ = std::make_unique<InputLock>(this);
    else
        input_lock_.reset();
}

void BatchWindow::Prepare() {
    if (!project_.PrepareBatchStep(semi_auto_, Settings(),
                                   [this](const BatchReport& r) { Show(r); }))
        return;
    SetButtons(false, true, true, false);
}

// Both the step result and the buttons stay unchanged when the settings fail validation.
void BatchWindow::Process() {
    const BatchSettings settings = Settings();
    if (!project_.ValidateBatch(settings))
        return;
    // With the list used up the step only says so; otherwise its group is used up, even when
    // the result could not be written.
    const bool had_photos = !semi_auto_.photos.empty();
    project_.ProcessBatchStep(semi_auto_, settings, [this](const BatchReport& r) { Show(r); });
    if (had_photos)
        SetButtons(true, false, true, false);
}

// After a successful end, only prepare is enabled again.
void BatchWindow::End() {
    if (!project_.EndBatch(semi_auto_, Settings(), [this](const BatchReport& r) { Show(r); }))
        return;
    SetButtons(true, false, false, false);
}

// Cancels any fully automatic run and empties the semi-automatic list before the window closes.
void BatchWindow::closeEvent(QCloseEvent* event) {
    Cancel();
    semi_auto_.photos.clear();
    QWidget::closeEvent(event);
}
