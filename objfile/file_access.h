// file_access.h -- reading a whole small file and replacing a file safely.
//
// Both take program-form paths (objfile/host_path.h). Failures come back as
// false with a short lower-case text for a "malfunction: ..." line; nothing
// here ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Opens an existing regular file (names found without regard to case) and
// reads at most `limit` bytes from its start into `bytes`. `fileLength` is the
// file's whole length, which may exceed what was read. Anything that is not
// a regular file (a directory, a pipe, a device) is refused without waiting.
// A file that shrinks while it is read fails with "file not complete".
bool ReadFileStart(const std::string& programPath, size_t limit, std::vector<uint8_t>& bytes, uint64_t& fileLength,
                   std::string& message);

// Writes `bytes` as the whole new content of the file at `programPath`.
// The bytes go to a temporary file in the same directory, which is flushed,
// synced and renamed over the target only when all of it was written; on any
// failure the temporary file is removed and the old file is left as it was.
// A new file gets the final name as given; an existing file whose name differs
// only in letter case is the one replaced, and keeps its permission bits.
// Names that end with a separator or hold "*" or "?" are refused
// ("wrong filename"): they could not be listed or opened again.
// Only a regular file is ever replaced: an existing entry of any other kind
// (a device node, a pipe, a socket: "not a file"; "is a directory") is refused
// and left as it was. A symbolic link is followed: the file it leads to is
// replaced, through a temporary file in that file's own directory, and the
// link stays; a link that leads to nothing ("link to no file") or round in a
// loop ("link loop") is refused.
bool ReplaceFileContents(const std::string& programPath, const std::vector<uint8_t>& bytes, std::string& message);

// One file's whole new content, for ReplaceFilesContents.
struct FileContents {
    std::string path;  // program form
    std::vector<uint8_t> bytes;
};

// Replaces several files together, as ReplaceFileContents does one: every
// new content is written to its temporary file first, and only when all of
// them are on the disk are they renamed over their targets. A failure before
// the renames leaves every target as it was; failedPath names the file that
// failed and message why.
bool ReplaceFilesContents(const std::vector<FileContents>& files, std::string& failedPath, std::string& message);

// For many outputs at once, the steps of ReplaceFilesContents apart, so that
// their costly syncs are made together: stage every group of files, sync
// every staged file (on several threads at once, if wanted), commit each
// group, then sync each directory once. Each file's content is on the disk
// before its rename, as with ReplaceFilesContents, so a crash at any moment
// leaves every target either as it was or wholly new; the renames are
// durable once their directory is synced.

// A new content written to a temporary file beside its target, waiting for
// the rename that makes it the target.
struct StagedFile {
    std::string programPath;    // the target as given
    std::string temporaryPath;  // host paths from here on
    std::string hostPath;
    std::string directory;
    bool replacing = false;  // a file stood at hostPath when the content was staged
};

// Writes every content to its temporary file, with the checks of
// ReplaceFileContents: not yet synced, but with its writing to the disk
// started, so that the sync later finds little left to wait for. False
// (nothing left behind) naming the file that failed and why.
bool StageFilesContents(const std::vector<FileContents>& files, std::vector<StagedFile>& staged,
                        std::string& failedPath, std::string& message);
// Puts one staged file's content on the disk; false with the reason.
bool SyncStagedFile(const StagedFile& staged, std::string& message);
// Renames a group's staged files over their targets, as ReplaceFilesContents
// does, without syncing the directory.
bool CommitStagedFiles(const std::vector<StagedFile>& staged, std::string& failedPath, std::string& message);
// Removes staged files that will not be committed.
void DiscardStagedFiles(const std::vector<StagedFile>& staged);
// Makes the renames in a (host) directory durable.
void SyncDirectory(const std::string& hostDirectory);

// Temporary files are named ".quaderna-PID-N.tmp" after the process that
// writes them (StagedFile::directory is where). One that a process stopped by
// force left behind is never renamed or removed by it: a later program
// clears it away with this.

// Removes the temporary files in a host directory whose process no longer
// exists, and returns how many. A process number that is in use, by whatever
// process, keeps its files, so a running program's are never touched; so do
// this program's own, and every entry that is not a regular file of that
// exact form.
int RemoveLeftoverTemporaries(const std::string& hostDirectory);

// Which file an existing entry is: its device and inode, links followed.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file `programPath` names (found without regard to
// case); false when no file of that name exists or it cannot be examined.
bool FindFileIdentity(const std::string& programPath, FileIdentity& identity);
