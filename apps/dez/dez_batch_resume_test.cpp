// Batch runs that are killed, re-run, damaged and checked: the manifest and `dez batch status`.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "dez_test_support.h"

// Passed to posix_spawn so the child inherits this test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// `one` receives the uninterrupted reference run and `dst` the interrupted ones, both fed from the
// photos in `src`.
struct ResumeTest : DezTest {
    std::string src = folder.File("src");
    std::string dst = folder.File("dst");
    std::string one = folder.File("one");

    ResumeTest() {
        for (const std::string& dir : {src, dst, one})
            fs::create_directories(dir);
    }
    // Names run 01.jpg, 02.jpg and so on. The uint8_t casts wrap for larger n: photo 20 has red
    // 260, which wraps to 4, and photo 24 has green 255 − 264, which wraps to 247.
    void AddPhotos(int count) {
        for (int n = 1; n <= count; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d.jpg", n);
            SavePhoto(src + "/" + name, RGB(std::uint8_t(13 * n), std::uint8_t(255 - 11 * n), 90));
        }
    }
    // Start splits this text at spaces, so no folder path or option may contain one.
    std::string Arguments(const std::string& options, const std::string& into) const {
        return "batch " + file + " --src " + src + " --dst " + into + " " + options;
    }
    // Starts dez with the words of `arguments` (split at spaces), its output thrown away.
    static pid_t Start(const std::string& arguments) {
        // DEZ_EXECUTABLE is both argv[0] and the path posix_spawn runs, with no PATH search.
        std::vector<std::string> words{DEZ_EXECUTABLE};
        std::istringstream in(arguments);
        for (std::string word; in >> word;)
            words.push_back(word);
        // The char pointers point into `words`, which outlives the spawn.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 go to /dev/null so a killed child's output cannot mix into the
        // test's output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The function returns -1 when the spawn fails, which the caller's ASSERT_GT catches.
        return error == 0 ? pid : -1;
    }
};

TEST_F(ResumeTest, RunsKilledAtRandomMomentsEndWithTheBytesOfOneUninterruptedRun) {
    SaveCardTemplate(file, 2, true);
    AddPhotos(24);
    const std::string options = "--per-group 2 --format crd+png --jobs 2";
    // Timing the reference run sets the range of kill moments below.
    const auto start = std::chrono::steady_clock::now();
    const DezRun whole = Dez(Arguments(options, one));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(whole.status, 0) << whole.err;
    const auto expected = ResultContents(one);
    ASSERT_EQ(expected.size(), 24u);

    // The seed is random on each run but is shown in any failure, so a failing sequence of kills
    // can be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kill moments range from 0 to 5/4 of the reference duration, so a round may land before any
    // work, mid-write or after the run ends. For example, a 2 s reference gives 0 to 2,500,000 µs.
    const auto range = std::chrono::duration_cast<std::chrono::microseconds>(took * 5 / 4);
    std::uniform_int_distribution<std::int64_t> moment(0, range.count());
    for (int round = 0; round < 8; ++round) {
        const pid_t pid = Start(Arguments(options, dst));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        // Reaping the child before the next round keeps two runs from ever writing into `dst` at
        // once.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    // Only this last run goes uninterrupted, yet its results must match the reference byte for
    // byte.
    const DezRun last = Dez(Arguments(options, dst));
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(ResultContents(dst), expected);
    const DezRun status = Dez("batch status " + dst);
    EXPECT_EQ(status.status, 0) << status.out;
    // 24 photos at 2 per group make 12 groups.
    EXPECT_NE(status.out.find("12 groups in 1 shard: 12 done, 0 missing, 0 failed, 0 damaged; "
                              "complete"),
              std::string::npos)
        << status.out;
}

TEST_F(ResumeTest, AReRunRedoesOnlyTheResultsThatAreMissingOrDamaged) {
    SaveCardTemplate(file, 1);
    AddPhotos(6);
    const std::string options = "--format png --jobs 1";
    ASSERT_EQ(Dez(Arguments(options, dst)).status, 0);
    const auto expected = ResultContents(dst);
    // The manifest of shard 1 of 1 that the run leaves in the destination.
    const std::string manifest = dst + "/dez-manifest-1-of-1.jsonl";
    ASSERT_TRUE(fs::exists(manifest));

    // The damage has four parts: one result is removed, one byte of another is flipped, a leftover
    // temporary-style file is planted, and a torn JSON line with no closing quote or newline is
    // appended to the manifest.
    fs::remove(dst + "/new_02.png");
    std::string changed = expected.at("new_03.png");
    changed[changed.size() / 2] ^= 1;
    TestFolder::Write(dst + "/new_03.png", changed);
    TestFolder::Write(dst + "/.~999-0-new_02.png", "half a file");
    {
        std::ofstream torn(manifest, std::ios::app | std::ios::binary);
        torn << R"({"run":"cut short)";
    }
    const DezRun damaged = Dez("batch status " + dst);
    // Damage makes the status exit with 1, and each damaged result is named with its group and
    // shard.
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.out.find("damaged: group 1 new_02 (shard 1 of 1): new_02.png is "
                               "missing\n"),
              std::string::npos)
        << damaged.out;
    EXPECT_NE(damaged.out.find("damaged: group 2 new_03 (shard 1 of 1): new_03.png "
                               "differs"),
              std::string::npos)
        << damaged.out;

    const DezRun again = Dez(Arguments(options, dst));
    ASSERT_EQ(again.status, 0) << again.err;
    // Of 6 groups, 2 were damaged, so 4 are skipped and 2 rewritten, and the end result equals the
    // first run's.
    EXPECT_NE(again.err.find("4 of 6 results recorded in " + manifest + " are complete; skipped"),
              std::string::npos)
        << again.err;
    EXPECT_NE(again.err.find("2 of 2 results written"), std::string::npos) << again.err;
    EXPECT_EQ(ResultContents(dst), expected);
    EXPECT_EQ(Dez("batch status " + dst).status, 0);

    // Other options make other results: nothing recorded counts.
    const DezRun other = Dez(Arguments(options + " --dpi 300", dst));
    ASSERT_EQ(other.status, 0) << other.err;
    // With --dpi added, no earlier record matches, so nothing is skipped and all 6 are written
    // again.
    EXPECT_EQ(other.err.find("skipped"), std::string::npos) << other.err;
    EXPECT_NE(other.err.find("6 of 6 results written"), std::string::npos) << other.err;
}

