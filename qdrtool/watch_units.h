// watch_units.h -- what a watch exports: the objects of its folder, one
// export each (watch_objects.cpp), or with --animations its characters, one
// sheet of animations each (watch_characters.cpp). The loop in
// watch_command.cpp waits for changes and calls these.
#pragma once

#include <sys/inotify.h>

#include <memory>
#include <string>
#include <vector>

#include "qdrtool/batch_run.h"
#include "qdrtool/verbs.h"

// What every export of a watch shares.
struct WatchContext {
    std::string folder;      // as given
    std::string hostFolder;  // found on the disk
    OutputTarget target;     // the output folder
    const Verb* verb = nullptr;
    VerbJob* job = nullptr;  // the verb's, prepared
    BatchSettings settings;
};

class WatchUnits {
public:
    virtual ~WatchUnits() = default;

    // Adds the inotify watches on the folder and what lies below it that
    // the exports read; returns the folder's own watch, -1 with errno when
    // it cannot be watched.
    virtual int Watch(int inotifyFd) = 0;
    // Every unit there is now, in name order.
    virtual std::vector<std::string> All() = 0;
    // The unit an event concerns, "" for none (the end of the folder itself
    // is the loop's). A folder made meanwhile below one watched is watched
    // from now on.
    virtual std::string UnitOf(int inotifyFd, const inotify_event& event) = 0;
    // The units whose files are not those of their last export (or that
    // were never exported), for a look through the folder after lost events.
    virtual std::vector<std::string> Changed() = 0;
    // Exports the units, noting first what their files are, so that a
    // change while they are read counts as a change later.
    virtual void Export(const std::vector<std::string>& units) = 0;
};

// The objects of the folder, one export each.
std::unique_ptr<WatchUnits> WatchObjects(const WatchContext& context);

// The characters of the folder: each folder in it a sheet of animations,
// each folder in that one animation of its .3MP files (hero/walk/*.3MP and
// hero/idle/*.3MP make OUT/hero.png). Needs the sheet's job.
std::unique_ptr<WatchUnits> WatchCharacters(const WatchContext& context);

// True for the file name of an object: NAME.3MP in any letter case, not hidden.
bool IsObjectName(const std::string& name);
