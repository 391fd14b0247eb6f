// dez batch: the fully automatic batch run of a template over a folder of photos (use mode),
// on several workers at once, as one shard of a larger run, or as a listing of what a run
// would write.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "arguments.h"
#include "batch/batch_formats.h"
#include "batch/batch_heap.h"
#include "batch/batch_jobs.h"
#include "batch/batch_outputs.h"
#include "batch/batch_photos.h"
#include "batch/batch_resume.h"
#include "batch/photo_list.h"
#include "batch_progress.h"
#include "batch_resolution.h"
#include "batch_shard.h"
#include "batch_status_command.h"
#include "command.h"
#include "export/effective_resolution.h"
#include "export/print_target.h"
#include "files/file_io.h"
#include "json_writer.h"
#include "open_template.h"
#include "platform/gui_session.h"

namespace {

// The text after "batch " also serves as the registered usage, via kUsage.substr(6).
constexpr std::string_view kUsage =
    "batch FILE --src DIR|--list FILE --dst DIR [--per-group N] "
    "[--format INDEX|jpg|...|crd+jpg|all] [--prefix P] [--view WxH] [--jobs N] "
    "[--shard I/N|auto [--shards N]] [--dry-run] [--dpi D] [--size WxH[mm|cm|in]] "
    "[--min-dpi D] [--no-icc] [--fit faces|standard] [--allow-missing] [--json]";

// Everything ParseOptions reads from the command line; RunBatch reads it only after parsing, and
// it does not change afterwards.
struct BatchOptions {
    std::string file;
    std::string list;  // --list: the photos from this file instead of a scan of --src
    BatchSettings settings;
    std::optional<SizeArgument> view;
    int jobs = 1;
    BatchShard shard;
    bool dry_run = false;
    // A dpi of 0 and an empty size are left for ChoosePrintTarget to resolve from the project.
    std::int32_t dpi = 0;
    std::optional<PrintSize> size;
    double min_dpi = kDefaultMinEffectiveDpi;
    bool srgb_tag = true;
    // Empty means --fit was not given, so each worker keeps the template's own fit_faces setting.
    std::optional<bool> fit_faces;
    bool allow_missing = false;  // results that lack a photo still count as success
    bool json = false;           // lines on standard error are JSON objects
};

// Ends the run through UsageError when the option is absent, so callers always get a value.
std::string Required(const Arguments& args, std::string_view option) {
    const auto value = args.Value(option);
    if (!value)
        UsageError(std::string(option) + " is required; usage: dez " + std::string(kUsage));
    return *value;
}

// --src and --list exclude each other, exactly one of them is required, and --dst is always
// required.
BatchOptions ParseOptions(const std::vector<std::string>& words) {
    const Arguments args(
        words,
        {"--src", "--list", "--dst", "--per-group", "--format", "--prefix", "--view", "--jobs",
         "--shard", "--shards", "--dpi", "--size", "--min-dpi", "--fit"},
        {"--dry-run", "--no-icc", "--allow-missing", "--json"});
    args.ExpectPositional(1, 1, kUsage);
    BatchOptions options;
    options.file = args.positional()[0];
    if (const auto list = args.Value("--list")) {
        if (args.Value("--src"))
            UsageError("--src and --list exclude each other");
        options.list = *list;
        // With --list, the source-folder check runs on whatever PhotoListFolder derives from the
        // list file.
        options.settings.source = PhotoListFolder(*list);
    } else {
        options.settings.source = Required(args, "--src");
    }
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
    // hardware_concurrency may return 0, so max with 1u keeps the default at one or more jobs; an
    // explicit --jobs is limited to 1..256.
    options.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    if (const auto text = args.Value("--jobs"))
        options.jobs = ParseIntArgument(*text, "--jobs", 1, 256);
    std::optional<std::int32_t> shards;
    if (const auto text = args.Value("--shards"))
        shards = ParseIntArgument(*text, "--shards", 1, 1000000);
    if (const auto text = args.Value("--shard")) {
        const BatchShardChoice choice =
            ChooseBatchShard(*text, shards, [](const char* name) { return std::getenv(name); });
        if (!choice.error.empty())
            UsageError(choice.error);
        options.shard = choice.shard;
    } else if (shards) {
        UsageError("--shards is taken only with --shard auto");
    }
    options.dry_run = args.Flag("--dry-run");
    options.dpi = DpiOption(args);
    options.size = SizeOption(args);
    if (const auto text = args.Value("--min-dpi"))
        options.min_dpi = ParseIntArgument(*text, "--min-dpi", 1, kMaxDpi);
    options.srgb_tag = !args.Flag("--no-icc");
    options.fit_faces = FitFacesOption(args);
    options.allow_missing = args.Flag("--allow-missing");
    options.json = args.Flag("--json");
    return options;
}

// The template as the checks see it: a file that cannot be opened as a template leaves the
// project empty and without a file name, so that the checks report it in their order.
struct CheckedTemplate {
    LoadedTemplate loaded;
    OpenedTemplate opened;
    std::string refusal;  // why the file cannot be opened as a template
};

// OpenDecodedTemplate runs only after LoadTemplate succeeds; otherwise checked.refusal holds the
// reason and the default project is what gets checked.
void OpenForChecks(CheckedTemplate& checked, const BatchOptions& options) {
    if (LoadTemplate(*checked.opened.project.strings, options.file, checked.loaded,
                     &checked.refusal, TemplateCheck::kWhole))
        OpenDecodedTemplate(checked.opened, checked.loaded.decoded, options.file, 1,
                            options.view);
}

// A --dst folder that is missing is made for the run, as long as the folder it goes into is
// there.
bool IsFolderToMake(const std::string& destination) {
    // A trailing separator leaves no filename, so "a/b/" is treated as "a/b" with parent "a". A
    // bare "out" gets "." as its parent.
    std::filesystem::path folder(destination);
    if (!folder.has_filename())
        folder = folder.parent_path();
    std::filesystem::path parent = folder.parent_path();
    if (parent.empty())
        parent = ".";
    std::error_code ec;
    // Returns true only if the folder is absent, the existence test raised no error, and the
    // parent is a directory. If the existence test fails, nothing is made.
    return !std::filesystem::exists(folder, ec) && !ec &&
           std::filesystem::is_directory(parent, ec);
}

void MakeDestination(const std::string& destination) {
    std::error_code ec;
    // create_directory returns false both for a folder that already exists and on error, so Fail
    // is reached only when ec is set. A folder made meanwhile by another shard is therefore
    // accepted.
    if (!std::filesystem::create_directory(destination, ec) && ec)
        Fail("cannot make the folder --dst " + destination + ": " + ec.message());
}

// One line per failed check, in the order of checking, each naming what it is about. A
// template that cannot be opened is told by the reason it was refused, and has no
// placeholders to count.
std::vector<std::string> FailedCheckLines(const CheckedTemplate& checked,
                                          const BatchOptions& options) {
    const CProject& project = checked.opened.project;
    std::vector<std::string> lines;
    for (const std::int32_t id : project.FailedBatchChecks(options.settings)) {
        std::string about;
        switch (id) {
            case IDS_BAD_SOURCE_FOLDER:
                // The message names whichever option supplied the source: --src or --list.
                about = options.list.empty() ? "--src " + options.settings.source
                                             : "--list " + options.list;
                break;
            case IDS_BAD_DEST_FOLDER:
                // A missing --dst whose parent exists is not a failure, because RunBatch makes the
                // folder before recording.
                if (IsFolderToMake(options.settings.destination))
                    continue;
                about = "--dst " + options.settings.destination;
                break;
            case IDS_CHOOSE_TEMPLATE:
            case IDS_NO_PLACEHOLDERS:
                // After a refusal, IDS_CHOOSE_TEMPLATE becomes the refusal text with no "(...)"
                // suffix, and IDS_NO_PLACEHOLDERS is dropped.
                if (!checked.refusal.empty()) {
                    if (id == IDS_CHOOSE_TEMPLATE)
                        lines.push_back(checked.refusal);
                    continue;
                }
                about = options.file;
                break;
            // Any other failed id is reported against the --per-group value.
            default:
                about = "--per-group " + std::to_string(options.settings.per_group);
                break;
        }
        // Each line has the form "<resource text> (<option and value>)".
        lines.push_back(project.LoadResString(id) + " (" + about + ")");
    }
    return lines;
}

// The files a result of `format` is written as.
std::string ResultFiles(const std::string& name, std::int32_t format) {
    std::string files;
    // Joins the entries with single spaces: entries x and y give "x y".
    for (const std::string& entry : BatchResultEntries(name, format))
        files += (files.empty() ? "" : " ") + entry;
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
            // Each placeholder line is one of three kinds. An empty photo prints "(empty)", a dpi
            // of 0 or less counts as unreadable, and otherwise the dpi is shown and marked "(low)"
            // when below --min-dpi.
            if (p.photo.empty())
                std::printf("    placeholder %d: (empty)\n", p.placeholder);
            else if (p.dpi <= 0)
                std::printf("    placeholder %d: %s (unreadable%s%s)\n", p.placeholder,
                            p.photo.c_str(), p.unreadable.empty() ? "" : ": ",
                            p.unreadable.c_str());
            else
                std::printf("    placeholder %d: %s effective_dpi %.1f%s\n", p.placeholder,
                            p.photo.c_str(), p.dpi, p.dpi < options.min_dpi ? " (low)" : "");
        }
    }
    // Runs once, after every group has been measured on the same project.
    project.ClearBatchPlaceholders();
}

