// The automation interface: thin forwarders to the project's operations. Each converts its
// arguments, runs one operation and repaints as the operation asks for.
#include "control/div_ivuv_private.h"

#include <optional>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/file_key.h"
#include "files/picture_loading.h"
#include "files/picture_paths.h"

namespace {

// Hosts put three characters before the path arguments of OpenProject, SetImageFile,
// SetMaskFile, SetBorderFile and SetFrameFile; the path is what follows them. An argument with
// nothing after the prefix names no file and is ignored.
std::optional<std::string> PrefixedPath(const QString& argument) {
    constexpr qsizetype kPrefixLength = 3;
    if (argument.size() <= kPrefixLength)
        return std::nullopt;
    return argument.mid(kPrefixLength).toStdString();
}

// Why the picture a path names cannot be shown, as a message naming it; nothing when it can.
// The path is found the way the loader finds stored pictures.
std::optional<std::string> PictureProblem(const CProject& project, const std::string& app_folder,
                                          const std::string& path) {
    const std::string found = ResolvePicturePath(path, app_folder, project.project_file);
    if (!found.empty() && LoadPictureFile(found, ShownSize{1, 1, 0}))
        return std::nullopt;
    std::string reason;
    std::error_code ec;
    if (found.empty()) {
        const int error = std::filesystem::is_directory(path, ec) ? EISDIR : ENOENT;
        reason = project.LoadResString(IDS_FILE_UNREADABLE) + " (" + std::strerror(error) + ")";
    } else if (std::filesystem::file_size(found, ec) > 0 && ReadPictureBytes(found).empty()) {
        reason = project.LoadResString(IDS_FILE_UNREADABLE);
    } else {
        reason = project.LoadResString(IDS_NOT_A_PICTURE);
    }
    return project.LoadResString(IDS_CANNOT_USE_PICTURE) + " \"" + path + "\": " + reason;
}

}  // namespace

int CDivIvuv::GetActiveLayer() const {
    return project_->GetActiveLayer();
}

void CDivIvuv::SetActiveLayer(int index) {
    project_->SetActiveLayer(index);
    Repaint();
}

// A file that cannot be opened is named with the reason in a message box and changes
// nothing; the result is then false.
bool CDivIvuv::OpenProject(const QString& strFile, const QString& /*OpenFlag*/) {
    const auto path = PrefixedPath(strFile);
    if (!path)
        return false;
    std::string error;
    if (!project_->OpenProject(*path, &error)) {
        windows_->MessageBox(error);
        return false;
    }
    Repaint();
    RefreshElementList();
    return true;
}

// False when nothing was written, so that a host can tell.
bool CDivIvuv::SaveIniFile(const QString& saveFile, const QString& /*saveMode*/) {
    return project_->SaveIniFile(saveFile.toStdString());
}

// The format follows the path's extension; false when nothing was written. The export
// clears the selection, which the repaint shows.
bool CDivIvuv::SaveImageFile(const QString& saveFile, int /*imgFormat*/, int width, int height,
                             const QString& /*saveMode*/) {
    const bool written = project_->SaveImage(saveFile.toStdString(), width, height);
    Repaint();
    return written;
}

bool CDivIvuv::CreateNewProject(const QString& /*createMode*/) {
    project_->CreateNewProject();
    Repaint();
    return true;
}

bool CDivIvuv::AddImage(const QString& /*imgFile*/) {
    project_->AddImage();
    Repaint();
    return true;
}

bool CDivIvuv::AddPhoto(const QString& /*imgFile*/) {
    project_->AddPhoto();
    Repaint();
    return true;
}

bool CDivIvuv::AddText(const QString& /*text*/) {
    project_->AddText();
    Repaint();
    return true;
}

bool CDivIvuv::AddEffect(const QString& /*effectType*/) {
    project_->AddEffect();
    Repaint();
    return true;
}

bool CDivIvuv::Copy() {
    project_->Copy();
    return true;
}

bool CDivIvuv::Paste() {
    project_->Paste();
    Repaint();
    return true;
}

bool CDivIvuv::Delete() {
    project_->Delete();
    Repaint();
    return true;
}

bool CDivIvuv::ChangeDisplayOrder(int nOrder) {
    project_->ChangeDisplayOrder(nOrder);
    Repaint();
    return true;
}

bool CDivIvuv::SetMode(int nMode) {
    project_->mode = nMode;
    return true;
}

// A picture that cannot be shown is named with the reason in a message box and given to no
// item; the result is then false. So for masks and border pictures.
bool CDivIvuv::SetImageFile(const QString& strFile, int itemType) {
    const auto path = PrefixedPath(strFile);
    if (!path)
        return false;
    if (const auto problem = PictureProblem(*project_, d_->AppFolder(), *path)) {
        windows_->MessageBox(*problem);
        return false;
    }
    project_->SetImageFile(*path, itemType);
    Repaint();
    RefreshElementList();
    return true;
}

