// dez-studio: the template editor as a desktop program.
//   dez-studio [TEMPLATE]   opens TEMPLATE, or the bundled sample when none is given
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "control/div_ivuv.h"
#include "studio_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dez"));
    QApplication::setApplicationName(QStringLiteral("dez-studio"));

    StudioWindow window;
    const QStringList args = QApplication::arguments();
    const QString file =
        args.size() > 1
            ? args[1]
            : QDir(window.control().GetAppFolder()).filePath(QStringLiteral("sample.crd"));
    if (QFileInfo::exists(file)) {
        window.OpenFile(file);
    } else {
        if (args.size() > 1)
            std::fprintf(stderr, "dez-studio: %s does not exist; starting a new template\n",
                         qPrintable(file));
        window.NewTemplate();
    }
    window.show();
    return QApplication::exec();
}
