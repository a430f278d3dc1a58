// watch_command.cpp -- the watch loop: inotify on the folder, a short quiet
// time a file, the export through the verb's job, a look through the folder
// when the kernel lost events, and the signals that end it.
#include "qdrtool/watch_command.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>

#include "common/ascii.h"
#include "objfile/host_path.h"
#include "qdrtool/batch_run.h"
#include "qdrtool/command_line.h"
#include "qdrtool/verb_runner.h"
#include "qdrtool/verbs.h"
#include "qdrtool/watch_units.h"

const char* const WATCH_SUMMARY = "a folder exported again each time an object in it is saved";

namespace {

using Clock = std::chrono::steady_clock;

// The verbs watch can run, by their choosing flags (Verb::watch); the first
// is the default.
const std::vector<const Verb*> WATCHED = WatchedVerbs();

// "--sheet, --render, --glb and --vox".
std::string WatchedFlags() {
    std::string flags;
    for (size_t k = 0; k < WATCHED.size(); ++k)
        flags += (k == 0 ? "" : k + 1 == WATCHED.size() ? " and " : ", ") + std::string(WATCHED[k]->watch.flag);
    return flags;
}

const char* const DESCRIPTION =
    "Exports every .3MP object in FOLDER into the folder OUT, then again each\n"
    "time one is written or moved into FOLDER (the editor's save is such a\n"
    "move), within 200 ms; a burst of changes to one file makes one export.\n"
    "An object that is refused is said and skipped, and its old outputs stay.\n"
    "OUT is made again when it was removed. When changes come faster than the\n"
    "system can report them, it says so and exports every object changed since\n"
    "its last export. One line an export. The chosen verb's options follow\n"
    "(qdrtool sheet --help). With --animations, each folder in FOLDER is a\n"
    "character and each folder in that an animation of its objects: one sheet\n"
    "of animations a character, made again when a frame of it is saved or an\n"
    "animation comes. Ctrl+C, SIGTERM or SIGHUP ends it, after the export\n"
    "under way.\n";

// A change waits this long for the next one to the same file, so a burst is
// one export; however long the burst, an export starts by the cap.
constexpr auto QUIET_TIME = std::chrono::milliseconds(40);
constexpr auto QUIET_CAP = std::chrono::milliseconds(120);

struct Waiting {
    Clock::time_point first, last;
};

Clock::time_point DueAt(const Waiting& times) { return std::min(times.last + QUIET_TIME, times.first + QUIET_CAP); }

// A change of the object `name` seen at `seen`: the first of a burst, or one more.
void Await(std::map<std::string, Waiting>& waiting, const std::string& name, Clock::time_point seen) {
    auto [entry, added] = waiting.try_emplace(name, Waiting{seen, seen});
    if (!added) entry->second.last = seen;
}

// The watch's command line: the options of watch and those of the chosen verb.
struct WatchLine {
    CLI::App app;
    CommonOptions common;
    std::unique_ptr<VerbJob> job;
    std::deque<bool> chosen = std::deque<bool>(WATCHED.size());  // one a flag; they stay where they are
    const Verb* watched = WATCHED.front();
    bool animations = false;  // --animations: a sheet of animations a character
};

// Declares everything; the verb is the one a choosing flag in args names.
void Declare(WatchLine& line, const std::vector<std::string>& args) {
    for (const Verb* verb : WATCHED)
        if (std::find(args.begin(), args.end(), verb->watch.flag) != args.end()) line.watched = verb;
    DeclareInputsAndOutput(line.app, line.common, "OUT/");
    for (size_t k = 0; k < WATCHED.size(); ++k)
        AddFlagOption(line.app, WATCHED[k]->watch.flag, line.chosen[k], WATCHED[k]->watch.help);
    AddFlagOption(line.app, "--animations", line.animations,
                  "each folder in FOLDER a character and each folder in that an animation of its objects: one "
                  "sheet a character (with the sheet)");
    line.job = DeclareVerb(*line.watched, line.app);
    DeclareRunOptions(line.app, line.common, false);
}

// The usage line, and with `whole` the description and the options: the help.
std::string WatchText(bool whole) {
    WatchLine line;
    Declare(line, {});
    const std::string usage = UsageLine(line.app, "watch FOLDER -o OUT/");
    return whole ? usage + "\n" + DESCRIPTION + "\n" + OptionLines(line.app) : usage;
}

// Makes the output folder again when it was removed since the start; says
// why and returns false when it cannot be made.
bool MakeOutputFolder(const OutputTarget& target) {
    try {
        MakeFolder(target.path);
        return true;
    } catch (const InputError& error) {
        std::fprintf(stderr, "qdrtool: watch: %s: %s\n", error.file.c_str(), error.what());
        return false;
    }
}

// Exports the units, the output folder made again first when it was
// removed since the start. When it cannot be made, nothing is exported or
// noted, so a later look still finds these units changed.
void ExportAgain(WatchUnits& units, const OutputTarget& target, const std::vector<std::string>& names) {
    if (names.empty() || !MakeOutputFolder(target)) return;
    units.Export(names);
}

// A test hook, read only here: QDRTOOL_WATCH_LOSE_EVENTS=N (a whole number
// from 1 to 1000000) has the loop throw away the first N events it reads and
// then act as if the kernel had reported IN_Q_OVERFLOW, as it does after its
// queue was full and it dropped events. Any other value, or none, loses
// nothing: 0 is returned.
long EventsToLose() {
    const char* value = std::getenv("QDRTOOL_WATCH_LOSE_EVENTS");
    if (!value || !*value) return 0;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(value, &end, 10);
    return errno == 0 && *end == '\0' && n >= 1 && n <= 1000000 ? n : 0;
}

}  // namespace

