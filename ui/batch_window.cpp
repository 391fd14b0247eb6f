/*
 * Builds the batch window: folder, template and output settings on top, a progress bar with Cancel
 * and a status line below. In full automatic mode StartFullAuto creates a BatchAutoRun and a
 * zero-interval timer drives it one group per tick through NextGroup, while an InputLock keeps
 * input to this window. In semi-automatic mode the user steps through Prepare, Process and End,
 * each handed to the project, and SetButtons enables only the step allowed next. Every step reads
 * the form afresh through Settings and reports back through Show. Closing cancels any run and
 * clears the project's photo list.
 */
#include "ui/batch_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWindow>

#include "output/batch_formats.h"
#include "ui/dialog_parts.h"

namespace {

// Only these event types count as user input; paint, timer, resize and all other events pass the
// lock untouched.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
    }
}

// Lets user input reach only the widgets of one window while it lives: during a fully
// automatic run the template and the other windows must not change under it.
class InputLock : public QObject {
public:
    // A filter on the application object sees events for every object before they are delivered,
    // and the destructor removes it, so the lock lasts exactly as long as this object.
    explicit InputLock(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~InputLock() override { qApp->removeEventFilter(this); }

    // Returning true swallows the event. A click on a widget of the main window has a window()
    // other than window_, so it is eaten; the same click in this window passes. A receiver that is
    // neither a QWindow nor a widget leaves `widget` null, so its input is swallowed too.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!IsUserInput(event->type()) || qobject_cast<QWindow*>(receiver))
            return false;  // the platform window hands its input on to its widgets
        const auto* widget = qobject_cast<QWidget*>(receiver);
        return !(widget && widget->window() == window_);
    }

private:
    QWidget* window_;
};

QLineEdit* ReadOnlyEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

// Date and time parts are not zero-padded, so month 3 shows as 3 and not 03, and 9:07:03 shows as
// 9:7:3.
QStringList BatchPrefixes(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    return {QStringLiteral("new_"),
            QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day()),
            QStringLiteral("%1:%2:%3").arg(time.hour()).arg(time.minute()).arg(time.second())};
}

