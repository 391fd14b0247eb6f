// dez render: the active layer (or another) exported as an image file, as the control's
// SaveImageFile writes it, optionally with photos placed in the placeholders.
#include "arguments.h"
#include "command.h"
#include "gfx/gui_session.h"
#include "open_template.h"

namespace {

constexpr std::string_view kUsage =
    "render FILE OUT [--view WxH] [--size WxH] [--layer N] [--mode 0|1] [--photos P1,P2,...] "
    "[--dpi D]";

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
}

int RunRender(const std::vector<std::string>& words) {
    const Arguments args(words, {"--view", "--size", "--layer", "--mode", "--photos", "--dpi"});
    args.ExpectPositional(2, 2, kUsage);
    const std::optional<SizeArgument> view = ViewOption(args);
    SizeArgument size;
    if (const auto text = args.Value("--size"))
        size = ParseSize(*text, "--size");
    std::vector<std::string> photos;
    if (const auto text = args.Value("--photos")) {
        if (text->empty())
            UsageError("--photos needs at least one photo");
        photos = SplitAtCommas(*text);
    }
    const std::int32_t mode = ModeOption(args, photos.empty() ? 0 : 1);
    if (!photos.empty() && mode != 1)
        UsageError("--photos places photos in use mode; drop --mode 0");
    const std::int32_t dpi = DpiOption(args);
    const std::string& out = args.positional()[1];

    const GuiSession session;
    OpenedTemplate opened;
    OpenTemplate(opened, args.positional()[0], mode, view);
    CProject& project = opened.project;
    if (const auto text = args.Value("--layer")) {
        const std::int32_t layer = ParseIntArgument(*text, "--layer", 0, 1000000);
        if (layer >= project.LayerCount())
            Fail("--layer " + *text + ": the template has " + std::to_string(project.LayerCount()) +
                 " layers");
        project.SetActiveLayer(layer);
    }
    if (!project.CurrentLayer())
        Fail("the template has no layer to export");
    if (std::string error; !PlacePhotos(project, photos, error))
        Fail(error);
    project.export_dpi = dpi;
    std::string error;
    if (!project.SaveImage(out, size.width, size.height, &error))
        Fail(error);
    return 0;
}

const RegisterCommand registered({"render", kUsage.substr(7),
                                  "export the active layer (or --layer N) as an image; the "
                                  "format follows OUT's extension (bmp jpg spt png gif tif ico)",
                                  RunRender});

}  // namespace
