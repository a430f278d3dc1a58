// file_browser.h -- listing the files that match a pattern; the current directory.
//
// Used by the load dialog (to list objects), the save dialog and qdrlink (to
// learn whether a file exists). Paths are in the program's form with "\"
// separators (objfile/host_path.h); there are no drive letters.
#pragma once

#include <string>

constexpr int FILE_LIST_LIMIT = 100;   // the most entries one search lists
constexpr int FILE_LIST_ENTRIES = 101; // entries 0..100; 0 is never used
constexpr int FILE_LIST_WIDTH = 13;    // characters of a display entry

// Entries 1..count of the last search: the display form, exactly 13
// characters (the base name padded to 8, ".", at most 3 of the extension,
// then blanks; a longer name is cut to 13), and beside it the entry's real
// name in the directory, which is what a chosen entry must open. Entries above
// the count keep what an earlier search left. Shared by every dialog.
extern std::string fileList[FILE_LIST_ENTRIES];
extern std::string fileListNames[FILE_LIST_ENTRIES];

// Lists the entries of the pattern's directory whose names match its last
// component; "*" and "?" match without regard to letter case (as do the
// directory components). Plain directories are skipped; every other kind of
// entry is listed. On return:
//   nothing found, or no such directory: pattern "No files found", count 0;
//   more than 100 entries: pattern "Too much files", count 101, entries
//     1..100 filled;
//   otherwise: pattern unchanged, count 0..100 (0 when every match was a
//     directory).
// The entries are listed in the order of their names (case folded, then by
// bytes), so that one directory always lists the same way.
void ListFiles(std::string& pattern, int& count);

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
