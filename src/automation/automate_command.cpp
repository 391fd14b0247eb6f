#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <iostream>

#include "automation/automation_session.h"
#include "files/file_io.h"
#include "files/language.h"

namespace {

// Scripts are lines of calls; anything near this size is not one.
constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;

int Usage(const QString& problem) {
    std::cerr << "dez automate: " << problem.toStdString()
              << "\nusage: dez automate [SCRIPT|-] [--view WxH]\n";
    return 2;
}

int RunWithApplication(const QStringList& args) {
    QString script = QStringLiteral("-");
    bool scriptGiven = false;
    QSize view;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--view")) {
            const QRegularExpression form(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
            const auto match =
                i + 1 < args.size() ? form.match(args[i + 1]) : QRegularExpressionMatch();
            const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
            const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
            if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
                return Usage(QStringLiteral("--view needs WxH, each 1 to 16384"));
            view = QSize(w, h);
            ++i;
        } else if (!scriptGiven && (args[i] == QLatin1String("-") || !args[i].startsWith('-'))) {
            script = args[i];
            scriptGiven = true;
        } else {
            return Usage(QStringLiteral("unexpected argument ") + args[i]);
        }
    }

    // A script file is read whole through the one file reader, which refuses named pipes and
    // other non-files without waiting; standard input is read as it comes.
    QFile input;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (script == QLatin1String("-")) {
        if (!input.open(stdin, QIODevice::ReadOnly | QIODevice::Text))
            return Usage(QStringLiteral("cannot read standard input"));
    } else {
        std::string content, error;
        if (!ReadFileBytes(QFile::encodeName(script).toStdString(), kMaxScriptBytes, content,
                           &error)) {
            std::cerr << "dez automate: " << error << '\n';
            return 1;
        }
        bytes = QByteArray::fromStdString(content);
        buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    }

    const auto print = [](const QString& line) {
        std::cout << line.toStdString() << '\n' << std::flush;
    };
    AutomationSession session(view, print);
    // The control speaks the user's language until the script says otherwise with SetLan.
    session.Control().SetLan(LanTypeOf(ProcessLanguage()));
    QTextStream in(script == QLatin1String("-") ? static_cast<QIODevice*>(&input) : &buffer);
    return session.RunScript(in) ? 0 : 1;
}

}  // namespace

int RunAutomateCommand(const QStringList& args) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return RunWithApplication(args);
    // A headless control: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "dez";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    return RunWithApplication(args);
}
