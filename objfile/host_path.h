// host_path.h -- the program's own form of a path and its translation to the host.
//
// The program writes paths with "\" between components (the dialogs show them
// with "/"); "/" is accepted as a separator too, so a name typed on a Linux
// command line works as it is. There are no drive letters. A path that begins
// with a separator starts at the host's root; any other is relative to the
// current directory. Empty components ("\\DATA") are ignored.
//
// Every component is found without regard to letter case (ASCII letters only):
// an exact match first, otherwise the case-insensitive match that sorts first
// by bytes. "." and ".." pass through unchanged.
//
// Looking for the other spellings reads the whole folder. A program that
// resolves many names in the same folders (qdrtool's runs of thousands of
// files) turns on the cache of folder listings below for the run, so that
// each folder is read once, not once a name.
#pragma once

#include <string>
#include <vector>

// True for "\" and "/".
bool IsPathSeparator(char c);

// The components of a program-form path, without empty ones.
std::vector<std::string> PathComponents(const std::string& programPath);

// The last component as written (after the last separator; "" when the path
// ends with a separator), and everything before it including that separator.
std::string FinalComponent(const std::string& programPath);
std::string DirectoryPart(const std::string& programPath);

// For opening: the host path of an existing entry, every component resolved.
// False when some component does not exist (hostPath then holds the path with
// the missing part as given, for messages).
bool FindHostPath(const std::string& programPath, std::string& hostPath);

// For creating: existing components resolved as above; the first missing one
// and all after it as given. So a new file gets the name as typed, and a file
// that exists under another letter case is the one replaced. `found`, when
// given, tells whether every component was found: the path names an entry
// that exists (as far as the cache below knows, while one is on).
std::string HostPathForCreating(const std::string& programPath, bool* found = nullptr);

// While a FolderListingCache exists, each folder is read at most once, its
// listing kept by the folder's device and inode, however it is spelt:
// - The exact name is still tried on the disk first, so whatever exists as
//   written is found, whenever it was made. Only a name about to be made
//   (HostPathForCreating) that the listing has in no spelling counts as new
//   without that look, which threads looking up missing names in one folder
//   would wait on each other for.
// - Another spelling comes from the listing and is checked on the disk
//   before it is used; one that has gone has the folder read again.
// - The files this process makes through objfile/file_access.h join the
//   listings (its renames call NoteNewEntry), so a file the program made is
//   found in any letter case.
// What it can miss are names that another process makes while it is on: a
// spelling in another letter case is not found, so a file created under the
// name as given may stand beside it, and for creating a new entry is not
// seen at all (a path below a folder made meanwhile is taken as given). No
// file is ever taken for one it is not.
//
// Meant for a run that begins and ends on one thread while other threads
// resolve names, safely at once (they must end before it does); scopes may
// nest, and the listings are forgotten when the outermost ends. Without one,
// which is how the editor and qdrlink work, every search reads the folder
// afresh, so the file dialogs see every change at once.
class FolderListingCache {
public:
    FolderListingCache();
    ~FolderListingCache();
    FolderListingCache(const FolderListingCache&) = delete;
    FolderListingCache& operator=(const FolderListingCache&) = delete;
};

// Tells the cache that this process made `name` in the host directory
// `hostDirectory` (a rename over it, a new file), so that a listing of that
// folder read earlier knows it. Nothing without a cache. Safe from any thread.
void NoteNewEntry(const std::string& hostDirectory, const std::string& name);

// A short lower-case text for a failed file operation's errno, for the
// caller's "malfunction: ..." line ("file not found", "disk full", ...).
std::string FileErrorText(int errorNumber);
