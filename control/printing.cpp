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

bool CDivIvuv::Print() {
    // Without the printing library nothing is printed and nothing is reported.
    QLibrary library(d_->app_folder + QLatin1Char('/') + QLatin1String(kPrintingLibrary));
    if (!library.load())
        return true;
    const auto set_language = reinterpret_cast<void (*)(int)>(library.resolve("SetLanguage"));
    const auto print_file =
        reinterpret_cast<void (*)(const char*)>(library.resolve("PrintImageFile"));
    if (const std::unique_ptr<QTemporaryFile> file = ExportFile()) {
        const QByteArray path = file->fileName().toUtf8();
        if (project_->SaveImage(path.toStdString(), 0, 0)) {
            if (set_language)
                set_language(d_->language);
            if (print_file)
                print_file(path.constData());
        }
    }
    library.unload();
    Repaint();
    return true;
}

void CDivIvuv::ShowPreview(bool show_hint) {
    const QSize screen = PreviewScreenSize();
    const auto [width, height] =
        PreviewSize(project_->width, project_->height, screen.width(), screen.height());
    const std::unique_ptr<QTemporaryFile> file = ExportFile();
    // A failed export shows a black screen.
    std::string path;
    if (file && project_->SaveImage(file->fileName().toStdString(), width, height))
        path = file->fileName().toStdString();
    windows_->ShowPreview(path, show_hint);
    Repaint();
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
