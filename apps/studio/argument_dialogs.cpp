/*
 * Collects the arguments of the studio's automation calls with stock Qt dialogs, asked one after
 * another. Cancelling any dialog gives nothing, so callers get either every argument or none. A
 * file choice comes back as a one-element list holding a prefixed path, and the other helpers
 * return the lists that SetBorderProp and SetPrintSheet take. All texts come from MenuTexts, so
 * every dialog follows the studio's language.
 */
#include "argument_dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QStringList>
#include <algorithm>

#include "control/div_ivuv.h"
#include "print_size_dialog.h"
#include "studio_window.h"

namespace {

// File types of an exported image, in the order offered.
const char* const kImageFilters[] = {"JPEG (*.jpg)", "PNG (*.png)",  "BMP (*.bmp)",
                                     "GIF (*.gif)",  "TIFF (*.tif)", "Icon (*.ico)"};

// Resolves `folder` under the control's application folder; the picture dialog opens there.
QString LibraryFolder(StudioWindow& window, const char* folder) {
    return QDir(window.control().GetAppFolder()).filePath(QString::fromLatin1(folder));
}

}  // namespace

// "dz:" is exactly the three characters the control drops, so it receives `path` unchanged.
QString PrefixedPath(const QString& path) {
    return QStringLiteral("dz:") + path;
}

std::optional<ImageExport> AskImageExport(QWidget& parent, const MenuTexts& texts) {
    QStringList filters;
    for (const char* filter : kImageFilters)
        filters << QString::fromLatin1(filter);
    // chosen starts at the JPEG entry, and the dialog overwrites it with the filter the user
    // picked.
    QString chosen = filters.front();
    QString path =
        QFileDialog::getSaveFileName(&parent, texts.Pick("Save Image", "保存图像"), QString(),
                                     filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty())
        return std::nullopt;
    // A filter text not found in the list gives -1, which max turns into 0, the JPEG entry.
    const int format = std::max(0, int(filters.indexOf(chosen)));
    // A name without an extension takes the chosen filter's extension. For "PNG (*.png)" the text
    // after the first dot is "png)", and chopped(1) leaves "png", so "card" becomes "card.png".
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + chosen.section(QLatin1Char('.'), 1).chopped(1);
    bool ok = false;
    // The side is limited to 0 through 20000, in steps of 100.
    const int side = QInputDialog::getInt(
        &parent, texts.Pick("Save Image", "保存图像"),
        texts.Pick("Longer side in pixels (0: the template's size):", "长边像素（0：模板尺寸）："),
        0, 0, 20000, 100, &ok);
    if (!ok)
        return std::nullopt;
    return ImageExport{path, format, side};
}

std::optional<QVariantList> AskPicture(StudioWindow& window, const MenuTexts& texts,
                                       const char* folder) {
    const QString path = QFileDialog::getOpenFileName(
        &window, texts.Pick("Choose a Picture", "选择图片"), LibraryFolder(window, folder),
        texts.Pick("Pictures", "图片") +
            QStringLiteral(" (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.webp *.heic *.heif "
                           "*.avif *.spt);;* (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return QVariantList{PrefixedPath(path)};
}

std::optional<QVariantList> AskTemplate(StudioWindow& window, const MenuTexts& texts) {
    const QString path = QFileDialog::getOpenFileName(
        &window, texts.Pick("Choose a Template", "选择模板"), window.control().GetAppFolder(),
        QStringLiteral("*.crd *.CRD;;* (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return QVariantList{PrefixedPath(path)};
}

std::optional<QVariantList> AskTemplateSize(StudioWindow& window, const MenuTexts& texts) {
    // GetBorderProp fills the four slots in place. They are read below by index as width, height,
    // colour and the one-photo flag.
    QVariantList current{0, 0, 0, 0};
    window.Run("GetBorderProp", current);
    const QString title = texts.Pick("Template Size", "模板尺寸");
    CProject& project = window.control().Project();
    const std::optional<TemplateSizeChoice> size = AskTemplateSizeInUnits(
        window, texts,
        {current[0].toInt(), current[1].toInt(), project.print_size, project.print_dpi});
    if (!size)
        return std::nullopt;
    bool ok = false;
    // Colours are 0x00BBGGRR.
    const int bgr = current[2].toInt();
    // The colour is unpacked byte by byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    // The returned list packs it back the same way.
    const QColor color =
        QColorDialog::getColor(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF), &window,
                               texts.Pick("Background Colour", "背景颜色"));
    if (!color.isValid())
        return std::nullopt;
    const QStringList answers{texts.Pick("No", "否"), texts.Pick("Yes", "是")};
    const QString fit = QInputDialog::getItem(
        &window, title, texts.Pick("Template takes the size of its only photo:", "单张照片适应："),
        answers, current[3].toInt() != 0 ? 1 : 0, false, &ok);
    // Each early return above leaves the project untouched, so print size and dpi are written only
    // once all three answers are in.
    if (!ok)
        return std::nullopt;
    // The print size goes with the pixel size the control is given next.
    project.print_size = size->print_size;
    project.print_dpi = size->dpi;
    return QVariantList{size->width, size->height,
                        color.red() | (color.green() << 8) | (color.blue() << 16),
                        fit == answers[1] ? 1 : 0};
}

std::optional<int> AskLayer(StudioWindow& window, const MenuTexts& texts) {
    const int count = window.Run("GetLayerCount").value_or(0).toInt();
    // With no layers there is no valid range, so nothing is asked.
    if (count <= 0)
        return std::nullopt;
    bool ok = false;
    // The dialog starts at the control's ActiveLayer property and accepts only 0 to count - 1.
    const int layer = QInputDialog::getInt(
        &window, texts.Pick("Go to Layer", "转到层"),
        texts.Pick("Layer (0 is the first):", "层（0 为第一层）："),
        window.control().property("ActiveLayer").toInt(), 0, count - 1, 1, &ok);
    return ok ? std::optional<int>(layer) : std::nullopt;
}

std::optional<QVariantList> AskPrintSheet(StudioWindow& window, const MenuTexts& texts) {
    const QString title = texts.Pick("Print Sheet", "拼版打印");
    QStringList papers{texts.Pick("One card per page", "每页一张")};
    for (const char* name : {"A4", "A5", "A6", "Letter", "4x6in", "5x7in", "6x8in"})
        papers << QString::fromLatin1(name);
    bool ok = false;
    // The list is editable, so a paper name the user types in is passed on as it stands.
    const QString paper =
        QInputDialog::getItem(&window, title, texts.Pick("Paper:", "纸张："), papers, 0, true, &ok);
    if (!ok)
        return std::nullopt;
    // The first entry skips the copies and crop-mark questions and gives an empty paper with two
    // zeros.
    if (paper == papers.front())
        return QVariantList{QString(), 0, 0};
    const int copies = QInputDialog::getInt(
        &window, title, texts.Pick("Copies (0: fill the page):", "份数（0：排满一页）："), 0, 0,
        1000, 1, &ok);
    if (!ok)
        return std::nullopt;
    const QStringList answers{texts.Pick("No", "否"), texts.Pick("Yes", "是")};
    const QString marks = QInputDialog::getItem(
        &window, title, texts.Pick("Crop marks:", "裁切线："), answers, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    return QVariantList{paper, copies, marks == answers[1] ? 1 : 0};
}
