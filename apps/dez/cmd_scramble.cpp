// dez scramble / dez unscramble: convert a file between plain and container form in place,
// through a new file renamed over the old one.
#include <cstdio>

#include "arguments.h"
#include "command.h"
#include "files/file_key.h"
#include "files/scrambled_container.h"

namespace {

// The key comes from --key when it is given, and any problem FileKeyProblem names ends the command
// with status 2; otherwise CurrentFileKey supplies it, and if that fails the command ends with
// status 1.
std::string KeyArgument(const Arguments& args) {
    if (const auto key = args.Value("--key")) {
        const std::string problem = FileKeyProblem(*key);
        if (!problem.empty())
            UsageError("--key: " + problem);
        return *key;
    }
    std::string error;
    const std::optional<std::string> key = CurrentFileKey(&error);
    if (!key)
        Fail(error);
    return *key;
}

// One body serves both commands, with `scramble` choosing the direction and the usage text.
// kAlreadyInForm is not an error: the file is left as it is, a line on standard output says so and
// the exit status stays 0. Only kKeyRefused and kFailed end the command with status 1.
int Convert(const std::vector<std::string>& words, bool scramble) {
    const std::string_view usage =
        scramble ? "scramble FILE [--key K]" : "unscramble FILE [--key K]";
    const Arguments args(words, {"--key"});
    args.ExpectPositional(1, 1, usage);
    const std::string& file = args.positional()[0];
    const std::string key = KeyArgument(args);
    std::string error;
    // Both calls take the same key, so a file scrambled under --key K must be unscrambled with the
    // same K.
    const ContainerStatus status = scramble ? ScrambleFileDetailed(file, key, &error)
                                            : UnscrambleFileDetailed(file, key, &error);
    if (status == ContainerStatus::kKeyRefused || status == ContainerStatus::kFailed)
        Fail(error);
    if (status == ContainerStatus::kAlreadyInForm)
        std::printf("%s is already %s\n", file.c_str(), scramble ? "in container form" : "plain");
    return 0;
}

int RunScramble(const std::vector<std::string>& words) {
    return Convert(words, true);
}
int RunUnscramble(const std::vector<std::string>& words) {
    return Convert(words, false);
}

// The usage given here must match the text in Convert without the command name, since the help
// shows this one.
const RegisterCommand scramble({"scramble", "FILE [--key K]",
                                "put the file into the scrambled container (key: --key, else "
                                "DEZ_FILE_KEY, else the built-in key)",
                                RunScramble});
const RegisterCommand unscramble({"unscramble", "FILE [--key K]",
                                  "take the file out of the scrambled container", RunUnscramble});

}  // namespace