TEST_F(ResumeTest, StatusTellsMissingShardsAndFailedResults) {
    SaveCardTemplate(file, 1);
    AddPhotos(5);
    // The result of group 2 cannot be written: a folder has its name.
    fs::create_directories(dst + "/new_03.jpg");
    // JOB_COMPLETION_INDEX is zero-based, so indexes 0 and 2 run shards 1 and 3 of 3 and leave
    // shard 2 never run; SLURM_ARRAY_TASK_ID is removed so only the one variable is present.
    for (const char* index : {"0", "2"}) {
        ::setenv("JOB_COMPLETION_INDEX", index, 1);
        ::unsetenv("SLURM_ARRAY_TASK_ID");
        const DezRun run = Dez(Arguments("--format jpg --shard auto --shards 3", dst));
        // Shard 3 holds group 2, whose output path is blocked, so that run exits with 1.
        EXPECT_EQ(run.status, std::string(index) == "0" ? 0 : 1) << run.err;
    }
    ::unsetenv("JOB_COMPLETION_INDEX");
    EXPECT_TRUE(fs::exists(dst + "/dez-manifest-1-of-3.jsonl"));
    EXPECT_TRUE(fs::exists(dst + "/dez-manifest-3-of-3.jsonl"));

    const DezRun text = Dez("batch status " + dst);
    EXPECT_EQ(text.status, 1);
    // Going by these lines, the 5 groups are dealt out in turn: groups 0 and 3 go to shard 1 and
    // are done, groups 1 and 4 go to the unrun shard 2 and are missing, and group 2 goes to shard
    // 3 and failed.
    EXPECT_NE(text.out.find("missing: group 1 (shard 2 of 3)\n"
                            "missing: group 4 (shard 2 of 3)\n"
                            "failed: group 2 new_03 (shard 3 of 3): new_03: "),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find(": 2 manifests, 5 groups in 3 shards: 2 done, 2 missing, 1 failed, "
                            "0 damaged; not complete\n"),
              std::string::npos)
        << text.out;

    // The JSON report carries the same counts and the same status 1.
    const DezRun json = Dez("batch status --json " + dst);
    EXPECT_EQ(json.status, 1);
    const QJsonObject report =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_FALSE(report["complete"].toBool());
    EXPECT_EQ(report["groups"].toInt(), 5);
    EXPECT_EQ(report["done"].toInt(), 2);
    EXPECT_EQ(report["missing_count"].toInt(), 2);
    EXPECT_EQ(report["failed"].toArray().at(0).toObject()["name"].toString(), "new_03");

    // Nothing was ever written into `one`, so it has no manifest and the status is 1; leaving out
    // DST is a usage error with status 2.
    const DezRun empty = Dez("batch status " + one);
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.out.find("no manifest"), std::string::npos) << empty.out;
    ExpectFailure(Dez("batch status"), 2, "usage: dez batch status DST");
}

}  // namespace
