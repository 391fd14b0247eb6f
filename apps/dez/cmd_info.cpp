// dez info: the template as read at a view size, as JSON. The file is left as it is.
#include <cerrno>
#include <cstdio>

#include "arguments.h"
#include "command.h"
#include "files/file_io.h"
#include "open_template.h"
#include "project_json.h"

namespace {

constexpr std::string_view kUsage = "info FILE [--view WxH] [--mode 0|1]";

int RunInfo(const std::vector<std::string>& words) {
    const Arguments args(words, {"--view", "--mode"});
    args.ExpectPositional(1, 1, kUsage);
    const std::optional<SizeArgument> view = ViewOption(args);
    const std::int32_t mode = ModeOption(args, 0);

    OpenedTemplate opened;
    OpenTemplate(opened, args.positional()[0], mode, view);
    if (!WriteProjectInfoJson(stdout, opened.project, opened.header, opened.owner.messages))
        Fail("cannot write to standard output: " + ErrorText(errno));
    return 0;
}

const RegisterCommand registered({"info", kUsage.substr(5),
                                  "print the template as JSON: header, layers with their items, "
                                  "groups, as read at the view size (default: the template's "
                                  "size) in design mode or with --mode 1 in use mode",
                                  RunInfo});

}  // namespace
