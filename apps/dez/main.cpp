// dez: headless work on templates from the command line. Every command exits 0 on success
// and otherwise prints one line on standard error and exits non-zero.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "command.h"
#include "faces/face_detection.h"

namespace {

// Qt's image plug-ins print complaints of their own ("libpng error: ..."). The commands tell
// every failure in their own words, naming the file, so only Qt's critical messages pass.
void PassCriticalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "dez: %s\n", message.toLocal8Bit().constData());
}

void PrintHelp(std::FILE* out) {
    std::fprintf(out, "usage: dez COMMAND [ARGUMENTS]\n\ncommands:\n");
    for (const Command& command : Commands())
        std::fprintf(out, "  dez %.*s %.*s\n      %.*s\n", int(command.name.size()),
                     command.name.data(), int(command.usage.size()), command.usage.data(),
                     int(command.summary.size()), command.summary.data());
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(PassCriticalQtMessages);
    const std::vector<std::string> words(argv + std::min(argc, 2), argv + argc);
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "--version") {
        std::printf("dez %s\n%s\n", DEZ_VERSION, FaceDetectionSummary().c_str());
        return 0;
    }
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(stdout);
        if (std::fflush(stdout) == 0)
            return 0;
        std::fprintf(stderr, "dez: cannot write to standard output\n");
        return 1;
    }
    for (const Command& command : Commands()) {
        if (command.name != name)
            continue;
        try {
            return command.run(words);
        } catch (const CommandError& error) {
            std::fprintf(stderr, "dez %s: %s\n", name.c_str(), error.what());
            return error.status();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "dez %s: %s\n", name.c_str(), error.what());
            return 1;
        }
    }
    if (name.empty())
        std::fprintf(stderr, "dez: no command given; 'dez --help' lists them\n");
    else
        std::fprintf(stderr, "dez: unknown command '%s'; 'dez --help' lists them\n", name.c_str());
    return 2;
}