BatchWindow::BatchWindow(CProject& project, QWidget* parent)
    : QWidget(parent, Qt::Window),
      project_(project),
      texts_(project),
      source_(new QLineEdit(this)),
      destination_(new QLineEdit(this)),
      template_(ReadOnlyEdit("template", this)),
      width_(ReadOnlyEdit("width", this)),
      height_(ReadOnlyEdit("height", this)),
      placeholders_(ReadOnlyEdit("placeholders", this)),
      per_group_(NumberEdit(1, this)),
      format_(new QComboBox(this)),
      prefix_(new QComboBox(this)),
      full_auto_mode_(new QRadioButton(this)),
      semi_auto_mode_(new QRadioButton(this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)),
      settings_(new QWidget(this)) {
    texts_.AddTitle(this, IDS_UI_BATCH_CAPTION);
    // Closing destroys the window; ToolWindows holds it through a QPointer and a close watcher, so
    // it makes a new one on the next request.
    setAttribute(Qt::WA_DeleteOnClose);
    source_->setObjectName("source");
    destination_->setObjectName("destination");
    per_group_->setObjectName("per_group");
    format_->setObjectName("format");
    prefix_->setObjectName("prefix");
    full_auto_mode_->setObjectName("full_auto_mode");
    semi_auto_mode_->setObjectName("semi_auto_mode");
    progress_->setObjectName("progress");
    status_->setObjectName("status");
    // The formats are added in kBatchFormats order, so the index Settings stores is a position in
    // kBatchFormats. These names do not go through texts_ and stay the same when the language
    // changes.
    for (const BatchFormat& format : kBatchFormats)
        format_->addItem(QString::fromLatin1(format.text));
    // Editable, so any typed prefix can be used besides the three offered; Settings reads
    // currentText, not the index.
    prefix_->setEditable(true);
    prefix_->addItems(BatchPrefixes(QDateTime::currentDateTime()));

    // Everything in this grid, including the mode choice and the step buttons, sits inside
    // settings_, which SetRunning disables during a run.
    auto* form = new QGridLayout(settings_);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(texts_.Add(new QLabel(this), IDS_UI_BATCH_SOURCE), 0, 0);
    form->addWidget(FolderRow(source_, "browse_source"), 0, 1);
    form->addWidget(texts_.Add(new QLabel(this), IDS_UI_BATCH_DEST), 1, 0);
    form->addWidget(FolderRow(destination_, "browse_destination"), 1, 1);
    form->addWidget(texts_.Add(new QLabel(this), IDS_UI_BATCH_TEMPLATE), 2, 0);
    form->addWidget(template_, 2, 1);
    form->addWidget(TemplateRow(), 3, 0, 1, 2);
    form->addWidget(GroupRow(), 4, 0, 1, 2);
    form->addWidget(texts_.Add(new QLabel(this), IDS_UI_BATCH_FORMAT), 5, 0);
    form->addWidget(format_, 5, 1);
    form->addWidget(texts_.Add(new QLabel(this), IDS_UI_BATCH_PREFIX), 6, 0);
    form->addWidget(prefix_, 6, 1);

    // The group makes the two radio buttons exclusive. clicked is emitted for user clicks but not
    // for setChecked, so checking full auto here calls neither slot.
    auto* modes = new QButtonGroup(this);
    modes->addButton(texts_.Add(full_auto_mode_, IDS_UI_BATCH_FULL_AUTO));
    modes->addButton(texts_.Add(semi_auto_mode_, IDS_UI_BATCH_SEMI_AUTO));
    full_auto_mode_->setChecked(true);
    connect(full_auto_mode_, &QRadioButton::clicked, this, &BatchWindow::ChooseFullAuto);
    connect(semi_auto_mode_, &QRadioButton::clicked, this, &BatchWindow::ChooseSemiAuto);
    form->addLayout(WidgetRow({full_auto_mode_, semi_auto_mode_}), 7, 0, 1, 2);
    auto* note = texts_.Add(new QLabel(this), IDS_UI_BATCH_NOTE);
    note->setWordWrap(true);
    form->addWidget(note, 8, 0, 1, 2);

    full_auto_ = AddButton(IDS_UI_BATCH_FULL_AUTO, "full_auto", &BatchWindow::StartFullAuto);
    prepare_ = AddButton(IDS_UI_BATCH_PREPARE, "prepare", &BatchWindow::Prepare);
    process_ = AddButton(IDS_UI_BATCH_PROCESS, "process", &BatchWindow::Process);
    end_ = AddButton(IDS_UI_BATCH_END, "end", &BatchWindow::End);
    form->addLayout(WidgetRow({full_auto_, prepare_, process_, end_}), 9, 0, 1, 2);
    // Cancel is placed in the run row below, outside settings_, so it stays usable while the
    // settings are disabled.
    cancel_ = AddButton(IDS_UI_CANCEL, "cancel", &BatchWindow::Cancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(settings_);
    auto* run_row = new QHBoxLayout;
    run_row->addWidget(progress_, 1);
    run_row->addWidget(cancel_);
    column->addLayout(run_row);
    column->addWidget(status_);

    // With interval 0 the timer fires whenever the event loop is idle, so each group runs in its
    // own tick. Between groups the window repaints and Cancel can be clicked.
    step_timer_.setInterval(0);
    connect(&step_timer_, &QTimer::timeout, this, &BatchWindow::NextGroup);
    // Matches the checked full-auto button: only Full auto is enabled at first.
    SetButtons(false, false, false, true);
    SetRunning(false);
}

BatchWindow::~BatchWindow() = default;

QWidget* BatchWindow::FolderRow(QLineEdit* edit, const char* button_name) {
    auto* browse = texts_.Add(new QPushButton(this), IDS_UI_BROWSE);
    browse->setObjectName(button_name);
    // The browser starts in the folder already typed in the edit.
    connect(browse, &QPushButton::clicked, this, [this, edit] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, Text(*project_.strings, IDS_CHOOSE_FOLDER), edit->text());
        // A cancelled browser keeps the folder that was there.
        if (!folder.isEmpty())
            edit->setText(folder);
    });
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    return row;
}

QWidget* BatchWindow::TemplateRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(texts_.Add(new QLabel(this), IDS_UI_WIDTH));
    layout->addWidget(width_);
    layout->addWidget(texts_.Add(new QLabel(this), IDS_UI_HEIGHT));
    layout->addWidget(height_);
    layout->addWidget(texts_.Add(new QLabel(this), IDS_UI_BATCH_PLACEHOLDERS));
    layout->addWidget(placeholders_);
    return row;
}

QWidget* BatchWindow::GroupRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(texts_.Add(new QLabel(this), IDS_UI_BATCH_EVERY));
    per_group_->setMaximumWidth(60);
    layout->addWidget(per_group_);
    layout->addWidget(texts_.Add(new QLabel(this), IDS_UI_BATCH_PER_GROUP), 1);
    return row;
}

