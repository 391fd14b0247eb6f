// dez resave: open a template and save it again, as the control's SaveIniFile does: at a view
// size, in a mode, in container form with the current file key.
#include "arguments.h"
#include "command.h"
#include "open_template.h"

namespace {

constexpr std::string_view kUsage = "resave FILE [OUT] [--view WxH] [--mode 0|1]";

int RunResave(const std::vector<std::string>& words) {
    const Arguments args(words, {"--view", "--mode"});
    args.ExpectPositional(1, 2, kUsage);
    const std::optional<SizeArgument> view = ViewOption(args);
    const std::int32_t mode = ModeOption(args, 0);
    const std::string& file = args.positional()[0];
    const std::string& out = args.positional().size() > 1 ? args.positional()[1] : file;

    OpenedTemplate opened;
    OpenTemplate(opened, file, mode, view);
    std::string error;
    if (!opened.project.SaveIniFile(out, &error))
        Fail(error);
    return 0;
}

const RegisterCommand registered({"resave", kUsage.substr(7),
                                  "open the template and save it again (to OUT, else in place): "
                                  "rescaled to the view size, in container form",
                                  RunResave});

}  // namespace
