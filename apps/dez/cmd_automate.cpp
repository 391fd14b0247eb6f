// dez automate [SCRIPT|-] [--view WxH]: automation calls on a headless control.
#include <QStringList>

#include "automation/automation_session.h"
#include "command.h"

namespace {

int RunAutomate(const std::vector<std::string>& words) {
    QStringList args;
    for (const std::string& word : words)
        args << QString::fromStdString(word);
    return RunAutomateCommand(args);
}

const RegisterCommand kAutomate({"automate", "[SCRIPT|-] [--view WxH]",
                                 "run automation calls on a headless control, one per line",
                                 RunAutomate});

}  // namespace