QPushButton* BatchWindow::AddButton(int text_id, const char* name, void (BatchWindow::*action)()) {
    auto* button = texts_.Add(new QPushButton(this), text_id);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

void BatchWindow::SetFolders(const QString& source, const QString& destination) {
    source_->setText(source);
    destination_->setText(destination);
}

// With exactly one placeholder and fit_photo set, width and height both show the auto text. With
// two placeholders, or with fit_photo off, they show the template's own numbers. Each refresh also
// resets the group size to 1, discarding any typed value.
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

// Read afresh on every call. per_group goes through ParseDecimal, so "12abc" gives 12 and empty
// text gives 0. The format index is clamped to 0 for a combo with no current item (-1).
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

// The project starts the semi-automatic batch with the form as it is at this click; then only
// Prepare is enabled.
void BatchWindow::ChooseSemiAuto() {
    project_.StartSemiAutoBatch(Settings());
    SetButtons(true, false, false, false);
}

// The bar's range changes only when a report gives a total. A report with total 10 and done 3
// shows 3 of 10; a report with total 0 leaves the bar as it was.
void BatchWindow::Show(const BatchReport& report) {
    if (report.kind != BatchReport::Kind::kStatus)
        return;  // a result that could not be written is not reported in the window
    status_->setText(QString::fromStdString(report.text));
    if (report.total > 0) {
        progress_->setRange(0, report.total);
        progress_->setValue(report.done);
    }
}

// The bar is emptied before Start. If Start fails, the run is destroyed when it goes out of scope
// and the window stays idle. Only a started run is kept, the window is locked and the timer
// begins.
void BatchWindow::StartFullAuto() {
    auto run = std::make_unique<BatchAutoRun>(project_, Settings(),
                                              [this](const BatchReport& r) { Show(r); });
    progress_->setRange(0, 1);
    progress_->setValue(0);
    if (!run->Start())
        return;
    run_ = std::move(run);
    SetRunning(true);
    step_timer_.start();
}

// Step returns true while groups remain. On false, or with no run at all, the timer stops, the run
// finishes and is released, and input is unlocked.
void BatchWindow::NextGroup() {
    if (run_ && run_->Step())
        return;
    step_timer_.stop();
    if (run_)
        run_->Finish();
    run_.reset();
    SetRunning(false);
}

// Does nothing when no run exists, so closeEvent can call it unconditionally. The timer is stopped
// first so no further NextGroup tick reaches the cancelled run.
void BatchWindow::Cancel() {
    if (!run_)
        return;
    step_timer_.stop();
    run_->Cancel();
    run_.reset();
    SetRunning(false);
}

// While running, the lock lets input reach only this window, where the disabled settings leave
// just Cancel. Resetting the lock removes the application-wide filter.
void BatchWindow::SetRunning(bool running) {
    settings_->setEnabled(!running);
    cancel_->setEnabled(running);
    if (running)
        input_lock_ = std::make_unique<InputLock>(this);
    else
        input_lock_.reset();
}

// Once Prepare succeeds, only Process and End are enabled.
void BatchWindow::Prepare() {
    if (!project_.PrepareBatchStep(Settings(), [this](const BatchReport& r) { Show(r); }))
        return;
    SetButtons(false, true, true, false);
}

// If validation fails, neither the project nor the buttons change. had_photos is taken before the
// step because the step uses up a group. With photos left, Prepare and End become enabled for the
// next group; with an empty list the buttons stay as they were.
void BatchWindow::Process() {
    const BatchSettings settings = Settings();
    if (!project_.ValidateBatch(settings))
        return;
    // With the list used up the step only says so; otherwise its group is used up, even when
    // the result could not be written.
    const bool had_photos = !project_.photo_list.empty();
    project_.ProcessBatchStep(settings, [this](const BatchReport& r) { Show(r); });
    if (had_photos)
        SetButtons(true, false, true, false);
}

void BatchWindow::End() {
    if (!project_.EndBatch(Settings(), [this](const BatchReport& r) { Show(r); }))
        return;
    // Once the batch has ended, only Prepare is enabled, ready for a new batch.
    SetButtons(true, false, false, false);
}

// Stops any automatic run and its input lock, and drops the photos a semi-automatic batch still
// held, before the window closes and deletes itself.
void BatchWindow::closeEvent(QCloseEvent* event) {
    Cancel();
    project_.photo_list.clear();
    QWidget::closeEvent(event);
}
