/*
 * Keeps the command registry in a function-local static, so RegisterCommand objects in other files
 * can add to it during static initialisation whatever order that runs in. Fail and UsageError end
 * a command by throwing CommandError with status 1 or 2.
 */
#include "command.h"

#include <algorithm>

namespace {

std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

}  // namespace

RegisterCommand::RegisterCommand(const Command& command) {
    auto& commands = Registry();
    // upper_bound keeps the list sorted by name; a duplicate name is kept and goes after the
    // earlier one.
    commands.insert(
        std::upper_bound(commands.begin(), commands.end(), command,
                         [](const Command& a, const Command& b) { return a.name < b.name; }),
        command);
}

const std::vector<Command>& Commands() {
    return Registry();
}

void Fail(const std::string& message) {
    throw CommandError(message, 1);
}

void UsageError(const std::string& message) {
    throw CommandError(message, 2);
}
