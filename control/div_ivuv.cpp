// The control's life and its side of the owner seam.
#include "control/div_ivuv.h"

#include <QApplication>
#include <filesystem>
#include <system_error>

namespace {

// The folder of the running executable, read from the process's own link.
QString ExecutableFolder() {
    // The error_code overload reports failure instead of throwing, and failure falls back to ".".
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return QStringLiteral(".");
    return QString::fromStdString(exe.parent_path().string());
}

}  // namespace

// The project gets this control as its ProjectOwner; the static_cast picks that base.
CDivIvuv::CDivIvuv(QWidget* parent)
    : QWidget(parent),
      app_folder_(ExecutableFolder()),
      project_(std::make_unique<CProject>(static_cast<ProjectOwner&>(*this))) {
    // The paint covers every pixel from the off-screen buffer: no background erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse tracking delivers move events with no button held; StrongFocus lets the control take
    // keyboard focus by click or tab.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CDivIvuv::~CDivIvuv() {
    // The project empties itself while this owner still exists; the pack outlives it.
    project_.reset();
}

void CDivIvuv::SetWindows(ControlWindows* windows) {
    // Passing null installs no_windows_, so this setter never leaves windows_ null for the
    // forwarders below.
    windows_ = windows ? windows : &no_windows_;
}

ControlWindows& CDivIvuv::Windows() const {
    return *windows_;
}

void CDivIvuv::SetAppFolder(const QString& folder) {
    app_folder_ = folder;
    // Trailing slashes are removed, but a lone "/" is kept. For example, "/opt/app//" becomes
    // "/opt/app".
    while (app_folder_.size() > 1 && app_folder_.endsWith(QLatin1Char('/')))
        app_folder_.chop(1);
}

QString CDivIvuv::GetAppFolder() const {
    return app_folder_;
}

// Null unless exactly one item is selected; then it is the project's top selected item.
const CItem* CDivIvuv::SingleSelectedOnCurrentLayer() const {
    if (project_->SelectedCount() != 1)
        return nullptr;
    return project_->TopSelectedItem();
}

// ---- ProjectOwner -------------------------------------------------------------------------

RECT CDivIvuv::ClientRect() const {
    // The origin is always 0, 0; only the widget's current size varies.
    return RECT{0, 0, width(), height()};
}

std::string CDivIvuv::AppFolder() const {
    return app_folder_.toStdString();
}

// The erase flag is ignored; update() schedules a repaint, which Qt merges with others pending.
void CDivIvuv::Invalidate(bool /*erase*/) {
    update();
}

void CDivIvuv::FireSizeChanged(int width, int height) {
    emit SizeChanged(width, height);
}

void CDivIvuv::RefreshElementList() {
    windows_->RefreshElementList();
}

void CDivIvuv::ResetToolButtons() {
    windows_->ResetToolButtons();
}

void CDivIvuv::CloseToolWindows() {
    windows_->CloseToolWindows();
}

bool CDivIvuv::IsShapeDialogOpen() const {
    return windows_->IsShapeDialogOpen();
}

void CDivIvuv::LoadShapeDialog(CItem& item) {
    windows_->LoadShapeDialog(item);
}

void CDivIvuv::CloseShapeDialog() {
    windows_->DestroyShapeDialog();
}

void CDivIvuv::RefreshImageProcessWindow() {
    windows_->RefreshImageProcessWindow();
}

void CDivIvuv::RefreshBatchTemplateInfo() {
    windows_->RefreshBatchTemplateInfo();
}

void CDivIvuv::SetCrossCursor() {
    setCursor(Qt::CrossCursor);
}

void CDivIvuv::MessageBox(const std::string& text) {
    windows_->MessageBox(text);
}

void CDivIvuv::Beep() {
    // The owner seam's beep maps directly to the application beep.
    QApplication::beep();
}

std::optional<GroupValues> CDivIvuv::AskGroup(const GroupValues& initial) {
    return windows_->AskGroup(initial);
}

std::optional<int> CDivIvuv::AskAngle() {
    return windows_->AskAngle();
}

std::optional<std::string> CDivIvuv::AskOpenFile(const std::string& filter) {
    return windows_->AskOpenFile(filter);
}

bool CDivIvuv::EditItemProperties(CItem& item) {
    return windows_->EditItemProperties(item);
}

bool CDivIvuv::EditBorder(CLayer& layer) {
    return windows_->EditBorder(layer);
}