// A manifest's warning for a photo that prints below the lowest resolution.
std::string LowResolutionWarning(const PlaceholderDpi& p, double min_dpi) {
    char text[64];
    // With dpi 143.27 and min_dpi 200 this gives " prints at 143.3 dpi, below 200". snprintf
    // truncates to the 64-byte buffer.
    std::snprintf(text, sizeof text, " prints at %.1f dpi, below %.0f", p.dpi, min_dpi);
    return "placeholder " + std::to_string(p.placeholder) + ": " + p.photo + text;
}

// The summary's list of results with photos too small for their placeholders; in JSON mode one
// line for each such photo.
void PrintBlurryCards(const std::vector<CardResolution>& cards, std::size_t results,
                      double min_dpi, bool json) {
    // Prints nothing in either mode when no result has a low photo.
    if (cards.empty())
        return;
    if (json) {
        // Writes one JSON line per low photo. effective_dpi is a string from std::to_string, so
        // 143.27 appears as "143.270000".
        for (const CardResolution& card : cards)
            for (const PlaceholderDpi& p : card.low)
                std::fprintf(stderr, "%s\n",
                             JsonLine({{"warning", "photo below the lowest resolution"},
                                       {"result", card.name},
                                       {"file", p.photo},
                                       {"effective_dpi", std::to_string(p.dpi)}})
                                 .c_str());
        return;
    }
    // Example header: "dez batch: photos below 200 dpi in 2 of 10 results:".
    std::fprintf(stderr, "dez batch: photos below %.0f dpi in %zu of %zu results:\n", min_dpi,
                 cards.size(), results);
    for (const CardResolution& card : cards)
        for (const PlaceholderDpi& p : card.low)
            std::fprintf(stderr, "dez batch:   %s placeholder %d: %s effective_dpi %.1f\n",
                         card.name.c_str(), p.placeholder, p.photo.c_str(), p.dpi);
}

