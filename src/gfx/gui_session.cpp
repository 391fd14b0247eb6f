#include "gfx/gui_session.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's own notes (a missing runtime folder, font fallbacks) are not the program's output: only
// its critical messages reach standard error.
void CriticalOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

struct GuiSession::Application {
    int argc = 1;
    char name[4] = "dez";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

GuiSession::GuiSession() {
    if (QCoreApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(CriticalOnly);
    started_ = std::make_unique<Application>();
}

GuiSession::~GuiSession() = default;
