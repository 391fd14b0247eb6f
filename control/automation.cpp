// The automation interface: thin forwarders to the project's operations. Each converts its
// arguments, runs one operation and repaints as the operation asks for.
#include "control/div_ivuv.h"

#include <optional>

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

}  // namespace

int CDivIvuv::GetActiveLayer() const {
    return project_->GetActiveLayer();
}

void CDivIvuv::SetActiveLayer(int index) {
    project_->SetActiveLayer(index);
    Repaint();
}

bool CDivIvuv::OpenProject(const QString& strFile, const QString& /*OpenFlag*/) {
    if (const auto path = PrefixedPath(strFile)) {
        project_->OpenProject(*path);
        Repaint();
        RefreshElementList();
    }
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

bool CDivIvuv::SetImageFile(const QString& strFile, int itemType) {
    if (const auto path = PrefixedPath(strFile)) {
        project_->SetImageFile(*path, itemType);
        Repaint();
        RefreshElementList();
    }
    return true;
}

bool CDivIvuv::SetMaskFile(const QString& strFile) {
    if (const auto path = PrefixedPath(strFile)) {
        project_->SetMaskFile(*path);
        Repaint();
        RefreshElementList();
    }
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

bool CDivIvuv::SetBorderFile(const QString& strFile) {
    if (const auto path = PrefixedPath(strFile)) {
        project_->SwitchTemplate(*path);
        Repaint();
    }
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
    if (const auto path = PrefixedPath(strFile)) {
        project_->SetFrameFile(*path);
        Repaint();
    }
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
    using Palette = ControlWindows::Palette;
    const auto destroy = [this](Palette palette) {
        if (windows_->DestroyToolPalette(palette))
            project_->SetTool(-1);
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
        windows_->DestroyShapeDialog();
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
