// dez render: the active layer (or another) exported as an image file, as the control's
// SaveImageFile writes it, optionally with photos placed in the placeholders.
#include "arguments.h"
#include "command.h"
#include "export/print_target.h"
#include "json_writer.h"
#include "open_template.h"
#include "place_photos.h"
#include "platform/gui_session.h"

namespace {

// substr(7), without "render ", is the registered usage.
constexpr std::string_view kUsage =
    "render FILE OUT [--view WxH] [--size WxH[mm|cm|in]] [--layer N] [--mode 0|1] "
    "[--photos P1,P2,...] [--dpi D] [--no-icc] [--fit faces|standard] [--allow-missing] [--json]";

int RunRender(const std::vector<std::string>& words) {
    const Arguments args(words,
                         {"--view", "--size", "--layer", "--mode", "--photos", "--dpi", "--fit"},
                         {"--no-icc", "--allow-missing", "--json"});
    // Exactly two positionals are required: the template and the output path.
    args.ExpectPositional(2, 2, kUsage);
    const std::optional<SizeArgument> view = ViewOption(args);
    const std::optional<PrintSize> size = SizeOption(args);
    const std::vector<std::string> photos = PhotosOption(args);
    const std::int32_t mode = ModeOption(args, photos.empty() ? kDesignMode : kUseMode);
    if (!photos.empty() && mode != kUseMode)
        UsageError("--photos places photos in use mode; drop --mode 0");
    const std::int32_t dpi = DpiOption(args);
    const std::optional<bool> fit_faces = FitFacesOption(args);
    const std::string& out = args.positional()[1];

    // Held for the whole command, through placing photos and saving.
    const GuiSession session;
    OpenedTemplate opened;
    OpenTemplate(opened, args.positional()[0], mode, view);
    CProject& project = opened.project;
    if (const auto text = args.Value("--layer")) {
        // Parsing allows 0..1000000, and the layer count sets the real limit. With 3 layers,
        // --layer 3 fails with "--layer 3: the template has 3 layers".
        const std::int32_t layer = ParseIntArgument(*text, "--layer", 0, 1000000);
        if (layer >= project.GetLayerCount())
            Fail("--layer " + *text + ": the template has " + std::to_string(project.GetLayerCount()) +
                 " layers");
        project.SetActiveLayer(layer);
    }
    // Checked after any --layer choice, so it tests the layer that will be exported.
    if (!project.CurrentLayer())
        Fail("the template has no layer to export");
    // Set before PlacePhotos so that placing uses the chosen fit.
    if (fit_faces)
        project.fit_faces = *fit_faces;
    PlacePhotos(project, photos);
    // The print target is chosen and applied after the photos are placed and before the image is
    // saved.
    const PrintTargetResult target = ChoosePrintTarget(project, size, dpi);
    if (!target.target)
        Fail(target.error);
    ApplyPrintTarget(project, *target.target);
    ExportContext context;
    context.dpi = target.target->dpi;
    // --no-icc clears the sRGB tag for the export.
    context.srgb_tag = !args.Flag("--no-icc");
    std::string error;
    // A save error ends the run with its message, and no photo warnings are printed.
    if (!project.SaveImage(out, 0, 0, context, &error))
        Fail(error);
    // The picture is written either way; a photo that could not be placed is told, and makes
    // the run fail unless that is accepted.
    for (const FailedPhoto& photo : project.failed_photos) {
        // --json gives one JSON object per unplaced photo; otherwise a text warning with the
        // reason is printed.
        if (args.Flag("--json"))
            std::fprintf(stderr, "%s\n",
                         JsonLine({{"warning", "photo not placed"},
                                   {"file", photo.file},
                                   {"message", photo.reason}})
                             .c_str());
        else
            std::fprintf(stderr, "dez render: warning: photo not placed: %s\n",
                         photo.reason.c_str());
    }
    // Fail comes after the image is written, so OUT exists even when the exit status reports
    // failure.
    if (!project.failed_photos.empty() && !args.Flag("--allow-missing"))
        Fail(out + " was written without " + std::to_string(project.failed_photos.size()) +
             " photos that could not be placed (--allow-missing accepts that)");
    return 0;
}

// The registered help states that the format follows OUT's extension; this code passes only the
// path to SaveImage.
const RegisterCommand registered({"render", kUsage.substr(7),
                                  "export the active layer (or --layer N) as an image; the "
                                  "format follows OUT's extension (bmp jpg spt png gif tif ico)",
                                  RunRender});

}  // namespace