// The last line: how many results were written, how many of them lack a photo, how many failed.
void PrintSummary(const BatchSummary& summary, std::size_t groups, const BatchOptions& options) {
    const std::string& destination = options.settings.destination;
    // Writes one JSON object with all counts widened to std::int64_t, nested under "summary".
    if (options.json) {
        JsonWriter json;
        json.BeginObject(true);
        json.Key("summary");
        json.BeginObject(true);
        const std::pair<std::string_view, std::int64_t> counts[] = {
            {"results", std::int64_t(groups)},
            {"written", summary.results},
            {"incomplete", summary.incomplete},
            {"failed", std::int64_t(summary.failed.size())},
            {"missing_photos", std::int64_t(summary.missing.size())}};
        for (const auto& [key, count] : counts) {
            json.Key(key);
            json.Int(count);
        }
        json.Key("destination");
        json.String(destination);
        json.EndObject();
        json.EndObject();
        std::fprintf(stderr, "%s\n", json.text().c_str());
        return;
    }
    // Example: 8 written of 10, with 2 incomplete lacking 3 photos and 1 failed, gives "8 of 10
    // results written to out; 2 of them without 3 photos that could not be placed (--allow-missing
    // accepts that); 1 failed".
    std::string line = std::to_string(summary.results) + " of " + std::to_string(groups) +
                       " results written to " + destination;
    if (summary.incomplete > 0)
        line += "; " + std::to_string(summary.incomplete) + " of them without " +
                std::to_string(summary.missing.size()) + " photos that could not be placed" +
                (options.allow_missing ? "" : " (--allow-missing accepts that)");
    if (!summary.failed.empty())
        line += "; " + std::to_string(summary.failed.size()) + " failed";
    std::fprintf(stderr, "dez batch: %s\n", line.c_str());
}

