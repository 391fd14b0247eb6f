// A headless control driven by script lines: automation calls by name, mouse and key input,
// dialog answers, resizing and snapshots. Every call, event and message box prints one line, in
// the order they happen.
#pragma once

#include <QSize>
#include <QString>
#include <QTextStream>
#include <functional>
#include <vector>

#include "automation/scripted_windows.h"
#include "control/div_ivuv.h"

class AutomationSession {
public:
    AutomationSession(QSize view, std::function<void(const QString&)> print);

    // Runs one script line; false when it failed (an error line naming `number` is printed).
    // An OpenProject that opens nothing fails its line, after its message and result.
    bool RunLine(const QString& line, int number);
    // Runs every line of `in`; false when any failed.
    bool RunScript(QTextStream& in);

    CDivIvuv& Control() { return control_; }

private:
    bool Mouse(const std::vector<ScriptWord>& words, QString& error);
    bool Key(const std::vector<ScriptWord>& words, QString& error);
    bool Answer(const std::vector<ScriptWord>& words, QString& error);
    bool Resize(const std::vector<ScriptWord>& words, QString& error);
    bool Snapshot(const std::vector<ScriptWord>& words, QString& error);
    void ConnectEvents();

    std::function<void(const QString&)> print_;
    ScriptedWindows windows_;
    CDivIvuv control_;
    Qt::MouseButtons held_ = Qt::NoButton;
};

// `dez automate [SCRIPT|-] [--view WxH]`: the exit code is 0 when every line ran, 1 when any
// failed and 2 when the command line itself is wrong.
int RunAutomateCommand(const QStringList& args);
