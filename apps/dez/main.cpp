// dez: headless work on templates from the command line. Every command exits 0 on success
// and otherwise prints one line on standard error and exits non-zero.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command.h"
#include "gfx/face_detection.h"

namespace {

void PrintHelp(std::FILE* out) {
    std::fprintf(out, "usage: dez COMMAND [ARGUMENTS]\n\ncommands:\n");
    for (const Command& command : Commands())
        std::fprintf(out, "  dez %.*s %.*s\n      %.*s\n", int(command.name.size()),
                     command.name.data(), int(command.usage.size()), command.usage.data(),
                     int(command.summary.size()), command.summary.data());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + std::min(argc, 2), argv + argc);
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "--version") {
        std::printf("dez %s\n%s\n", DEZ_VERSION, FaceDetectionSummary().c_str());
        return 0;
    }
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(stdout);
        return 0;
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
