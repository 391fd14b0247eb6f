/*
 * Builds the batch window's widgets and wires them to the slots in batch_window_run.cpp. Every
 * folder, template fact, option and step button sits in a grid inside settings_, so one call can
 * disable all of them during a run. The progress bar, the cancel button, the status line and the
 * report sit outside settings_ and stay live. Object names let the tests find each field. A
 * zero-interval timer drives NextGroup once per turn of the event loop.
 */
#include "ui/batch_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "output/batch_formats.h"
#include "ui/dialog_parts.h"

namespace {

// The template facts are display-only. RefreshTemplateInfo fills them in.
QLineEdit* ReadOnlyEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

// QString::arg with an int pads nothing, so 2024-03-05 07:08:09 gives "2024-3-5" and "7:8:9".
QStringList BatchPrefixes(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    return {QStringLiteral("new_"),
            QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day()),
            QStringLiteral("%1:%2:%3").arg(time.hour()).arg(time.minute()).arg(time.second())};
}

// The members are initialised in their declaration order. Every widget is parented to this window,
// so Qt deletes them together with it.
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
      report_(new QPlainTextEdit(this)),
      settings_(new QWidget(this)) {
    texts_.AddTitle(this, IDS_UI_BATCH_CAPTION);
    // Closing the window destroys it. closeEvent first cancels any run, and the tests expect
    // batch_window() to become null once the event loop runs.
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
    report_->setObjectName("report");
    report_->setReadOnly(true);
    // Keeps at most 10000 lines in the report and drops the oldest ones beyond that.
    report_->setMaximumBlockCount(10000);
    // A combo index equals the position in kBatchFormats, and Settings passes that index on as the
    // format.
    for (const BatchFormat& format : kBatchFormats)
        format_->addItem(QString::fromLatin1(format.text));
    prefix_->setEditable(true);
    // The prefix is editable, so any text may be typed. The date and time entries are computed
    // once, when the window is built.
    prefix_->addItems(BatchPrefixes(QDateTime::currentDateTime()));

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

    // The button group makes the two mode buttons exclusive. Only clicked is connected, and
    // setChecked does not emit it, so building the window calls neither ChooseFullAuto nor
    // ChooseSemiAuto.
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

    // These four buttons go into the form, which means inside settings_, so SetRunning disables
    // them while a run is under way.
    full_auto_ = AddButton(IDS_UI_BATCH_FULL_AUTO, "full_auto", &BatchWindow::StartFullAuto);
    prepare_ = AddButton(IDS_UI_BATCH_PREPARE, "prepare", &BatchWindow::Prepare);
    process_ = AddButton(IDS_UI_BATCH_PROCESS, "process", &BatchWindow::Process);
    end_ = AddButton(IDS_UI_BATCH_END, "end", &BatchWindow::End);
    form->addLayout(WidgetRow({full_auto_, prepare_, process_, end_}), 9, 0, 1, 2);
    // Cancel is placed in the run row rather than in settings_, so it stays enabled while
    // everything else is locked.
    cancel_ = AddButton(IDS_UI_CANCEL, "cancel", &BatchWindow::Cancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(settings_);
    auto* run_row = new QHBoxLayout;
    run_row->addWidget(progress_, 1);
    run_row->addWidget(cancel_);
    column->addLayout(run_row);
    column->addWidget(status_);
    column->addWidget(report_);

    // With an interval of 0 the timer fires whenever the event loop is idle. Repaints and clicks,
    // such as Cancel, are therefore handled between two groups.
    step_timer_.setInterval(0);
    connect(&step_timer_, &QTimer::timeout, this, &BatchWindow::NextGroup);
    // The starting state matches full-auto mode being checked: only the fully automatic button is
    // enabled, and Cancel is off.
    SetButtons(false, false, false, true);
    SetRunning(false);
}

BatchWindow::~BatchWindow() = default;

QWidget* BatchWindow::FolderRow(QLineEdit* edit, const char* button_name) {
    auto* browse = texts_.Add(new QPushButton(this), IDS_UI_BROWSE);
    browse->setObjectName(button_name);
    // The browser opens at the folder already in the edit.
    connect(browse, &QPushButton::clicked, this, [this, edit] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, Text(*project_.strings, IDS_CHOOSE_FOLDER), edit->text());
        // A cancelled browser keeps the folder that was there.
        if (!folder.isEmpty())
            edit->setText(folder);
    });
    // Zero margins keep the edit and its browse button lined up with the other grid cells.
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

// Connects the button to the given member slot. The caller places the button in a layout.
QPushButton* BatchWindow::AddButton(int text_id, const char* name, void (BatchWindow::*action)()) {
    auto* button = texts_.Add(new QPushButton(this), text_id);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}