// What a recorded result must have been made with to count for this run: the template, every
// option that changes a result, and the photo list.
std::string RunFingerprint(const CheckedTemplate& checked, const BatchOptions& options,
                           const PrintTarget& target, const std::vector<std::string>& photos) {
    const BatchSettings& settings = options.settings;
    // Each setting goes on its own line. fit is empty when --fit was not given, and size and dpi
    // come from the chosen print target rather than the raw options.
    std::string text =
        "format " + std::to_string(settings.format) + "\nper-group " +
        std::to_string(settings.per_group) + "\nprefix " + settings.prefix + "\nsize " +
        std::to_string(target.pixels.width) + "x" + std::to_string(target.pixels.height) +
        "\ndpi " + std::to_string(target.dpi) + "\nicc " + (options.srgb_tag ? "1" : "0") +
        "\nfit " + (options.fit_faces ? (*options.fit_faces ? "faces" : "standard") : "");
    // The view line is present only with --view, so runs with and without it get different text.
    if (options.view)
        text += "\nview " + std::to_string(options.view->width) + "x" +
                std::to_string(options.view->height);
    // Combines the template's raw bytes, this text and the photo list. --jobs, --shard, --min-dpi
    // and --allow-missing are not part of it.
    return BatchRunFingerprint(checked.loaded.bytes, text, photos);
}

// Each worker owns its own opened template, and Project() hands RunBatchJobs that worker's
// project.
struct TemplateWorker : BatchWorker {
    OpenedTemplate opened;
    CProject& Project() override { return opened.project; }
};

