/*
 * Runs each modal dialog as a local object through exec() and turns the outcome into a return
 * value: an empty optional or false when the user cancels, and the dialog's value or true when OK
 * is pressed. Dialogs that edit a layer or an item write into it themselves on OK, so callers only
 * learn whether something changed. RunItemPropertiesDialog picks the dialog from the item kind and
 * the project mode. For a photo outside design mode it falls back to RunOpenFileDialog.
 */
#include "ui/modal_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/border_dialog.h"
#include "ui/dialog_parts.h"
#include "ui/effect_dialog.h"
#include "ui/group_dialog.h"
#include "ui/photo_dialog.h"
#include "ui/picture_dialog.h"
#include "ui/preview_window.h"
#include "ui/sticker_dialog.h"
#include "ui/text_dialog.h"
#include "ui/texts.h"

std::optional<GroupValues> RunGroupDialog(QWidget* parent, const StringTable& texts,
                                          const GroupValues& initial) {
    GroupDialog dialog(texts, initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Value();
}

std::optional<int> RunAngleDialog(QWidget* parent, const StringTable& texts) {
    AngleDialog dialog(texts, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Value();
}

bool RunBorderDialog(QWidget* parent, const StringTable& texts, CLayer& layer) {
    BorderDialog dialog(texts, layer, parent);
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// Replaces the photo's picture file and flags the picture for reloading. A cancelled file dialog
// leaves the item untouched and returns false.
bool ChoosePhotoFile(QWidget* parent, CItem& photo) {
    const std::optional<std::string> path = RunOpenFileDialog(parent, kPictureFilter);
    if (!path)
        return false;
    photo.image_file = *path;
    photo.reload_picture = true;
    return true;
}

}  // namespace

bool RunItemPropertiesDialog(QWidget* parent, CProject& project, CItem& item) {
    const StringTable& texts = *project.strings;
    const bool design = project.mode == kDesignMode;
    switch (item.type) {
        case kPicture:
            // The && short-circuits, so outside design mode the dialog is never built or shown and
            // the result is false.
            return design && PictureDialog(texts, item, parent).exec() == QDialog::Accepted;
        case kPhoto:
            if (!design)
                return ChoosePhotoFile(parent, item);
            return PhotoDialog(project, item, parent).exec() == QDialog::Accepted;
        case kText:
            return TextDialog(texts, item, parent).exec() == QDialog::Accepted;
        case kEffect:
            return design && EffectDialog(texts, item, parent).exec() == QDialog::Accepted;
        case kSticker:
            return StickerDialog(texts, item, parent).exec() == QDialog::Accepted;
        default:
            return false;
    }
}

std::optional<std::string> RunOpenFileDialog(QWidget* parent, const std::string& filter) {
    const QString path =
        QFileDialog::getOpenFileName(parent, QString(), QString(), FileDialogFilter(filter));
    // An empty path is how the file dialog reports cancel.
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

void ShowMessage(QWidget* parent, const StringTable& texts, const std::string& text) {
    QMessageBox::information(parent, Text(texts, IDS_UI_MESSAGE_CAPTION),
                             QString::fromStdString(text));
}

void RunPreview(QWidget* parent, const StringTable& texts, const std::string& image_path,
                bool show_hint) {
    PreviewWindow window(texts, QString::fromStdString(image_path), show_hint, parent);
    window.Run();
}
