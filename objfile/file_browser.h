// file_browser.h -- listing the files that match a pattern; the current directory.
//
// Used by the load dialog (to list objects), the save dialog and qdrlink (to
// learn whether a file exists). Paths are in the program's form with "\"
// separators (objfile/host_path.h); there are no drive letters.
#pragma once

#include <string>
#include <vector>

constexpr int FILE_LIST_LIMIT = 100;  // the most entries one search lists
constexpr int FILE_LIST_WIDTH = 13;   // characters of a display entry

// One listed entry: the display form, exactly 13 characters (the base name
// padded to 8, ".", at most 3 of the extension, then blanks; a longer name is
// cut to 13), and the entry's real name in the directory, which is what a
// chosen entry must open.
struct FileListEntry {
    std::string shown;
    std::string name;
};

enum class ListStatus {
    Listed,        // the matches, 0..100 of them (0 when every match was a directory)
    NoFiles,       // nothing matched, or there is no such directory
    TooManyFiles,  // more than 100 entries; the first 100 are listed
};

struct FileListing {
    ListStatus status = ListStatus::NoFiles;
    std::vector<FileListEntry> entries;  // at most FILE_LIST_LIMIT, in name order

    // True when something of that name or pattern exists.
    bool FoundAny() const { return status == ListStatus::TooManyFiles || !entries.empty(); }
};

// Lists the entries of the pattern's directory whose names match its last
// component; "*" and "?" match without regard to letter case (as do the
// directory components). Plain directories are skipped; every other kind of
// entry is listed. The entries are listed in the order of their names (case
// folded, then by bytes), so that one directory always lists the same way.
FileListing ListFiles(const std::string& pattern);

// The display form of one name (13 characters, see fileList).
std::string DisplayForm(const std::string& name);

// True when `name` matches `pattern` ("*" any run, "?" any one character),
// ignoring ASCII letter case.
bool MatchesPattern(const std::string& pattern, const std::string& name);

// "" -- the host has no drive letters, so paths built as drive + directory
// + "\DATA\*.3MP" begin at the root.
std::string CurrentDrive();

// "\" followed by the current directory with "\" separators, e.g.
// "\home\me\objects"; in the root "\" alone.
std::string CurrentDirectory();
