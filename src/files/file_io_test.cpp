/*
 * Tests whole-file reading and atomic replacement inside a temporary folder: permissions kept,
 * writing through a symbolic link, failed and full-disk writes leaving the old content, and
 * refusal of anything but regular files. Several tests count the folder's entries to show that no
 * temporary file is left behind.
 */
#include "files/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "files/test_folder.h"

namespace {

mode_t ModeOf(const std::string& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    // Only the permission bits are compared. A failed stat leaves the zeroed struct, which gives
    // 0.
    return info.st_mode & 07777;
}

TEST(FileIo, ReplacesTheFileAndKeepsItsPermissions) {
    TestFolder folder;
    const std::string file = folder.File("a.crd");
    TestFolder::Write(file, "old");
    ::chmod(file.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "new content", &error)) << error;
    EXPECT_EQ(TestFolder::Read(file), "new content");
    // 0640 differs from a new file's usual mode, so a match shows the old mode was copied.
    EXPECT_EQ(ModeOf(file), 0640u);
    // A single entry means the temporary was renamed into place and not left beside the file.
    EXPECT_EQ(folder.EntryCount(), 1u);

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(file, 100, bytes));
    EXPECT_EQ(bytes, "new content");
    // "new content" is 11 bytes, which is over the limit of 5.
    EXPECT_FALSE(ReadFileBytes(file, 5, bytes, &error));
    EXPECT_NE(error.find("larger than 5 bytes"), std::string::npos) << error;
}

TEST(FileIo, WritesThroughASymbolicLink) {
    TestFolder folder;
    const std::string real = folder.File("real.crd"), link = folder.File("link.crd");
    TestFolder::Write(real, "old");
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    // The link is still a link, and the file it names received the new content.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TestFolder::Read(real), "new");
}

TEST(FileIo, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    TestFolder folder;
    const std::string file = folder.File("a.crd");
    TestFolder::Write(file, "old");
    std::string error;
    // In a missing folder no temporary can be created; the message names the path the caller gave.
    EXPECT_FALSE(WriteFileAtomically(folder.File("missing/a.crd"), "x", &error));
    EXPECT_NE(error.find("missing/a.crd"), std::string::npos) << error;
    if (::geteuid() != 0) {  // root writes into read-only folders
        ::chmod(folder.path().c_str(), 0555);
        // In a read-only folder no temporary can be created. The mode is restored before the
        // checks, so the folder can be removed whatever they find.
        EXPECT_FALSE(WriteFileAtomically(file, "new", &error));
        ::chmod(folder.path().c_str(), 0755);
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    }
    EXPECT_EQ(TestFolder::Read(file), "old");
    // Neither failure left a temporary behind.
    EXPECT_EQ(folder.EntryCount(), 1u);

    std::string bytes;
    EXPECT_FALSE(ReadFileBytes(folder.File("none"), 100, bytes, &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(ReadFileBytes(folder.path().string(), 100, bytes, &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

TEST(FileIo, AFullDiskLeavesTheOldFile) {
    TestFolder folder;
    const std::string file = folder.File("a.crd");
    TestFolder::Write(file, "old");
    // A file size limit makes the data write fail the way a full disk does.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, write fails with EFBIG instead.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 16 bytes lets the temporary be created but not hold the 1000 bytes written.
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool written = WriteFileAtomically(file, std::string(1000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_FALSE(written);
    // "File too large" is the strerror text of EFBIG.
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(TestFolder::Read(file), "old");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

struct FileKindCase {
    const char* what;
    std::string path;
    const char* reason;
};

TEST(FileIo, OnlyRegularFilesAreReadAndNamedPipesAreNotWaitedFor) {
    TestFolder folder;
    const std::string pipe = folder.File("pipe.crd");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string file = folder.File("a.crd");
    TestFolder::Write(file, "abc");
    // Opening a pipe without a writer would wait forever: end the test instead.
    ::alarm(20);
    // Each case expects the same reason from ReadFileBytes (after the "cannot read PATH: " prefix)
    // and from WhyNotARegularFile; /dev/null is a character device.
    const FileKindCase cases[] = {
        {"named pipe", pipe, "is a named pipe, not a regular file"},
        {"device", "/dev/null", "is a device, not a regular file"},
        {"folder", folder.path().string(), "Is a directory"},
        {"missing", folder.File("none"), "No such file or directory"},
    };
    for (const FileKindCase& c : cases) {
        // Starts as "stale", so the test can check that a refusal empties the output.
        std::string bytes = "stale", error;
        EXPECT_FALSE(ReadFileBytes(c.path, 100, bytes, &error)) << c.what;
        EXPECT_EQ(error, "cannot read " + c.path + ": " + c.reason) << c.what;
        EXPECT_EQ(bytes, "") << c.what;
        EXPECT_EQ(WhyNotARegularFile(c.path), c.reason) << c.what;
    }
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(file, 100, bytes));
    EXPECT_EQ(bytes, "abc");
    EXPECT_EQ(WhyNotARegularFile(file), "");
    ::alarm(0);
}

}  // namespace
