// watch_command.h -- qdrtool watch: a folder of objects exported again each
// time one is saved, for a game that reloads its assets while it runs.
#pragma once

#include <string>
#include <vector>

// The line of qdrtool --help.
extern const char* const WATCH_SUMMARY;

// `qdrtool watch FOLDER -o OUT/ [--sheet|--render|--glb|--vox] OPTIONS...`
// (args after "watch"): exports every .3MP in FOLDER once, then each that is
// written or moved into it, within 200 ms, a burst of changes to one file
// taken as one, OUT made again when it is missing; after events the kernel
// lost, each object whose file changed since its export. Until SIGINT,
// SIGTERM or SIGHUP, which end it with status 0 after the export under way.
// Returns the exit status (2 usage, 1 when FOLDER cannot be watched or is
// gone).
int RunWatch(const std::vector<std::string>& args);
