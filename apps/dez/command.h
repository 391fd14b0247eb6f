// The commands of the `dez` tool. Each command lives in a file of its own (cmd_NAME.cpp) and
// registers itself with a static RegisterCommand, so adding a command touches no other file
// but this folder's CMakeLists.txt.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct Command {
    std::string_view name;
    std::string_view usage;  // arguments after the name, as shown in the help
    std::string_view summary;
    int (*run)(const std::vector<std::string>& words);  // the words after the name
};

struct RegisterCommand {
    explicit RegisterCommand(const Command& command);
};

// All registered commands, sorted by name.
const std::vector<Command>& Commands();

// Ends a command with one line on standard error and a non-zero exit status: 2 for a wrong
// invocation, 1 for anything that went wrong while doing the work.
class CommandError : public std::runtime_error {
public:
    CommandError(const std::string& message, int status)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

[[noreturn]] void Fail(const std::string& message);
[[noreturn]] void UsageError(const std::string& message);
