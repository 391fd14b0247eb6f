// Every command meeting inputs it cannot use and destinations it cannot write: each fails with
// a line that names the file and the reason, and leaves nothing behind.
#include <sys/stat.h>

#include <fstream>

#include "dez_test_support.h"

namespace {

namespace fs = std::filesystem;

struct ErrorPathTest : DezTest {
    std::string pipe = folder.File("pipe.crd");
    std::string src = folder.File("src");
    std::string dst = folder.File("dst");

    ErrorPathTest() {
        SaveCardTemplate(file, 1);
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        fs::create_directories(src);
        fs::create_directories(dst);
        SavePhoto(src + "/a.jpg", RGB(255, 0, 0));
    }
    // Every file under the test's folder.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs `script` with sh in a mount namespace of its own, in which `mount` works; false when
    // this system allows no such namespace. What the script finds is for the caller to check.
    bool InMountNamespace(const std::string& script) const {
        if (std::system("unshare -rm true >/dev/null 2>&1") != 0)
            return false;
        std::ofstream(folder.File("script.sh")) << script;
        return std::system(("unshare -rm sh " + folder.File("script.sh")).c_str()) != -1;
    }
};

struct ErrorCase {
    std::string arguments;
    int status;
    std::string part;
};

// A named pipe in place of any file a command reads is refused at once: opening it would wait
// for a writer forever. A destination that is not a folder, or names a folder, is refused too.
TEST_F(ErrorPathTest, InputsThatAreNoFilesAndOutputsThatCannotBe) {
    const std::string out = folder.File("out.png");
    const ErrorCase cases[] = {
        {"info " + pipe, 1, "cannot read " + pipe + ": is a named pipe, not a regular file"},
        {"render " + pipe + " " + out, 1, "cannot read " + pipe + ": is a named pipe"},
        {"render " + file + " " + out + " --photos " + pipe, 1,
         "cannot read photo " + pipe + ": is a named pipe"},
        {"batch " + pipe + " --src " + src + " --dst " + dst, 1, pipe + ": is a named pipe"},
        {"resave " + pipe + " " + folder.File("out.crd"), 1, "cannot read " + pipe},
        {"scramble " + pipe, 1, "cannot read " + pipe + ": is a named pipe"},
        {"unscramble " + pipe, 1, "cannot read " + pipe + ": is a named pipe"},
        {"automate " + pipe, 1, "cannot read " + pipe + ": is a named pipe"},
        {"info /dev/null", 1, "cannot read /dev/null: is a device"},
        {"info " + folder.path().string(), 1, "Is a directory"},
        {"render " + file + " " + dst, 1, "unknown image format of " + dst},
        {"render " + file + " " + dst + "/", 1, "unknown image format"},
        {"render " + file + " " + folder.File("none/out.png"), 1,
         "cannot write " + folder.File("none/out.png") + ": No such file or directory"},
        {"batch " + file + " --src " + src + " --dst " + folder.File("card.crd"), 1,
         "--dst " + folder.File("card.crd")},
        {"sheet " + pipe + " --paper A6 --out " + folder.File("s.pdf"), 1,
         "cannot read card " + pipe + ": is a named pipe"},
        {"sheet " + file + " --paper A6 --out " + folder.File("none/s.pdf"), 1,
         "cannot write " + folder.File("none/s.pdf") + ": No such file or directory"},
    };
    const std::vector<std::string> before = Listing();
    ::alarm(120);  // a command waiting on the pipe fails the test instead of hanging it
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        const DezRun run = Dez(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.part), std::string::npos) << run.err;
        EXPECT_EQ(Listing(), before) << "nothing written, nothing left behind";
    }
    ::alarm(0);
}

