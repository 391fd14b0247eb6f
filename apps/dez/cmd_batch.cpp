// dez batch: the fully automatic batch run of a template over a folder of photos (use mode),
// on several workers at once, as one shard of a larger run, or as a listing of what a run
// would write.
#include <filesystem>
#include <thread>

#include "arguments.h"
#include "batch_progress.h"
#include "batch_resolution.h"
#include "command.h"
#include "files/effective_resolution.h"
#include "gfx/gui_session.h"
#include "open_template.h"
#include "output/batch_formats.h"
#include "output/batch_heap.h"
#include "output/batch_jobs.h"
#include "output/batch_photos.h"
#include "output/print_target.h"

namespace {

constexpr std::string_view kUsage =
    "batch FILE --src DIR --dst DIR [--per-group N] [--format INDEX|jpg|...|crd+jpg|all] "
    "[--prefix P] [--view WxH] [--jobs N] [--shard I/N] [--dry-run] [--dpi D] "
    "[--size WxH[mm|cm|in]] [--min-dpi D] [--no-icc] [--fit faces|standard]";

struct BatchOptions {
    std::string file;
    BatchSettings settings;
    std::optional<SizeArgument> view;
    int jobs = 1;
    std::int32_t shard = 1;
    std::int32_t shards = 1;
    bool dry_run = false;
    std::int32_t dpi = 0;
    std::optional<PrintSize> size;
    double min_dpi = kDefaultMinEffectiveDpi;
    bool srgb_tag = true;
    std::optional<bool> fit_faces;
};

std::string Required(const Arguments& args, std::string_view option) {
    const auto value = args.Value(option);
    if (!value)
        UsageError(std::string(option) + " is required; usage: dez " + std::string(kUsage));
    return *value;
}

BatchOptions ParseOptions(const std::vector<std::string>& words) {
    const Arguments args(words,
                         {"--src", "--dst", "--per-group", "--format", "--prefix", "--view",
                          "--jobs", "--shard", "--dpi", "--size", "--min-dpi", "--fit"},
                         {"--dry-run", "--no-icc"});
    args.ExpectPositional(1, 1, kUsage);
    BatchOptions options;
    options.file = args.positional()[0];
    options.settings.source = Required(args, "--src");
    options.settings.destination = Required(args, "--dst");
    if (const auto text = args.Value("--per-group"))
        options.settings.per_group = ParseIntArgument(*text, "--per-group", 0, 1000000);
    if (const auto text = args.Value("--format")) {
        const std::optional<int> format = ParseBatchFormat(*text);
        if (!format)
            UsageError(
                "--format must be 0..13, jpg, bmp, gif, png, tif, ico, crd, crd+EXT or "
                "all, not '" +
                *text + "'");
        options.settings.format = *format;
    }
    if (const auto text = args.Value("--prefix")) {
        if (text->find('/') != std::string::npos)
            UsageError("--prefix may not contain '/': results go into the --dst folder");
        options.settings.prefix = *text;
    }
    options.view = ViewOption(args);
    options.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    if (const auto text = args.Value("--jobs"))
        options.jobs = ParseIntArgument(*text, "--jobs", 1, 256);
    if (const auto text = args.Value("--shard")) {
        const auto slash = text->find('/');
        if (slash == std::string::npos)
            UsageError("--shard must be I/N, not '" + *text + "'");
        options.shards = ParseIntArgument(text->substr(slash + 1), "--shard's N", 1, 1000000);
        options.shard = ParseIntArgument(text->substr(0, slash), "--shard's I", 1, options.shards);
    }
    options.dry_run = args.Flag("--dry-run");
    options.dpi = DpiOption(args);
    options.size = SizeOption(args);
    if (const auto text = args.Value("--min-dpi"))
        options.min_dpi = ParseIntArgument(*text, "--min-dpi", 1, kMaxDpi);
    options.srgb_tag = !args.Flag("--no-icc");
    options.fit_faces = FitFacesOption(args);
    return options;
}

// The template as the checks see it: a file that is missing or cannot be read leaves the
// project empty and without a file name, so that the checks report it in their order.
struct CheckedTemplate {
    DecodedProjectFile decoded;
    OpenedTemplate opened;
    std::string unreadable;  // why the file could not be read
};

void OpenForChecks(CheckedTemplate& checked, const BatchOptions& options) {
    std::string bytes;
    std::error_code ec;
    if (!std::filesystem::exists(options.file, ec)) {
        checked.unreadable = options.file + ": no such file";
        return;
    }
    if (!LoadProjectFile(options.file, bytes, checked.decoded, &checked.unreadable))
        return;
    checked.unreadable.clear();
    OpenDecodedTemplate(checked.opened, checked.decoded, options.file, 1, options.view);
}

// One line per failed check, in the order of checking, each naming what it is about.
std::vector<std::string> FailedCheckLines(const CheckedTemplate& checked,
                                          const BatchOptions& options) {
    const CProject& project = checked.opened.project;
    std::vector<std::string> lines;
    for (const std::int32_t id : project.FailedBatchChecks(options.settings)) {
        std::string about;
        switch (id) {
            case IDS_BAD_SOURCE_FOLDER:
                about = "--src " + options.settings.source;
                break;
            case IDS_BAD_DEST_FOLDER:
                about = "--dst " + options.settings.destination;
                break;
            case IDS_CHOOSE_TEMPLATE:
                about = checked.unreadable;
                break;
            case IDS_NO_PLACEHOLDERS:
                about = options.file;
                break;
            default:
                about = "--per-group " + std::to_string(options.settings.per_group);
                break;
        }
        lines.push_back(project.LoadResString(id) + " (" + about + ")");
    }
    return lines;
}

// The files a result of `format` is written as.
std::string ResultFiles(const std::string& name, std::int32_t format) {
    const BatchFormat& chosen = kBatchFormats[std::size_t(format)];
    if (chosen.save_all)
        return name + "_" + name + "/";
    std::string files = chosen.project_file ? name + ".crd" : "";
    if (chosen.image_ext)
        files += (files.empty() ? "" : " ") + name + chosen.image_ext;
    return files;
}

// For every result: its files, then each placeholder with the photo it takes and the
// resolution that photo prints at.
void PrintDryRun(CProject& project, const std::vector<std::string>& photos,
                 const std::vector<BatchGroup>& groups, const BatchOptions& options,
                 const PrintTarget& target) {
    for (const BatchGroup& group : groups) {
        std::printf("%s\n", ResultFiles(group.name, options.settings.format).c_str());
        for (const PlaceholderDpi& p :
             MeasureBatchGroup(project, photos, group, options.settings.per_group, target)) {
            if (p.photo.empty())
                std::printf("    placeholder %d: (empty)\n", p.placeholder);
            else if (p.dpi <= 0)
                std::printf("    placeholder %d: %s (unreadable)\n", p.placeholder,
                            p.photo.c_str());
            else
                std::printf("    placeholder %d: %s effective_dpi %.1f%s\n", p.placeholder,
                            p.photo.c_str(), p.dpi, p.dpi < options.min_dpi ? " (low)" : "");
        }
    }
    project.ClearBatchPlaceholders();
}

// The summary's list of results with photos too small for their placeholders.
void PrintBlurryCards(const std::vector<BlurryCard>& cards, std::size_t results, double min_dpi) {
    if (cards.empty())
        return;
    std::fprintf(stderr, "dez batch: photos below %.0f dpi in %zu of %zu results:\n", min_dpi,
                 cards.size(), results);
    for (const BlurryCard& card : cards)
        for (const PlaceholderDpi& p : card.placeholders)
            std::fprintf(stderr, "dez batch:   %s placeholder %d: %s effective_dpi %.1f\n",
                         card.name.c_str(), p.placeholder, p.photo.c_str(), p.dpi);
}

struct TemplateWorker : BatchWorker {
    OpenedTemplate opened;
    CProject& Project() override { return opened.project; }
};

int RunBatch(const std::vector<std::string>& words) {
    const BatchOptions options = ParseOptions(words);
    CheckedTemplate checked;
    OpenForChecks(checked, options);
    const std::vector<std::string> failed = FailedCheckLines(checked, options);
    for (const std::string& line : failed)
        std::fprintf(stderr, "dez batch: %s\n", line.c_str());
    if (!failed.empty())
        return 1;

    std::vector<std::string> photos;
    CollectBatchPhotos(options.settings.source, photos);
    const std::vector<BatchGroup> groups =
        ShardOf(PlanBatchGroups(photos, options.settings.per_group, options.settings.prefix),
                options.shard, options.shards);
    const PrintTargetResult target =
        ChoosePrintTarget(checked.opened.project, options.size, options.dpi);
    if (!target.target) {
        std::fprintf(stderr, "dez batch: %s\n", target.error.c_str());
        return 1;
    }
    if (options.dry_run) {
        const GuiSession session;
        PrintDryRun(checked.opened.project, photos, groups, options, *target.target);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    PrepareBatchHeap();
    const GuiSession session;
    const BatchWorkerFactory make_worker = [&](std::string&) {
        auto worker = std::make_unique<TemplateWorker>();
        OpenDecodedTemplate(worker->opened, checked.decoded, options.file, 1, options.view);
        ApplyPrintTarget(worker->opened.project, *target.target);
        worker->opened.project.export_srgb_tag = options.srgb_tag;
        if (options.fit_faces)
            worker->opened.project.fit_faces = *options.fit_faces;
        return std::unique_ptr<BatchWorker>(std::move(worker));
    };
    BatchProgressPrinter printer(stderr, ::isatty(STDERR_FILENO) == 1);
    const BatchSummary summary =
        RunBatchJobs(photos, groups, options.settings, options.jobs, make_worker,
                     [&](const BatchReport& report) { printer.Report(report); });
    printer.Finish();
    std::fprintf(stderr, "dez batch: %d of %zu results written to %s\n", summary.results,
                 groups.size(), options.settings.destination.c_str());
    PrintBlurryCards(FindBlurryCards(checked.opened.project, photos, groups,
                                     options.settings.per_group, *target.target, options.min_dpi),
                     groups.size(), options.min_dpi);
    return summary.failed.empty() ? 0 : 1;
}

const RegisterCommand registered({"batch", kUsage.substr(6),
                                  "fill the template's photo placeholders with the photos of a "
                                  "folder, group after group, one result per group",
                                  RunBatch});

}  // namespace