bool CDivIvuv::SetMaskFile(const QString& strFile) {
    const auto path = PrefixedPath(strFile);
    if (!path)
        return false;
    if (const auto problem = PictureProblem(*project_, d_->AppFolder(), *path)) {
        windows_->MessageBox(*problem);
        return false;
    }
    project_->SetMaskFile(*path);
    Repaint();
    RefreshElementList();
    return true;
}

bool CDivIvuv::CloseProject() {
    project_->CloseProject();
    Repaint();
    return true;
}

// The card border dialog edits the current layer; on OK the border is drawn afresh.
bool CDivIvuv::ShowFramePropDlg() {
    if (CLayer* layer = project_->CurrentLayer(); layer && windows_->EditBorder(*layer))
        layer->border_dirty = true;
    Repaint();
    return true;
}

// As OpenProject: a template that cannot be read, or design mode, changes nothing.
bool CDivIvuv::SetBorderFile(const QString& strFile) {
    const auto path = PrefixedPath(strFile);
    if (!path)
        return false;
    std::string error;
    if (!project_->SwitchTemplate(*path, &error)) {
        windows_->MessageBox(error);
        return false;
    }
    Repaint();
    RefreshElementList();
    return true;
}

bool CDivIvuv::ShowPropDlg() {
    windows_->ShowElementList();
    return true;
}

bool CDivIvuv::AddSmallPic() {
    project_->AddSmallPic();
    Repaint();
    return true;
}

bool CDivIvuv::SetFrameFile(const QString& strFile) {
    const auto path = PrefixedPath(strFile);
    if (!path)
        return false;
    if (const auto problem = PictureProblem(*project_, d_->AppFolder(), *path)) {
        windows_->MessageBox(*problem);
        return false;
    }
    project_->SetFrameFile(*path);
    Repaint();
    return true;
}

bool CDivIvuv::AddMultiPhoto() {
    project_->AddMultiPhoto();
    Repaint();
    return true;
}

bool CDivIvuv::MultiPhotoProp() {
    project_->MultiPhotoProp();
    return true;
}

// False when nothing was written, so that a host can tell.
bool CDivIvuv::SaveAll(const QString& saveFile) {
    const bool written = project_->SaveAll(saveFile.toStdString());
    Repaint();
    return written;
}

bool CDivIvuv::GetImageFile(QString& outFile) {
    outFile = QString::fromStdString(project_->GetSelectedPhotoFile());
    return true;
}

bool CDivIvuv::AddGeoGrphic(int flag) {
    project_->AddGeoGrphic(flag);
    Repaint();
    return true;
}

bool CDivIvuv::SetDIBToSelItem(int /*dib*/) {
    return true;
}

bool CDivIvuv::SelectItem(int flag) {
    project_->SelectItem(flag);
    Repaint();
    return true;
}

bool CDivIvuv::ShowImgProcessDlg() {
    windows_->ShowImageProcessWindow();
    return true;
}

bool CDivIvuv::DoBatchProcess(const QString& srcDirDefault, const QString& dstDirDefault) {
    windows_->ShowBatchWindow(srcDirDefault.toStdString(), dstDirDefault.toStdString());
    return true;
}

void CDivIvuv::ShowToolsDlg(int flag) {
    const auto destroy = [this](Palette palette) {
        if (windows_->DestroyToolPalette(palette))
            project_->SetTool(kSelectTool);
    };
    switch (flag) {
        case 0:
            windows_->ShowToolPalette(Palette::kFull, false);
            break;
        case 1:
            destroy(Palette::kFull);
            break;
        case 2:
            windows_->ShowToolPalette(Palette::kBasic, false);
            break;
        case 3:
            destroy(Palette::kBasic);
            break;
        case 4:
            windows_->ShowToolPalette(Palette::kFull, true);
            break;
        default:
            break;
    }
}

void CDivIvuv::AddNewLayer() {
    project_->AddNewLayer();
}

void CDivIvuv::SwitchToLayer(int flag) {
    project_->SwitchToLayer(flag);
    Repaint();
}

int CDivIvuv::GetLayerCount() {
    return project_->GetLayerCount();
}

void CDivIvuv::Undo() {
    project_->Undo();
    Repaint();
}

void CDivIvuv::Redo() {
    project_->Redo();
    Repaint();
}

void CDivIvuv::ShowToolsPropDlg(int flag) {
    if (flag == 0)
        windows_->ShowShapeDialog();
    else
        windows_->CloseShapeDialog();
}

void CDivIvuv::ShowComToolsDlg(int /*flag*/) {}

void CDivIvuv::ClearSelFlags() {
    project_->ClearSelFlags();
    Repaint();
}

int CDivIvuv::GetModifyFlag() {
    return project_->GetModifyFlag();
}

void CDivIvuv::AboutBox() {
    windows_->ShowAbout();
}

bool CDivIvuv::SetFileKey(const QString& key) {
    std::optional<std::string> host_key;
    if (!key.isEmpty())
        host_key = key.toStdString();
    std::string error;
    if (!SetHostFileKey(host_key, &error)) {
        windows_->MessageBox(project_->LoadResString(IDS_BAD_FILE_KEY) + " (" + error + ")");
        return false;
    }
    return true;
}
