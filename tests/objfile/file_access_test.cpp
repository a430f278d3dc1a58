// file_access_test.cpp -- what a safe replacement may replace: regular files
// and new names only; links followed to their file and kept; every other
// kind of entry refused and left as it was.
#include "objfile/file_access.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/objfile/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Both are three bytes long, so only a comparison of content can tell a replaced file from an
// untouched one.
const std::vector<uint8_t> NEW_BYTES = {'n', 'e', 'w'};
const std::vector<uint8_t> OLD_BYTES = {'o', 'l', 'd'};

// A socket bound at path; the descriptor stays open for the test.
int BindSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // The copy below writes no terminating zero. The zeroed address and the one byte held back
    // supply it, and a path too long for sun_path would be cut short.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    return fd;
}

TEST(ReplaceFileContents, RefusesEveryEntryThatIsNotARegularFile) {
    TempDirectory dir;
    ASSERT_EQ(mkfifo(dir.File("PIPE").c_str(), 0644), 0);
    const int socketFd = BindSocket(dir.File("SOCKET"));
    ASSERT_GE(socketFd, 0);
    fs::create_directory(dir.File("FOLDER"));
    // Link targets are stored as given and read from the link's own folder. NOWHERE is never
    // created, so GONE leads to nothing; LOOP names itself, so following it never reaches a file.
    fs::create_symlink("NOWHERE", dir.File("GONE"));
    fs::create_symlink("LOOP", dir.File("LOOP"));
    fs::create_symlink("PIPE", dir.File("TO_PIPE"));
    struct Case {
        const char* name;
        const char* message;
        fs::file_type type;
    } cases[] = {
        {"PIPE", "not a file", fs::file_type::fifo},
        {"SOCKET", "not a file", fs::file_type::socket},
        {"FOLDER", "is a directory", fs::file_type::directory},
        {"GONE", "link to no file", fs::file_type::symlink},
        {"LOOP", "link loop", fs::file_type::symlink},
        {"TO_PIPE", "not a file", fs::file_type::symlink},
    };
    // Taken once every entry exists, so the comparison after the loop shows any name that the
    // refused calls added or removed.
    const std::vector<std::string> before = DirectoryNames(dir.path);
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(ReplaceFileContents(dir.File(c.name), NEW_BYTES, message)) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        // symlink_status looks at the entry itself, so the three links must still report as
        // symlinks, not as what they lead to.
        EXPECT_EQ(fs::symlink_status(dir.File(c.name)).type(), c.type) << c.name << " was left as it was";
    }
    // status follows the link, so this checks the other end: the pipe behind TO_PIPE was not
    // swapped for a regular file.
    EXPECT_EQ(fs::status(dir.File("TO_PIPE")).type(), fs::file_type::fifo);
    EXPECT_EQ(DirectoryNames(dir.path), before) << "no temporary file is left behind";
    close(socketFd);
}

