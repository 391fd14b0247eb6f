/*
 * Reads whole regular files up to a size bound and replaces files atomically through a temporary
 * file placed beside them. ReadFileBytes opens without waiting, checks the kind and size with
 * fstat on the same descriptor, then restores blocking reads before reading. WriteFileAtomically
 * resolves a symbolic link to the file it names, creates an exclusive temporary beside it, then
 * writes, copies the old permissions, fsyncs, closes, renames over the target and syncs the
 * folder. Failures are reported as "cannot read PATH: reason" or "cannot write PATH: reason".
 * FileDescriptor closes any descriptor that was not released on every early return.
 */
#include "files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

std::string ErrorText(int error_number) {
    // ENOSPC gets this wording of its own; every other errno value uses strerror's text.
    if (error_number == ENOSPC)
        return "no space left on device";
    return std::strerror(error_number);
}

namespace {

void SetError(std::string* error, const std::string& what, const std::string& path,
              int error_number) {
    // A null `error` means the caller wants no reason, and then no message is built.
    if (error)
        *error = what + " " + path + ": " + ErrorText(error_number);
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor back and leaves -1, so the destructor skips it; WriteFileAtomically
    // uses this to close the file itself and check what close returns.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// write may store fewer bytes than asked, so the loop drops what was written and repeats until
// nothing is left. EINTR retries, and any other failure returns false with errno left for the
// caller.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// The file that a write to `path` must replace: the target of a symbolic link, else `path`.
std::filesystem::path ReplacedFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::path target(path);
    // Only a link is resolved. weakly_canonical follows every link in the path: for link.crd
    // pointing at real.crd it gives the absolute real.crd, so the rename replaces real.crd and the
    // link stays. If resolving fails, the path is used as given.
    if (std::filesystem::is_symlink(target, ec)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
        if (!ec)
            return resolved;
    }
    return target;
}

// A new, exclusively created file beside `target`: ".NAME.PID-N.tmp".
int CreateSiblingFile(const std::filesystem::path& target, std::filesystem::path& created) {
    // Static and atomic, so concurrent calls in one process get distinct numbers, while the
    // process id keeps processes apart. For example, target a.crd in process 4242 with counter 7
    // gives ".a.crd.4242-7.tmp".
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "." + target.filename().string() + "." +
                                 std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1)) + ".tmp";
        created = target.parent_path() / name;
        // O_EXCL makes open fail with EEXIST instead of reusing a file that already exists. Only
        // that error moves on to the next number; any other failure is returned at once with errno
        // set.
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    // When all 100 names are taken, the failure is reported as EEXIST.
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::filesystem::path& folder) {
    // An empty parent (a bare file name) means the current folder. Syncing the folder makes the
    // rename itself durable; a failure here is not reported.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// Folders reuse the system's EISDIR text ("Is a directory", as the tests expect); other kinds get
// wording of this file's own.
std::string NotARegularFile(unsigned mode) {
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    if (S_ISFIFO(mode))
        return "is a named pipe, not a regular file";
    if (S_ISSOCK(mode))
        return "is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a regular file";
    return "is not a regular file";
}

std::string WhyNotARegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as regular. A failed stat gives the
    // errno text, e.g. "No such file or directory".
    if (::stat(path.c_str(), &info) != 0)
        return ErrorText(errno);
    return S_ISREG(info.st_mode) ? std::string() : NotARegularFile(info.st_mode);
}

bool ReadFileBytes(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string* error) {
    // Cleared first, so every failure path leaves `bytes` empty.
    bytes.clear();
    // Opened without waiting: opening a named pipe would otherwise wait for a writer forever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    // The kind and size come from fstat on the opened descriptor, so they describe the very file
    // that will be read.
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        SetError(error, "cannot read", path, errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        if (error)
            *error = "cannot read " + path + ": " + NotARegularFile(info.st_mode);
        return false;
    }
    // Once the file is known to be regular, blocking reads are restored; O_NONBLOCK was needed
    // only for the open.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        SetError(error, "cannot read", path, errno);
        return false;
    }
    // Checked before any allocation. A file exactly `limit` bytes long is accepted; one byte more
    // is refused without resizing.
    if (std::size_t(info.st_size) > limit) {
        if (error)
            *error = "cannot read " + path + ": the file is larger than " + std::to_string(limit) +
                     " bytes";
        return false;
    }
    bytes.resize(std::size_t(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            SetError(error, "cannot read", path, errno);
            bytes.clear();
            return false;
        }
        // End of file came before st_size bytes, so the loop stops with what it has read.
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    bytes.resize(done);  // the file shrank while being read
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    // Resolved first, so the temporary goes into the folder of the file actually replaced, and the
    // rename stays within that folder.
    const std::filesystem::path target = ReplacedFile(path);
    std::filesystem::path temporary;
    FileDescriptor fd(CreateSiblingFile(target, temporary));
    if (fd.get() < 0) {
        SetError(error, "cannot write", path, errno);
        return false;
    }
    struct stat old {};
    // Only an existing regular file lends its mode; otherwise the new file keeps open's 0666 less
    // the umask. The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    const bool keep_mode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // The steps short-circuit in order (data, mode, fsync), so errno belongs to the first step
    // that failed.
    const bool written = WriteAll(fd.get(), bytes) &&
                         (!keep_mode || ::fchmod(fd.get(), old.st_mode & 07777) == 0) &&
                         ::fsync(fd.get()) == 0;
    // Saved before close, which may overwrite errno.
    const int write_errno = errno;
    const bool closed = ::close(fd.release()) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        // If the writes succeeded, close is what failed, and its errno is still current; otherwise
        // the saved errno from the writes is reported.
        SetError(error, "cannot write", path, written ? errno : write_errno);
        return false;
    }
    // rename replaces the target in one step, so a reader sees either the old file or the new one
    // whole.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Saved because the unlink below may change errno.
        const int rename_errno = errno;
        ::unlink(temporary.c_str());
        SetError(error, "cannot write", path, rename_errno);
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}
