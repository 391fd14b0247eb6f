// dez batch: the fully automatic batch run of a template over a folder of photos (use mode),
// on several workers at once, as one shard of a larger run, or as a listing of what a run
// would write.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "arguments.h"
#include "batch_progress.h"
#include "batch_shard.h"
#include "batch_status_command.h"
#include "command.h"
#include "gfx/gui_session.h"
#include "open_template.h"
#include "output/batch_formats.h"
#include "output/batch_jobs.h"
#include "output/batch_outputs.h"
#include "output/batch_photos.h"
#include "output/batch_resume.h"
#include "output/photo_list.h"

namespace {

constexpr std::string_view kUsage =
    "batch FILE --src DIR|--list FILE --dst DIR [--per-group N] "
    "[--format INDEX|jpg|...|crd+jpg|all] [--prefix P] [--view WxH] [--jobs N] "
    "[--shard I/N|auto [--shards N]] [--dry-run] [--dpi D]";

struct BatchOptions {
    std::string file;
    std::string list;  // --list: the photos from this file instead of a scan of --src
    BatchSettings settings;
    std::optional<SizeArgument> view;
    int jobs = 1;
    BatchShard shard;
    bool dry_run = false;
    std::int32_t dpi = 0;
};

std::string Required(const Arguments& args, std::string_view option) {
    const auto value = args.Value(option);
    if (!value)
        UsageError(std::string(option) + " is required; usage: dez " + std::string(kUsage));
    return *value;
}

BatchOptions ParseOptions(const std::vector<std::string>& words) {
    const Arguments args(words,
                         {"--src", "--list", "--dst", "--per-group", "--format", "--prefix",
                          "--view", "--jobs", "--shard", "--shards", "--dpi"},
                         {"--dry-run"});
    args.ExpectPositional(1, 1, kUsage);
    BatchOptions options;
    options.file = args.positional()[0];
    if (const auto list = args.Value("--list")) {
        if (args.Value("--src"))
            UsageError("--src and --list exclude each other");
        options.list = *list;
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
    return options;
}

// The template as the checks see it: a file that is missing or cannot be read leaves the
// project empty and without a file name, so that the checks report it in their order.
struct CheckedTemplate {
    std::string bytes;  // the file as read
    DecodedProjectFile decoded;
    OpenedTemplate opened;
    std::string unreadable;  // why the file could not be read
};

void OpenForChecks(CheckedTemplate& checked, const BatchOptions& options) {
    std::error_code ec;
    if (!std::filesystem::exists(options.file, ec)) {
        checked.unreadable = options.file + ": no such file";
        return;
    }
    if (!LoadProjectFile(options.file, checked.bytes, checked.decoded, &checked.unreadable))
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
                about = options.list.empty() ? "--src " + options.settings.source
                                             : "--list " + options.list;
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
    std::string files;
    for (const std::string& entry : BatchResultEntries(name, format))
        files += (files.empty() ? "" : " ") + entry;
    return files;
}

// For every result: its files, then each placeholder with the photo it takes.
void PrintDryRun(CProject& project, const std::vector<std::string>& photos,
                 const std::vector<BatchGroup>& groups, const BatchSettings& settings) {
    for (const BatchGroup& group : groups) {
        std::printf("%s\n", ResultFiles(group.name, settings.format).c_str());
        project.PlaceBatchGroup(photos, group.first, settings.per_group);
        int k = 0;
        for (const auto& item : project.CurrentLayer()->items)
            if (item->type == kPhoto)
                std::printf("    placeholder %d: %s\n", ++k,
                            item->image_file.empty() ? "(empty)" : item->image_file.c_str());
    }
    project.ClearBatchPlaceholders();
}

// Every card makes and drops buffers of several megabytes, and the first touch of fresh memory
// costs a page fault for every 4 KB page: without care, these faults take a third of a run. So
// freed memory is kept in the process for the next card instead of being handed back to the
// system; all workers share one heap, so that memory one worker freed serves the next buffer of
// any other; and the heap grows once by a large reserve marked for huge pages, which fault in
// 2 MB at a time. Only the pages touched count as memory in use.
void PrepareHeap() {
    constexpr int kLargestHeapBlock = 32 << 20;
    constexpr int kHeapReserve = 512 << 20;
    constexpr std::uintptr_t kHugePage = 2 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TOP_PAD, kHeapReserve);
    // A block larger than the heap has free makes it grow by the reserve.
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile block = malloc(8 << 20);
    free(block);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (end > from)
        madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}

// What a recorded result must have been made with to count for this run: the template, every
// option that changes a result, and the photo list.
std::string RunFingerprint(const CheckedTemplate& checked, const BatchOptions& options,
                           const std::vector<std::string>& photos) {
    const BatchSettings& settings = options.settings;
    std::string text = "format " + std::to_string(settings.format) + "\nper-group " +
                       std::to_string(settings.per_group) + "\nprefix " + settings.prefix +
                       "\ndpi " + std::to_string(options.dpi);
    if (options.view)
        text += "\nview " + std::to_string(options.view->width) + "x" +
                std::to_string(options.view->height);
    return BatchRunFingerprint(checked.bytes, text, photos);
}

struct TemplateWorker : BatchWorker {
    OpenedTemplate opened;
    CProject& Project() override { return opened.project; }
};

int RunBatch(const std::vector<std::string>& words) {
    if (!words.empty() && words[0] == "status")
        return RunBatchStatus({words.begin() + 1, words.end()});
    const BatchOptions options = ParseOptions(words);
    CheckedTemplate checked;
    OpenForChecks(checked, options);
    const std::vector<std::string> failed = FailedCheckLines(checked, options);
    for (const std::string& line : failed)
        std::fprintf(stderr, "dez batch: %s\n", line.c_str());
    if (!failed.empty())
        return 1;

    std::vector<std::string> photos;
    std::string reason;
    if (options.list.empty())
        CollectBatchPhotos(options.settings.source, photos);
    else if (!ReadPhotoList(options.list, photos, reason))
        Fail(reason);
    const std::vector<BatchGroup> all_groups =
        PlanBatchGroups(photos, options.settings.per_group, options.settings.prefix);
    const std::vector<BatchGroup> shard_groups =
        ShardOf(all_groups, options.shard.index, options.shard.count);
    if (options.dry_run) {
        PrintDryRun(checked.opened.project, photos, shard_groups, options.settings);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    BatchRecorder recorder(options.settings, photos, RunFingerprint(checked, options, photos),
                           std::int32_t(all_groups.size()), options.shard.index,
                           options.shard.count);
    std::vector<BatchGroup> groups;
    if (!recorder.Start(shard_groups, groups, reason))
        Fail(reason);
    if (groups.size() < shard_groups.size())
        std::fprintf(stderr, "dez batch: %zu of %zu results recorded in %s are complete; skipped\n",
                     shard_groups.size() - groups.size(), shard_groups.size(),
                     recorder.manifest_path().c_str());

    PrepareHeap();
    const GuiSession session;
    const BatchWorkerFactory make_worker = [&](std::string&) {
        auto worker = std::make_unique<TemplateWorker>();
        OpenDecodedTemplate(worker->opened, checked.decoded, options.file, 1, options.view);
        worker->opened.project.export_dpi = options.dpi;
        return std::unique_ptr<BatchWorker>(std::move(worker));
    };
    BatchProgressPrinter printer(stderr, ::isatty(STDERR_FILENO) == 1);
    std::mutex printer_mutex;
    const auto report = [&](const BatchReport& line) {
        std::lock_guard lock(printer_mutex);
        printer.Report(line);
    };
    std::atomic<bool> unrecorded{false};
    const auto record = [&](const BatchGroup& group, const BatchSummary& outcome) {
        std::string why;
        if (recorder.Record(group, outcome, why))
            return;
        unrecorded = true;
        report({BatchReport::Kind::kFailed, why});
    };
    const BatchSummary summary =
        RunBatchJobs(photos, groups, options.settings, options.jobs, make_worker, report, record);
    printer.Finish();
    std::fprintf(stderr, "dez batch: %d of %zu results written to %s\n", summary.results,
                 groups.size(), options.settings.destination.c_str());
    return summary.failed.empty() && !unrecorded ? 0 : 1;
}

const RegisterCommand registered({"batch", kUsage.substr(6),
                                  "fill the template's photo placeholders with the photos of a "
                                  "folder, group after group, one result per group; 'dez batch "
                                  "status DST [--json]' tells whether a run is complete",
                                  RunBatch});

}  // namespace