// The file a link leads to gets the new content, written beside that file;
// the link stays a link, also through a chain of links and a relative one
// into another folder.
TEST(ReplaceFileContents, ALinkHasItsFileReplacedAndStaysALink) {
    TempDirectory dir;
    fs::create_directory(dir.File("HERE"));
    fs::create_directory(dir.File("THERE"));
    WriteBytes(dir.File("THERE/REAL.3MP"), OLD_BYTES);
    // The mode is set explicitly, whatever the umask, so the permission check at the end can show
    // that the replacement kept 0640: read and write for the owner, read for the group.
    ASSERT_EQ(chmod(dir.File("THERE/REAL.3MP").c_str(), 0640), 0);
    fs::create_symlink("../THERE/REAL.3MP", dir.File("HERE/LINK.3MP"));
    fs::create_symlink("LINK.3MP", dir.File("HERE/CHAIN.3MP"));
    // LINK takes one hop to REAL.3MP, CHAIN two: first LINK.3MP in the same folder, then
    // ../THERE/REAL.3MP.
    for (const char* name : {"HERE/LINK.3MP", "HERE/CHAIN.3MP"}) {
        std::string message;
        ASSERT_TRUE(ReplaceFileContents(dir.File(name), NEW_BYTES, message)) << name << ": " << message;
        EXPECT_TRUE(fs::is_symlink(dir.File(name))) << name;
        EXPECT_EQ(ReadBytes(dir.File("THERE/REAL.3MP")), NEW_BYTES);
        // The old content goes back so that the second pass cannot succeed on what the first one
        // wrote.
        WriteBytes(dir.File("THERE/REAL.3MP"), OLD_BYTES);
    }
    EXPECT_EQ(fs::status(dir.File("THERE/REAL.3MP")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A temporary file left in either folder would show up as an extra name.
    EXPECT_EQ(DirectoryNames(dir.File("HERE")), (std::vector<std::string>{"CHAIN.3MP", "LINK.3MP"}));
    EXPECT_EQ(DirectoryNames(dir.File("THERE")), std::vector<std::string>{"REAL.3MP"});
}

// Several outputs together: one that is not a file stops them all before any
// is replaced.
TEST(ReplaceFilesContents, ANodeAmongTheOutputsStopsThemAll) {
    TempDirectory dir;
    WriteBytes(dir.File("A.PNG"), OLD_BYTES);
    ASSERT_EQ(mkfifo(dir.File("B.JSON").c_str(), 0644), 0);
    std::string failed, message;
    // A.PNG comes first and could be replaced, so its old bytes survive only if B.JSON is checked
    // before any output is put in place.
    EXPECT_FALSE(
        ReplaceFilesContents({{dir.File("A.PNG"), NEW_BYTES}, {dir.File("B.JSON"), NEW_BYTES}}, failed, message));
    EXPECT_EQ(failed, dir.File("B.JSON"));
    EXPECT_EQ(message, "not a file");
    EXPECT_EQ(ReadBytes(dir.File("A.PNG")), OLD_BYTES);
    EXPECT_EQ(DirectoryNames(dir.path), (std::vector<std::string>{"A.PNG", "B.JSON"}));
}

// What took an output's name between its staging and its rename is looked
// at again, for a name that was new as for a file that was replaced: a
// regular file is replaced, any other entry refused and left as it is, and
// no temporary file stays behind.
TEST(StagedFiles, WhatTookTheNameSinceIsCheckedAtTheRename) {
    struct Case {
        const char* name;
        bool wasThere;        // a file stood there when the content was staged
        const char* since;    // "", "file", "pipe", "folder": what stands there at the rename
        const char* message;  // "" when renamed
    } cases[] = {
        {"NEW.PNG", false, "", ""},
        {"NEW.PNG", false, "file", ""},
        {"NEW.PNG", false, "pipe", "not a file"},
        {"NEW.PNG", false, "folder", "is a directory"},
        {"OLD.PNG", true, "file", ""},
        {"OLD.PNG", true, "pipe", "not a file"},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        const std::string target = dir.File(c.name);
        if (c.wasThere) WriteBytes(target, OLD_BYTES);
        std::vector<StagedFile> staged;
        std::string failed, message;
        ASSERT_TRUE(StageFilesContents({{target, NEW_BYTES}}, staged, failed, message)) << message;
        ASSERT_EQ(staged.size(), 1u);
        const std::string since = c.since;
        if (c.wasThere || !since.empty()) unlink(target.c_str());
        if (since == "file") WriteBytes(target, OLD_BYTES);
        if (since == "pipe") {
            ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
        }
        if (since == "folder") {
            ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
        }
        ASSERT_TRUE(SyncStagedFile(staged[0], message)) << message;
        const bool committed = CommitStagedFiles(staged, failed, message);
        const std::string line = std::string(c.name) + " " + since;
        EXPECT_EQ(committed, std::string(c.message).empty()) << line;
        if (committed) {
            EXPECT_EQ(ReadBytes(target), NEW_BYTES) << line;
        } else {
            EXPECT_EQ(message, c.message) << line;
            EXPECT_EQ(failed, target) << line;
        }
        EXPECT_EQ(DirectoryNames(dir.path), std::vector<std::string>{c.name}) << line << ": no temporary file left";
    }
}

TEST(FindFileIdentity, SameFileWhateverThePath) {
    TempDirectory dir;
    WriteBytes(dir.File("CAR.3MP"), OLD_BYTES);
    // The same bytes as CAR.3MP, so an identity drawn from content would wrongly make the two
    // equal.
    WriteBytes(dir.File("OTHER.3MP"), OLD_BYTES);
    fs::create_symlink("CAR.3MP", dir.File("LINK.3MP"));
    fs::create_hard_link(dir.File("CAR.3MP"), dir.File("HARD.3MP"));
    FileIdentity car, other;
    ASSERT_TRUE(FindFileIdentity(dir.File("CAR.3MP"), car));
    ASSERT_TRUE(FindFileIdentity(dir.File("OTHER.3MP"), other));
    EXPECT_FALSE(car == other);
    // The four paths differ in letter case, symbolic link, hard link and a leading "./", yet each
    // must give the identity of CAR.3MP.
    for (const char* name : {"car.3mp", "LINK.3MP", "HARD.3MP", "./CAR.3MP"}) {
        FileIdentity same;
        ASSERT_TRUE(FindFileIdentity(dir.File(name), same)) << name;
        EXPECT_EQ(same, car) << name;
    }
    // A name with no file behind it has no identity, and the call reports that by returning false.
    FileIdentity none;
    EXPECT_FALSE(FindFileIdentity(dir.File("NEW.3MP"), none));
}

}  // namespace
