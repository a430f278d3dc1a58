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
// that exists under another letter case is the one replaced.
std::string HostPathForCreating(const std::string& programPath);

// A short lower-case text for a failed file operation's errno, for the
// caller's "malfunction: ..." line ("file not found", "disk full", ...).
std::string FileErrorText(int errorNumber);