int RunWatch(const std::vector<std::string>& args) {
    if (AsksForHelp(args)) {
        std::fputs(WatchText(true).c_str(), stdout);
        return EXIT_DONE;
    }
    WatchLine line;
    OutputTarget target;
    std::string folder, hostFolder;
    try {
        Declare(line, args);
        ParseVerbOptions(line.app, args);
        if (std::count(std::begin(line.chosen), std::end(line.chosen), true) > 1)
            throw UsageError("choose one of " + WatchedFlags());
        if (line.common.inputs.empty()) throw UsageError("no folder given to watch");
        if (line.common.inputs.size() > 1) throw UsageError("one folder is watched at a time");
        if (line.common.output.empty()) throw UsageError("no output folder given (-o)");
        folder = line.common.inputs[0];
        target = {line.common.output, true};
        if (line.job->JoinsInputs())
            throw UsageError("--animation makes one sheet of its own frames: run it as qdrtool sheet");
        if (line.animations && line.watched != &SHEET_VERB)
            throw UsageError("--animations makes sheets: it goes with --sheet alone");
        line.job->Prepare();
        line.job->OutputPaths(folder + "/OBJECT.3MP", target);  // refuses --json now, not at the first export
        struct stat info;
        if (!FindHostPath(folder, hostFolder) || stat(hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            throw InputError(folder, "not a folder");
        MakeFolder(target.path);
    } catch (const UsageError& error) {
        std::fputs(UsageErrorText("watch", error.what(), WatchText(false)).c_str(), stderr);
        return EXIT_USAGE;
    } catch (const InputError& error) {
        std::fprintf(stderr, "qdrtool: watch: %s: %s\n", error.file.c_str(), error.what());
        return EXIT_BAD_INPUT;
    }

    // The signals that end the watch arrive through a descriptor, so the
    // loop ends between exports, never inside one: Ctrl+C, a kill, and the
    // hangup of a closed terminal alike. Blocked before any thread starts, so
    // that none of them takes them instead. One ignored at the start (nohup)
    // is never pending, so it stays ignored.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    const int signalFd = signalfd(-1, &endSignals, SFD_CLOEXEC);
    const int watchFd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    const WatchContext context{folder, hostFolder, target, line.watched, line.job.get(), line.common.Settings(true)};
    const std::unique_ptr<WatchUnits> units = line.animations ? WatchCharacters(context) : WatchObjects(context);
    const int folderWatch = signalFd < 0 || watchFd < 0 ? -1 : units->Watch(watchFd);
    if (folderWatch < 0) {
        std::fprintf(stderr, "qdrtool: watch: %s: cannot watch: %s\n", folder.c_str(), FileErrorText(errno).c_str());
        return EXIT_BAD_INPUT;
    }
    // Watching first, then the first export: a save meanwhile is not missed.
    ExportAgain(*units, target, units->All());
    std::fprintf(stderr, "qdrtool: watch: %s: watching for objects saved (Ctrl+C ends)\n", folder.c_str());

    std::map<std::string, Waiting> waiting;  // unit -> its changes so far
    long eventsToLose = EventsToLose();
    int status = EXIT_DONE;
    for (bool running = true; running;) {
        // Asleep until a change, a signal, or the next waiting unit is due.
        int timeout = -1;
        if (!waiting.empty()) {
            Clock::time_point next = Clock::time_point::max();
            for (const auto& [name, times] : waiting) next = std::min(next, DueAt(times));
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
            timeout = static_cast<int>(std::clamp<long long>(left, 0, 1000));
        }
        pollfd fds[2] = {{watchFd, POLLIN, 0}, {signalFd, POLLIN, 0}};
        if (poll(fds, 2, timeout) < 0 && errno != EINTR) {
            std::fprintf(stderr, "qdrtool: watch: %s: cannot wait for changes: %s\n", folder.c_str(),
                         FileErrorText(errno).c_str());
            status = EXIT_BAD_INPUT;
            break;
        }
        if (fds[1].revents & POLLIN) break;
        bool gone = false, overflowed = false;
        if (fds[0].revents & POLLIN) {
            alignas(inotify_event) char buffer[16384];
            for (ssize_t n; (n = read(watchFd, buffer, sizeof buffer)) > 0;) {
                for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                    if (eventsToLose > 0) {  // the test hook: an event the kernel dropped
                        if (--eventsToLose == 0) overflowed = true;
                        continue;
                    }
                    // The kernel's queue was full: events after it were
                    // dropped, so which files changed is not known.
                    if (event->mask & IN_Q_OVERFLOW) {
                        overflowed = true;
                        continue;
                    }
                    // A removed folder reports its deletion, then the end of
                    // its watch: both are the one end.
                    if (event->wd == folderWatch && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)))
                        gone = true;
                    if (gone) continue;
                    const std::string unit = units->UnitOf(watchFd, *event);
                    if (!unit.empty()) Await(waiting, unit, Clock::now());
                }
            }
        }
        if (overflowed && !gone) {
            // Every unit whose files are not the ones last exported waits as
            // if its event had come; a folder gone meanwhile (its own events
            // perhaps among those lost) ends the watch.
            struct stat info;
            if (stat(hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
                gone = true;
            } else {
                std::fprintf(stderr,
                             "qdrtool: watch: %s: changes came faster than the system could report them; "
                             "looking through the folder\n",
                             folder.c_str());
                const Clock::time_point seen = Clock::now();
                for (const std::string& name : units->Changed()) Await(waiting, name, seen);
            }
        }
        if (gone) {
            std::fprintf(stderr, "qdrtool: watch: %s: the folder is gone\n", folder.c_str());
            status = EXIT_BAD_INPUT;
            running = false;
        }
        std::vector<std::string> due;
        const Clock::time_point later = Clock::now();
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (later >= DueAt(it->second)) {
                due.push_back(it->first);
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        if (running) ExportAgain(*units, target, due);
    }
    close(watchFd);
    close(signalFd);
    return status;
}
