// libZaz, the printing library. The control loads it at run time from the application folder
// and calls SetLanguage, then PrintImageFile with the path of a picture; the file is deleted
// once PrintImageFile returns. The picture is printed on one page, scaled to the page's
// printable area keeping its proportions and centred, the page turned to suit the picture.
//
// With the environment variable DEZ_PRINT_TO_PDF set to a path, the page goes to that PDF
// file without any dialog (the file appears complete or not at all); otherwise the system's
// print dialog chooses the printer and the page set-up.
#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QtGlobal>

namespace {

int language = 0;  // 1 English, anything else Chinese

QString PrintTitle() {
    return language == 1 ? QStringLiteral("Print") : QStringLiteral("打印");
}

QPageLayout::Orientation OrientationFor(const QImage& image) {
    return image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Draws `image` as large as fits into the painter's page, centred, keeping its proportions.
void PaintPage(QPainter& painter, const QImage& image) {
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.x() + (page.width() - size.width()) / 2,
                       page.y() + (page.height() - size.height()) / 2, size.width(), size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

bool PrintToPdf(const QImage& image, const QString& pdf_path) {
    QSaveFile file(pdf_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(PrintTitle());
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), OrientationFor(image),
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter(&writer);
        if (!painter.isActive())
            return false;
        PaintPage(painter, image);
    }
    return file.commit();
}

// The headless platforms show no window: a print dialog there could never be answered.
bool HasScreenForDialogs() {
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

void PrintWithDialog(const QImage& image) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(OrientationFor(image));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(PrintTitle());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    if (painter.isActive())
        PaintPage(painter, image);
}

}  // namespace

extern "C" {

Q_DECL_EXPORT void SetLanguage(int language_code) {
    language = language_code;
}

// `path` is UTF-8. Printing needs the host's application object (a QApplication on a platform
// with a screen for the dialog); without it, or without a readable picture, nothing is printed.
Q_DECL_EXPORT void PrintImageFile(const char* path) {
    if (!path || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QImage image(QString::fromUtf8(path));
    if (image.isNull())
        return;
    const QByteArray pdf_path = qgetenv("DEZ_PRINT_TO_PDF");
    if (!pdf_path.isEmpty())
        PrintToPdf(image, QString::fromLocal8Bit(pdf_path));
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()) && HasScreenForDialogs())
        PrintWithDialog(image);
}

}  // extern "C"
