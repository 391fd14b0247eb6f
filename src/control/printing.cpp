// Printing and the two previews. Each exports the template to a private temporary JPEG file
// that lives only as long as the printing library or the preview window needs it.
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
#include <QTemporaryFile>
#include <memory>

#include "control/div_ivuv_private.h"
#include "control/preview_size.h"

namespace {

// The printing library, loaded from the application folder on every print.
constexpr char kPrintingLibrary[] = "libZaz.so";

// A new empty file, readable by this user only, removed when the object goes.
std::unique_ptr<QTemporaryFile> ExportFile() {
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                 QStringLiteral("/dez-print-XXXXXX.jpg"));
    if (!file->open())
        return nullptr;
    file->close();
    return file;
}

}  // namespace

// False, with a message saying why, when the printing library cannot be loaded or the
// template cannot be exported for it; what the library does with the page is its own.
bool CDivIvuv::Print() {
    const auto refuse = [this](const std::string& reason) {
        windows_->MessageBox(project_->LoadResString(IDS_CANNOT_PRINT) + ": " + reason);
        Repaint();
        return false;
    };
    QLibrary library(d_->app_folder + QLatin1Char('/') + QLatin1String(kPrintingLibrary));
    if (!library.load())
        return refuse(library.errorString().toStdString());
    const auto set_language = reinterpret_cast<void (*)(int)>(library.resolve("SetLanguage"));
    const auto print_file =
        reinterpret_cast<void (*)(const char*)>(library.resolve("PrintImageFile"));
    if (!print_file)
        return refuse(library.errorString().toStdString());
    const std::unique_ptr<QTemporaryFile> file = ExportFile();
    if (!file)
        return refuse("no temporary file for the page in " + QDir::tempPath().toStdString());
    const QByteArray path = file->fileName().toUtf8();
    std::string error;
    if (!ExportForPrint(path.toStdString(), 0, 0, &error))
        return refuse(error);
    if (set_language)
        set_language(d_->language);
    print_file(path.constData());
    library.unload();
    Repaint();
    return true;
}

void CDivIvuv::ShowPreview(bool show_hint) {
    const QSize screen = PreviewScreenSize();
    const std::unique_ptr<QTemporaryFile> file = ExportFile();
    // A failed export shows a black screen.
    std::string path;
    if (file && ExportForPrint(file->fileName().toStdString(), screen.width(), screen.height()))
        path = file->fileName().toStdString();
    windows_->ShowPreview(path, show_hint);
    Repaint();
}

bool CDivIvuv::ExportForPrint(const std::string& path, int fit_width, int fit_height,
                              std::string* error) {
    if (d_->print_sheet)
        return ExportSheet(path, fit_width, fit_height, error);
    if (fit_width <= 0 || fit_height <= 0)
        return project_->SaveImage(path, 0, 0, {}, error);
    const auto [width, height] =
        PreviewSize(project_->width, project_->height, fit_width, fit_height);
    return project_->SaveImage(path, width, height, {}, error);
}

bool CDivIvuv::PrintPreview() {
    ShowPreview(false);
    return true;
}

bool CDivIvuv::FullScreenPreview() {
    ShowPreview(true);
    return true;
}

QSize PreviewScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}
