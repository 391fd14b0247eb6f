// dez: headless work on templates from the command line. Every command exits 0 on success
// and otherwise prints one line on standard error and exits non-zero.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "command.h"
#include "faces/face_detection.h"
#include "files/language.h"

namespace {

// Qt's image plug-ins print complaints of their own ("libpng error: ..."). The commands tell
// every failure in their own words, naming the file, so only Qt's critical messages pass.
void PassCriticalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "dez: %s\n", message.toLocal8Bit().constData());
}

void PrintHelp(std::FILE* out) {
    std::fprintf(out,
                 "usage: dez [--lang en|zh] COMMAND [ARGUMENTS]\n\n"
                 "  --lang en|zh\n"
                 "      the language of the messages taken from Dez's string tables; by default\n"
                 "      the locale's: Chinese when the first of LC_ALL, LC_MESSAGES and LANG that\n"
                 "      is set starts with zh, English otherwise\n\n"
                 "commands:\n");
    for (const Command& command : Commands())
        std::fprintf(out, "  dez %.*s %.*s\n      %.*s\n", int(command.name.size()),
                     command.name.data(), int(command.usage.size()), command.usage.data(),
                     int(command.summary.size()), command.summary.data());
}

// Takes "--lang en|zh" out of the arguments, wherever it stands, and chooses that language for
// the process. False, with the reason, when the option has no language after it.
bool TakeLanguageOption(std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] != "--lang") {
            ++i;
            continue;
        }
        const std::optional<Language> language =
            i + 1 < args.size() ? ParseLanguageName(args[i + 1]) : std::nullopt;
        if (!language) {
            error = "--lang must be en or zh" +
                    (i + 1 < args.size() ? ", not '" + args[i + 1] + "'" : std::string());
            return false;
        }
        ChooseProcessLanguage(*language);
        args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(PassCriticalQtMessages);
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (std::string error; !TakeLanguageOption(args, error)) {
        std::fprintf(stderr, "dez: %s\n", error.c_str());
        return 2;
    }
    const std::string name = args.empty() ? "" : args[0];
    const std::vector<std::string> words(args.begin() + (args.empty() ? 0 : 1), args.end());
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
