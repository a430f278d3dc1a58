// file_access.cpp -- POSIX file reading and the write-then-rename replacement.
#include "objfile/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "objfile/host_path.h"

namespace {

// Repeats read() until `size` bytes came or the file ended.
bool ReadFully(int fd, uint8_t* data, size_t size, size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t n = read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool WriteFully(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string HostDirectoryOf(const std::string& hostPath) {
    const size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return hostPath.substr(0, slash);
}

// A temporary file's name: TEMPORARY_PREFIX, the writer's process number, "-",
// a count, TEMPORARY_SUFFIX. RemoveLeftoverTemporaries reads the number back.
constexpr const char* TEMPORARY_PREFIX = ".quaderna-";
constexpr const char* TEMPORARY_SUFFIX = ".tmp";

// Creates a fresh temporary file beside the target. Its name is short so that
// a target name near the length limit still leaves room for it; O_EXCL makes
// sure no other file is ever reused, and mode 0666 lets the umask decide.
int CreateTemporary(const std::string& directory, std::string& temporaryPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = directory + "/" + TEMPORARY_PREFIX + std::to_string(getpid()) + "-" +
                        std::to_string(counter.fetch_add(1)) + TEMPORARY_SUFFIX;
        const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool ReadFileStart(const std::string& programPath, size_t limit, std::vector<uint8_t>& bytes, uint64_t& fileLength,
                   std::string& message) {
    bytes.clear();
    fileLength = 0;
    std::string hostPath;
    if (!FindHostPath(programPath, hostPath)) {
        std::string directoryHost;
        const std::string directory = DirectoryPart(programPath);
        const bool directoryMissing = !directory.empty() && !FindHostPath(directory, directoryHost);
        message = directoryMissing ? "path not found" : "file not found";
        return false;
    }
    // O_NONBLOCK: a listed pipe must not hang the program in open().
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        message = FileErrorText(errno);
        return false;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        message = FileErrorText(errno);
        close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        message = S_ISDIR(info.st_mode) ? "is a directory" : "not a file";
        close(fd);
        return false;
    }
    fileLength = static_cast<uint64_t>(info.st_size);
    const size_t wanted = fileLength < limit ? static_cast<size_t>(fileLength) : limit;
    bytes.resize(wanted);
    size_t got = 0;
    const bool readOk = ReadFully(fd, bytes.data(), wanted, got);
    const int readError = errno;
    close(fd);
    if (!readOk) {
        message = FileErrorText(readError);
        bytes.clear();
        return false;
    }
    if (got < wanted) {
        message = "file not complete";
        bytes.clear();
        return false;
    }
    return true;
}

namespace {

// Why an existing entry that is not a regular file cannot be replaced.
std::string NotAFileText(const struct stat& info) { return S_ISDIR(info.st_mode) ? "is a directory" : "not a file"; }

// The file a write to hostPath replaces: hostPath itself, or, when that is a
// symbolic link, the regular file the link leads to, so that the new content
// goes beside that file and the link stays a link. Only a regular file or no
// entry at all may be replaced: a device node, a pipe, a socket or a
// directory is refused and left alone, and so is a link that leads nowhere
// (or round in a loop). `info` gets the target's status when it exists.
bool FindReplaceableTarget(const std::string& hostPath, std::string& target, struct stat& info, bool& exists,
                           std::string& message) {
    target = hostPath;
    exists = false;
    if (lstat(hostPath.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;  // a new file
        message = FileErrorText(errno);
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        char* resolved = realpath(hostPath.c_str(), nullptr);
        if (resolved == nullptr) {
            message = errno == ENOENT ? "link to no file" : errno == ELOOP ? "link loop" : FileErrorText(errno);
            return false;
        }
        target = resolved;
        std::free(resolved);
        if (stat(target.c_str(), &info) != 0) {
            message = FileErrorText(errno);
            return false;
        }
    }
    if (!S_ISREG(info.st_mode)) {
        message = NotAFileText(info);
        return false;
    }
    exists = true;
    return true;
}

// Writes bytes to a temporary file in the target's directory, flushed and
// (when `sync`) synced, with the old file's permission bits. False with the
// reason when any step fails; nothing is left behind then.
bool StageFile(const std::string& programPath, const std::vector<uint8_t>& bytes, bool sync, StagedFile& staged,
               std::string& message) {
    const std::string name = FinalComponent(programPath);
    if (name.empty() || name == "." || name == ".." || name.find_first_of("*?") != std::string::npos) {
        message = "wrong filename";
        return false;
    }
    staged.programPath = programPath;
    struct stat target;
    bool targetExists = false;
    if (!FindReplaceableTarget(HostPathForCreating(programPath), staged.hostPath, target, targetExists, message))
        return false;
    staged.directory = HostDirectoryOf(staged.hostPath);
    staged.replacing = targetExists;

    const int fd = CreateTemporary(staged.directory, staged.temporaryPath);
    if (fd < 0) {
        message = errno == ENOENT ? "path not found" : FileErrorText(errno);
        return false;
    }
    // Each step must succeed before the next; the first failure names the cause.
    bool ok = true;
    int failure = 0;
    if (targetExists && fchmod(fd, target.st_mode & 07777) != 0) {
        ok = false;
        failure = errno;
    }
    if (ok && !WriteFully(fd, bytes.data(), bytes.size())) {
        ok = false;
        failure = errno;
    }
    // A file synced later, together with others, has its writing started
    // now, while the program goes on making the next ones, so that the sync
    // finds it done. Only a hint: whatever fails shows in that sync.
#ifdef __linux__  // a call of Linux's own; the web build has no such disk
    if (ok && !sync) sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    if (ok && sync && fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        unlink(staged.temporaryPath.c_str());
        message = FileErrorText(failure);
        return false;
    }
    return true;
}

// Renames the staged file over its target, and when `syncDirectory` makes
// the rename durable. False with the reason, the temporary file removed and
// the target as it was, when the rename fails.
bool CommitStagedFile(const StagedFile& staged, bool syncDirectory, std::string& message) {
    // A new name is taken only while it is still free, in the one step of
    // the rename: no look at the name before it, which threads renaming into
    // one folder would wait on each other for.
    bool renamed = false;
#ifdef __linux__  // renameat2 is Linux's own; without it the checked rename below does
    if (!staged.replacing) {
        if (renameat2(AT_FDCWD, staged.temporaryPath.c_str(), AT_FDCWD, staged.hostPath.c_str(), RENAME_NOREPLACE) ==
            0) {
            renamed = true;
        } else if (errno != EEXIST && errno != EINVAL && errno != ENOSYS) {
            // EEXIST: something took the name since, checked below as any
            // target is; EINVAL, ENOSYS: a file system without the flag
            const int failure = errno;
            unlink(staged.temporaryPath.c_str());
            message = FileErrorText(failure);
            return false;
        }
    }
#endif
    if (!renamed) {
        // The target was checked before its content was written; whatever
        // took its place since must not be renamed over either.
        struct stat now;
        if (lstat(staged.hostPath.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
            unlink(staged.temporaryPath.c_str());
            message = NotAFileText(now);
            return false;
        }
        if (rename(staged.temporaryPath.c_str(), staged.hostPath.c_str()) != 0) {
            const int failure = errno;
            unlink(staged.temporaryPath.c_str());
            message = FileErrorText(failure);
            return false;
        }
    }
    // A folder listing read before this rename learns of the file.
    NoteNewEntry(staged.directory, staged.hostPath.substr(staged.hostPath.rfind('/') + 1));
    // The rename is only durable once the directory itself is on the disk.
    if (syncDirectory) SyncDirectory(staged.directory);
    return true;
}

// Every content to its temporary file, synced or not; on a failure none is
// left staged.
bool StageAll(const std::vector<FileContents>& files, bool sync, std::vector<StagedFile>& staged,
              std::string& failedPath, std::string& message) {
    staged.assign(files.size(), StagedFile{});
    for (size_t i = 0; i < files.size(); ++i) {
        if (!StageFile(files[i].path, files[i].bytes, sync, staged[i], message)) {
            for (size_t j = 0; j < i; ++j) unlink(staged[j].temporaryPath.c_str());
            staged.clear();
            failedPath = files[i].path;
            return false;
        }
    }
    return true;
}

// The renames, in order; a failure removes the temporary files not yet renamed.
bool CommitAll(const std::vector<StagedFile>& staged, bool syncDirectory, std::string& failedPath,
               std::string& message) {
    for (size_t i = 0; i < staged.size(); ++i) {
        if (!CommitStagedFile(staged[i], syncDirectory, message)) {
            for (size_t j = i + 1; j < staged.size(); ++j) unlink(staged[j].temporaryPath.c_str());
            failedPath = staged[i].programPath;
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& programPath, const std::vector<uint8_t>& bytes, std::string& message) {
    StagedFile staged;
    return StageFile(programPath, bytes, true, staged, message) && CommitStagedFile(staged, true, message);
}

bool ReplaceFilesContents(const std::vector<FileContents>& files, std::string& failedPath, std::string& message) {
    std::vector<StagedFile> staged;
    // Every new content is on the disk before the renames, which fail only
    // when the directory changed under us.
    return StageAll(files, true, staged, failedPath, message) && CommitAll(staged, true, failedPath, message);
}

bool StageFilesContents(const std::vector<FileContents>& files, std::vector<StagedFile>& staged,
                        std::string& failedPath, std::string& message) {
    return StageAll(files, false, staged, failedPath, message);
}

bool SyncStagedFile(const StagedFile& staged, std::string& message) {
    // A descriptor opened for reading syncs the file's data as well as the
    // one it was written through.
    const int fd = open(staged.temporaryPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        message = FileErrorText(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    close(fd);
    return true;
}

bool CommitStagedFiles(const std::vector<StagedFile>& staged, std::string& failedPath, std::string& message) {
    return CommitAll(staged, false, failedPath, message);
}

void DiscardStagedFiles(const std::vector<StagedFile>& staged) {
    for (const StagedFile& file : staged) unlink(file.temporaryPath.c_str());
}

void SyncDirectory(const std::string& hostDirectory) {
    const int dirFd = open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

namespace {

// The process number in a temporary file's name, or 0 when the name is not
// exactly TEMPORARY_PREFIX + digits + "-" + digits + TEMPORARY_SUFFIX.
pid_t TemporaryFileProcess(const std::string& name) {
    const std::string prefix = TEMPORARY_PREFIX, suffix = TEMPORARY_SUFFIX;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 9) return 0;
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9')) return 0;
    return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

// True while a process of that number exists: kill() with no signal finds it
// also when it belongs to another user (EPERM).
bool ProcessExists(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int RemoveLeftoverTemporaries(const std::string& hostDirectory) {
    DIR* directory = opendir(hostDirectory.c_str());
    if (directory == nullptr) return 0;
    const int directoryFd = dirfd(directory);
    int removed = 0;
    while (const dirent* entry = readdir(directory)) {
        const pid_t pid = TemporaryFileProcess(entry->d_name);
        if (pid <= 0 || pid == getpid() || ProcessExists(pid)) continue;
        struct stat info;
        if (fstatat(directoryFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        if (unlinkat(directoryFd, entry->d_name, 0) == 0) ++removed;
    }
    closedir(directory);
    return removed;
}

bool FindFileIdentity(const std::string& programPath, FileIdentity& identity) {
    // A path whose every component is there as written is its own host
    // path: one call finds it, where the search for other spellings takes
    // one a component. Runs of many files ask this of every input and output.
    struct stat info;
    const bool asWritten = programPath.find('\\') == std::string::npos && stat(programPath.c_str(), &info) == 0;
    std::string hostPath;
    if (!asWritten && (!FindHostPath(programPath, hostPath) || stat(hostPath.c_str(), &info) != 0)) return false;
    identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    return true;
}
