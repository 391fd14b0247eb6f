// dez info: the template as read at a view size, as JSON. The file is left as it is. With
// photos placed, each filled placeholder also tells how sharp its photo prints.
#include <cerrno>
#include <cstdio>

#include "arguments.h"
#include "command.h"
#include "export/effective_resolution.h"
#include "export/print_target.h"
#include "files/file_io.h"
#include "open_template.h"
#include "place_photos.h"
#include "platform/gui_session.h"
#include "project_json.h"

namespace {

// substr(5) of this string, without "info ", is the registered usage.
constexpr std::string_view kUsage =
    "info FILE [--view WxH] [--mode 0|1] [--photos P1,P2,...] [--size WxH[mm|cm|in]] [--dpi D]";

// The photos of the current layer's placeholders loaded, and the resolution each prints at
// on the card's print size.
ItemDpi PlacedPhotoResolutions(CProject& project, const std::optional<PrintSize>& size,
                               std::int32_t dpi) {
    // A print target that cannot be chosen ends the run before any picture is loaded.
    const PrintTargetResult target = ChoosePrintTarget(project, size, dpi);
    if (!target.target)
        Fail(target.error);
    // Only photo items on the current layer are loaded. This happens before LayerResolutions, so
    // the resolutions are measured from the loaded pictures.
    for (const auto& item : project.CurrentLayer()->items)
        if (item->type == kPhoto)
            project.LoadItemPictures(*item);
    ItemDpi found;
    // Maps each item to its dpi on the target's size in inches; items missing from the result get
    // no entry.
    for (const PlaceholderResolution& r :
         LayerResolutions(project, target.target->width_in, target.target->height_in))
        found[r.item] = r.dpi;
    return found;
}

int RunInfo(const std::vector<std::string>& words) {
    const Arguments args(words, {"--view", "--mode", "--photos", "--size", "--dpi"});
    args.ExpectPositional(1, 1, kUsage);
    const std::optional<SizeArgument> view = ViewOption(args);
    const std::vector<std::string> photos = PhotosOption(args);
    // The mode defaults to design without --photos and to use mode with them. An explicit --mode 0
    // together with --photos is rejected.
    const std::int32_t mode = ModeOption(args, photos.empty() ? kDesignMode : kUseMode);
    if (!photos.empty() && mode != kUseMode)
        UsageError("--photos places photos in use mode; drop --mode 0");
    const std::optional<PrintSize> size = SizeOption(args);
    const std::int32_t dpi = DpiOption(args);

    // Created only when photos are given, and before the template is opened, so it outlives all of
    // the work below.
    std::optional<GuiSession> session;  // decoding photos needs one
    if (!photos.empty())
        session.emplace();
    OpenedTemplate opened;
    OpenTemplate(opened, args.positional()[0], mode, view);
    CProject& project = opened.project;
    ItemDpi effective_dpi;
    if (!photos.empty()) {
        // This is checked before placing, since PlacePhotos and the loading loop both work on the
        // current layer.
        if (!project.CurrentLayer())
            Fail("the template has no layer to place photos in");
        PlacePhotos(project, photos);
        effective_dpi = PlacedPhotoResolutions(project, size, dpi);
    }
    // Without --photos, effective_dpi stays empty and no placeholder gains an effective_dpi field.
    if (!WriteProjectInfoJson(stdout, project, opened.header, opened.owner.messages,
                              effective_dpi))
        Fail("cannot write to standard output: " + ErrorText(errno));
    return 0;
}

const RegisterCommand registered({"info", kUsage.substr(5),
                                  "print the template as JSON: header, layers with their items, "
                                  "groups, as read at the view size (default: the template's "
                                  "size) in design mode or with --mode 1 in use mode; with "
                                  "--photos each filled photo placeholder adds "
                                  "\"effective_dpi\", its photo's pixels per printed inch",
                                  RunInfo});

}  // namespace
