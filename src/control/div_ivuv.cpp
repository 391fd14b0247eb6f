// The control's life and its side of the owner seam.
#include "control/div_ivuv.h"

#include <QApplication>

#include "control/default_windows.h"
#include "control/div_ivuv_private.h"
#include "files/app_folder.h"

namespace {

// The factory each CDivIvuv calls in its constructor. It stays null until SetDefaultWindows
// installs one, and changing it leaves controls already built as they are.
WindowsFactory default_windows = nullptr;

}  // namespace

void SetDefaultWindows(WindowsFactory factory) {
    default_windows = factory;
}

WindowsFactory DefaultWindows() {
    return default_windows;
}

// The project gets this object as its ProjectOwner, so its calls back reach the control through
// the methods below.
CDivIvuvPrivate::CDivIvuvPrivate(CDivIvuv& owner_control)
    : control(owner_control),
      app_folder(QString::fromStdString(DefaultAppFolder())),
      project(std::make_unique<CProject>(static_cast<ProjectOwner&>(*this))) {}

CDivIvuvPrivate::~CDivIvuvPrivate() = default;

CDivIvuv::CDivIvuv(QWidget* parent)
    : QWidget(parent),
      d_(std::make_unique<CDivIvuvPrivate>(*this)),
      project_(d_->project.get()),
      windows_(&d_->no_windows) {
    // The paint covers every pixel from the off-screen buffer: no background erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse move events arrive even when no button is held.
    setMouseTracking(true);
    // The control takes focus by tab and by click, so key events can reach it.
    setFocusPolicy(Qt::StrongFocus);
    // windows_ already points at the empty no_windows here; factory-made windows switch it by
    // installing themselves with SetWindows, and the control keeps them in own_windows.
    if (const WindowsFactory make_windows = DefaultWindows())
        d_->own_windows = make_windows(*this);
}

CDivIvuv::~CDivIvuv() {
    // The windows reach the control while they close, and the project empties itself while
    // its owner and the windows still exist.
    d_->own_windows.reset();
    d_->project.reset();
}

CProject& CDivIvuv::Project() {
    return *project_;
}

const CProject& CDivIvuv::Project() const {
    return *project_;
}

void CDivIvuv::SetWindows(ProjectWindows* windows) {
    // A null pointer falls back to no_windows, so windows_ is never null and callers need no
    // check.
    windows_ = windows ? windows : &d_->no_windows;
}

ProjectWindows& CDivIvuv::Windows() const {
    return *windows_;
}

void CDivIvuv::RefreshElementList() {
    windows_->RefreshElementList();
}

int CDivIvuv::Language() const {
    return d_->language;
}

int CDivIvuv::LargestViewSideSoFar() const {
    return d_->largest_view_side;
}

void CDivIvuv::SetAppFolder(const QString& folder) {
    d_->app_folder = folder;
    // Trailing slashes are stripped but a lone "/" is kept: "a/b//" becomes "a/b", while "/" stays
    // "/".
    while (d_->app_folder.size() > 1 && d_->app_folder.endsWith(QLatin1Char('/')))
        d_->app_folder.chop(1);
}

QString CDivIvuv::GetAppFolder() const {
    return d_->app_folder;
}

const CItem* CDivIvuvPrivate::SingleSelectedOnCurrentLayer() const {
    // The result is null unless exactly one item is selected; then it is the top selected item.
    if (project->SelectedCount() != 1)
        return nullptr;
    return project->TopSelectedItem();
}

// ---- ProjectOwner -------------------------------------------------------------------------

RECT CDivIvuvPrivate::ClientRect() const {
    return RECT{0, 0, control.width(), control.height()};
}

std::string CDivIvuvPrivate::AppFolder() const {
    return app_folder.toStdString();
}

// The erase flag is ignored: update schedules a single repaint, and the paint covers every pixel
// anyway.
void CDivIvuvPrivate::Invalidate(bool /*erase*/) {
    control.update();
}

void CDivIvuvPrivate::FireSizeChanged(int width, int height) {
    emit control.SizeChanged(width, height);
}

void CDivIvuvPrivate::SetCrossCursor() {
    control.setCursor(Qt::CrossCursor);
}

void CDivIvuvPrivate::Beep() {
    QApplication::beep();
}

ProjectWindows& CDivIvuvPrivate::Windows() {
    return *control.windows_;
}