// File names are bytes: one that is not UTF-8 is written under exactly that name.
TEST_F(ErrorPathTest, NamesThatAreNotUtf8AreKeptAsGiven) {
    const std::string out = folder.File("caf\xE9.png");
    ASSERT_EQ(Dez("render " + file + " '" + out + "'").status, 0);
    EXPECT_TRUE(fs::is_regular_file(out));
    SavePhoto(src + "/b.jpg", RGB(0, 255, 0));
    fs::rename(src + "/b.jpg", src + "/\xFF\xFE.jpg");
    const DezRun batch =
        Dez("batch " + file + " --src " + src + " --dst " + dst + " --format crd+png");
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_TRUE(fs::is_regular_file(dst + "/new_\xFF\xFE.png"));
    EXPECT_TRUE(fs::is_regular_file(dst + "/new_\xFF\xFE.crd"));
    const std::string card = folder.File("card\xE9.jpg");
    const std::string sheet = folder.File("sheet\xE9.pdf");
    fs::copy_file(src + "/a.jpg", card);
    const DezRun run = Dez("sheet '" + card + "' --paper A6 --out '" + sheet + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(sheet));
}

// On a full disk and in a read-only folder every command says so, naming the file; what was
// there stays, and no temporary file or part of a result is left (the batch's record of the
// run stays, for a run to resume from).
TEST_F(ErrorPathTest, FullDisksAndReadOnlyFoldersLoseNothing) {
    const std::string disk = folder.File("disk");
    fs::create_directories(disk);
    const std::string dez = DEZ_EXECUTABLE;
    const std::string log = folder.File("log");
    // A small disk filled up, with an earlier result on it; then the same disk read-only.
    const std::string script =
        "exec >" + log + " 2>&1\n"
        "mount -t tmpfs -o size=64k tmpfs " + disk + " || exit 1\n"
        "mkdir " + disk + "/out\n"
        "echo earlier > " + disk + "/out/new_a.png\n"
        "cp " + file + " " + disk + "/card.crd\n"
        "head -c 1M /dev/zero > " + disk + "/filler 2>/dev/null\n"
        "run() { echo \"== $*\"; \"$@\"; echo \"status $?\"; }\n"
        "run " + dez + " render " + file + " " + disk + "/big.png\n"
        "run " + dez + " batch " + file + " --src " + src + " --dst " + disk +
        "/out --format crd+png --prefix x_\n"
        "run " + dez + " resave " + file + " " + disk + "/card.crd --view 1000x800\n"
        "run " + dez + " unscramble " + disk + "/card.crd\n"
        "run " + dez + " sheet " + file + " --paper A4 --out " + disk + "/sheet.pdf\n"
        // Given in full: inside the user namespace of a user other than root, a remount that
        // names only "ro" is refused.
        "mount -o remount,ro,size=64k tmpfs " + disk + " || exit 1\n"
        "run " + dez + " render " + file + " " + disk + "/small.png\n"
        "run " + dez + " batch " + file + " --src " + src + " --dst " + disk + "/out --format png\n"
        "run " + dez + " unscramble " + disk + "/card.crd\n"
        "echo '== left'; ls -A " + disk + " " + disk + "/out\n"
        "cat " + disk + "/out/new_a.png\n"
        "cmp " + file + " " + disk + "/card.crd && echo 'card unchanged'\n";
    if (!InMountNamespace(script))
        GTEST_SKIP() << "no mount namespace here: " << TestFolder::Read(log);
    const std::string got = TestFolder::Read(log);
    for (const std::string& part : {
             "cannot write " + disk + "/big.png: no space left on device\nstatus 1\n",
             "dez batch: x_a: cannot write " + disk + "/out/x_a.crd: no space left on device\n",
             "dez resave: cannot write " + disk + "/card.crd: no space left on device\nstatus 1\n",
             "dez unscramble: cannot write " + disk +
                 "/card.crd: no space left on device\nstatus 1\n",
             "cannot write " + disk + "/sheet.pdf: no space left on device\nstatus 1\n",
             "cannot write " + disk + "/small.png: Read-only file system\nstatus 1\n",
             "dez batch: cannot open " + disk +
                 "/out/dez-manifest-1-of-1.jsonl: Read-only file system\nstatus 1\n",
             "dez unscramble: cannot write " + disk + "/card.crd: Read-only file system\nstatus 1\n",
             "== left\n" + disk + ":\ncard.crd\nfiller\nout\n\n" + disk + "/out:\ndez-manifest-1-of-1.jsonl\nnew_a.png\n" +
                 "earlier\ncard unchanged\n",
         })
        EXPECT_NE(got.find(part), std::string::npos) << part << "\nin:\n" << got;
}

}  // namespace