int RunBatch(const std::vector<std::string>& words) {
    // "status" as the first word branches off before option parsing, so "dez batch status DST"
    // never reaches ParseOptions.
    if (!words.empty() && words[0] == "status")
        return RunBatchStatus({words.begin() + 1, words.end()});
    const BatchOptions options = ParseOptions(words);
    CheckedTemplate checked;
    OpenForChecks(checked, options);
    // Every failed check is printed before returning 1, so one run shows all of them.
    const std::vector<std::string> failed = FailedCheckLines(checked, options);
    for (const std::string& line : failed)
        std::fprintf(stderr, "dez batch: %s\n", line.c_str());
    if (!failed.empty())
        return 1;

    // Photos come from a scan of --src or from the --list file; an unreadable list ends the run
    // with its reason.
    std::vector<std::string> photos;
    std::string reason;
    if (options.list.empty())
        CollectBatchPhotos(options.settings.source, photos);
    else if (!ReadPhotoList(options.list, photos, reason))
        Fail(reason);
    // Groups are planned over the whole photo list before ShardOf takes this shard's part, so
    // every shard starts from the same plan.
    const std::vector<BatchGroup> all_groups =
        PlanBatchGroups(photos, options.settings.per_group, options.settings.prefix);
    const std::vector<BatchGroup> shard_groups =
        ShardOf(all_groups, options.shard.index, options.shard.count);
    const PrintTargetResult target =
        ChoosePrintTarget(checked.opened.project, options.size, options.dpi);
    if (!target.target) {
        std::fprintf(stderr, "dez batch: %s\n", target.error.c_str());
        return 1;
    }
    // A dry run only prints. It makes no folder and no manifest, and a GuiSession stays alive
    // while the groups are measured.
    if (options.dry_run) {
        const GuiSession session;
        PrintDryRun(checked.opened.project, photos, shard_groups, options, *target.target);
        // ferror also catches write errors from earlier printf calls that fflush alone would not
        // report.
        if (std::ferror(stdout) || std::fflush(stdout) != 0)
            Fail("cannot write to standard output: " + ErrorText(errno));
        return 0;
    }

    // The destination is made only after all checks pass and only outside a dry run.
    if (IsFolderToMake(options.settings.destination))
        MakeDestination(options.settings.destination);
    // The recorder is given the fingerprint, the total group count and this shard's index and
    // count.
    BatchRecorder recorder(
        options.settings, photos, RunFingerprint(checked, options, *target.target, photos),
        std::int32_t(all_groups.size()), options.shard.index, options.shard.count);
    std::vector<BatchGroup> groups;
    // Start copies into groups only the shard's groups still to be done.
    if (!recorder.Start(shard_groups, groups, reason))
        Fail(reason);
    // Example: 10 shard groups with 7 still to do prints "3 of 10 results recorded in ... are
    // complete; skipped".
    if (groups.size() < shard_groups.size())
        std::fprintf(stderr, "dez batch: %zu of %zu results recorded in %s are complete; skipped\n",
                     shard_groups.size() - groups.size(), shard_groups.size(),
                     recorder.manifest_path().c_str());

    PrepareBatchHeap();
    const GuiSession session;
    // Runs once per worker. It opens the template from the bytes already decoded, then applies the
    // print target and any --fit choice to that worker's project.
    const BatchWorkerFactory make_worker = [&](std::string&) {
        auto worker = std::make_unique<TemplateWorker>();
        OpenDecodedTemplate(worker->opened, checked.loaded.decoded, options.file, 1,
                            options.view);
        ApplyPrintTarget(worker->opened.project, *target.target);
        if (options.fit_faces)
            worker->opened.project.fit_faces = *options.fit_faces;
        return std::unique_ptr<BatchWorker>(std::move(worker));
    };
    // The printer is told whether standard error is a terminal.
    BatchProgressPrinter printer(stderr, ::isatty(STDERR_FILENO) == 1, options.json);
    std::mutex printer_mutex;
    // report is called from record and handed to RunBatchJobs; the mutex serialises every use of
    // the printer.
    const auto report = [&](const BatchReport& line) {
        std::lock_guard lock(printer_mutex);
        printer.Report(line);
    };
    // Each finished result is measured for its manifest record and the summary on the worker
    // that drew it, from the photos it placed: nothing is decoded again.
    std::mutex blurry_mutex;
    // Keyed by group index, so the blurry list comes out in group order whichever worker finishes
    // first.
    std::map<std::int32_t, CardResolution> blurry_by_group;
    // Set by record from workers; it turns an otherwise successful run into exit status 1.
    std::atomic<bool> unrecorded{false};
    const auto record = [&](const BatchGroup& group, const BatchSummary& outcome,
                            CProject& project) {
        // Only placeholders below min_dpi go into card.low. A result with none of them is not kept
        // in blurry_by_group.
        CardResolution card =
            SummariseResolution(MeasurePlacedPhotos(project, *target.target), options.min_dpi);
        card.name = group.name;
        if (!card.low.empty()) {
            std::lock_guard lock(blurry_mutex);
            blurry_by_group[group.index] = card;
        }
        std::vector<std::string> warnings;
        for (const PlaceholderDpi& p : card.low)
            warnings.push_back(LowResolutionWarning(p, options.min_dpi));
        std::string why;
        // lowest_dpi is rounded to the nearest whole number: 149.5 becomes 150 and 149.4 becomes
        // 149.
        if (recorder.Record(group, outcome, std::int32_t(std::lround(card.lowest_dpi)),
                            std::move(warnings), why))
            return;
        // A result that could not be recorded is reported as a failed line, even though its files
        // may have been written.
        unrecorded = true;
        BatchReport line;
        line.kind = BatchReport::Kind::kFailed;
        line.text = why;
        report(line);
    };
    BatchContext context;
    // Every export uses the target's dpi and the --no-icc choice.
    context.export_context.dpi = target.target->dpi;
    context.export_context.srgb_tag = options.srgb_tag;
    const BatchSummary summary =
        RunBatchJobs(photos, groups, options.settings, context, options.jobs, make_worker, report,
                     record);
    // Progress output is finished before the summary, so the summary follows it.
    printer.Finish();
    PrintSummary(summary, groups.size(), options);
    std::vector<CardResolution> blurry;
    for (auto& [index, card] : blurry_by_group)
        blurry.push_back(std::move(card));
    PrintBlurryCards(blurry, groups.size(), options.min_dpi, options.json);
    // --allow-missing forgives only incomplete results, never failed or unrecorded ones.
    const bool complete = summary.incomplete == 0 || options.allow_missing;
    return summary.failed.empty() && !unrecorded && complete ? 0 : 1;
}

// substr(6) drops "batch " from kUsage for the registered usage text.
const RegisterCommand registered({"batch", kUsage.substr(6),
                                  "fill the template's photo placeholders with the photos of a "
                                  "folder, group after group, one result per group; 'dez batch "
                                  "status DST [--json]' tells whether a run is complete",
                                  RunBatch});

}  // namespace
