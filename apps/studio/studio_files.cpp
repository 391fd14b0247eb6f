// The studio's file commands: the template being edited, its unsaved changes and exports.
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>

#include "argument_dialogs.h"
#include "control/div_ivuv.h"
#include "studio_window.h"
#include "template_header.h"

namespace {

const char kProjectFilter[] = "Dez templates (*.crd *.CRD);;All files (*)";
const char kFileKeyKey[] = "fileKey";

}  // namespace

// Returns true when the caller may drop the template: nothing is modified, Save succeeded, or the
// user chose Discard. Cancel, or a save that fails or is cancelled, returns false.
bool StudioWindow::ConfirmDiscard() {
    if (!IsModified())
        return true;
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        texts_.Pick("The template has unsaved changes. Save them?", "模板已修改，是否保存？"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return Save();
    return answer == QMessageBox::Discard;
}

// Records the history at this moment as the clean point and clears changed_by_command_. An empty
// path, used for a new or closed template, is kept out of the recent files.
void StudioWindow::SetCurrentFile(const QString& path) {
    current_file_ = path;
    clean_history_ = CurrentHistory();
    changed_by_command_ = false;
    if (!path.isEmpty())
        recent_->Add(path);
    UpdateTitle();
}

bool StudioWindow::OpenFile(const QString& path) {
    if (!ConfirmDiscard())
        return false;
    // The template is laid out for its own mode and size; a file that cannot be opened
    // (the control names it and the reason) leaves the template, its mode and its view.
    const int mode = control_->Project().mode;
    // The header is read before opening so the mode and view match the file while the control lays
    // it out; an unreadable header skips this step.
    if (const std::optional<ProjectHeader> header = ReadTemplateHeader(path)) {
        Run("SetMode", {header->mode});
        FitView(header->width, header->height);
    }
    // A call that gives no result counts as a failure, as does false.
    if (!Run("OpenProject", {PrefixedPath(path), QString()}).value_or(false).toBool()) {
        Run("SetMode", {mode});
        FitViewToTemplate();
        return false;
    }
    // The absolute path keeps the recent list and later saves pointing at the same file.
    SetCurrentFile(QFileInfo(path).absoluteFilePath());
    return true;
}

void StudioWindow::Open() {
    // The open dialog starts in the current file's folder, or in the application folder when no
    // file is set yet.
    const QString start =
        current_file_.isEmpty() ? control_->GetAppFolder() : QFileInfo(current_file_).path();
    const QString path = QFileDialog::getOpenFileName(
        this, texts_.Pick("Open Template", "打开模板"), start, QString::fromLatin1(kProjectFilter));
    if (!path.isEmpty())
        OpenFile(path);
}

void StudioWindow::NewTemplate() {
    if (!ConfirmDiscard())
        return;
    Run("CloseProject");
    Run("SetMode", {0});  // a new template is designed
    Run("CreateNewProject", {QString()});
    SetCurrentFile(QString());
}

void StudioWindow::CloseTemplate() {
    if (!ConfirmDiscard())
        return;
    Run("CloseProject");
    SetCurrentFile(QString());
}

bool StudioWindow::Save() {
    // A template that has never been saved has no path, so it goes through the Save As dialog.
    return current_file_.isEmpty() ? SaveAs() : SaveTo(current_file_);
}

bool StudioWindow::SaveAs() {
    QString path = QFileDialog::getSaveFileName(this, texts_.Pick("Save Template As", "模板另存为"),
                                                current_file_, QString::fromLatin1(kProjectFilter));
    if (path.isEmpty())
        return false;
    // The extension is added only when the name has none. For example, "card" becomes "card.crd",
    // while "card.CRD" is kept as is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".crd");
    return SaveTo(path);
}

bool StudioWindow::SaveTo(const QString& path) {
    if (!Run("SaveIniFile", {path, QString()}).value_or(false).toBool()) {
        QMessageBox::warning(this, windowTitle(),
                             texts_.Pick("Could not write ", "无法写入 ") + path);
        return false;
    }
    // Only a successful write changes the current file and the clean point; a failed one leaves
    // both.
    SetCurrentFile(QFileInfo(path).absoluteFilePath());
    return true;
}

void StudioWindow::SaveImage() {
    const std::optional<ImageExport> image = AskImageExport(*this, texts_);
    if (!image)
        return;
    // The same `side` value fills two of the arguments.
    if (!Run("SaveImageFile", {image->path, image->format, image->side, image->side, QString()})
             .value_or(false)
             .toBool()) {
        QMessageBox::warning(this, windowTitle(),
                             texts_.Pick("Could not write ", "无法写入 ") + image->path);
    }
}

void StudioWindow::SaveAll() {
    const QString path = QFileDialog::getSaveFileName(
        this, texts_.Pick("Save Template with Its Pictures", "全部保存"), current_file_,
        QString::fromLatin1(kProjectFilter));
    if (path.isEmpty())
        return;
    // Unlike SaveTo, this neither changes the current file nor marks the template clean.
    if (!Run("SaveAll", {path}).value_or(false).toBool()) {
        QMessageBox::warning(this, windowTitle(),
                             texts_.Pick("Could not write ", "无法写入 ") + path);
    }
}

void StudioWindow::ChangeFileKey() {
    bool ok = false;
    const QString key = QInputDialog::getText(
        this, texts_.Pick("File Key", "文件密钥"),
        texts_.Pick("Key of templates and pictures (empty: the default):",
                    "模板和图片文件的密钥（留空：默认密钥）："),
        QLineEdit::Normal, QSettings().value(kFileKeyKey).toString(), &ok);
    // Cancelling the dialog leaves the control's key and the stored key unchanged.
    if (!ok)
        return;
    // The control names a key it cannot use; the one kept stays.
    if (Run("SetFileKey", {key}).value_or(false).toBool())
        QSettings().setValue(kFileKeyKey, key);
}

void StudioWindow::RestoreFileKey() {
    // An empty stored key means the default key, so nothing is sent to the control.
    const QString key = QSettings().value(kFileKeyKey).toString();
    if (!key.isEmpty())
        Run("SetFileKey", {key});
}
