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
#include <filesystem>
#include <map>
#include <memory>

#include "common/ascii.h"
#include "objfile/host_path.h"
#include "qdrtool/batch_run.h"
#include "qdrtool/command_line.h"
#include "qdrtool/verb_runner.h"
#include "qdrtool/verbs.h"
#include "qdrtool/watch_versions.h"

const char* const WATCH_SUMMARY = "a folder exported again each time an object in it is saved";

namespace {

using Clock = std::chrono::steady_clock;

// The verbs watch can run, by their choosing flag; the first is the default.
struct WatchedVerb {
    const char* flag;
    const Verb* verb;
    const char* help;
};
const WatchedVerb WATCHED[] = {
    {"--sheet", &SHEET_VERB, "a sprite sheet and its JSON an object (the default)"},
    {"--render", &RENDER_VERB, "one PNG sprite an object"},
    {"--glb", &GLB_VERB, "a binary glTF mesh an object"},
    {"--vox", &VOX_VERB, "a MagicaVoxel .vox model an object"},
};

const char* const DESCRIPTION =
    "Exports every .3MP object in FOLDER into the folder OUT, then again each\n"
    "time one is written or moved into FOLDER (the editor's save is such a\n"
    "move), within 200 ms; a burst of changes to one file makes one export.\n"
    "An object that is refused is said and skipped, and its old outputs stay.\n"
    "OUT is made again when it was removed. When changes come faster than the\n"
    "system can report them, it says so and exports every object changed since\n"
    "its last export. One line an export. The chosen verb's options follow\n"
    "(qdrtool sheet --help). Ctrl+C, SIGTERM or SIGHUP ends it, after the\n"
    "export under way.\n";

// A change waits this long for the next one to the same file, so a burst is
// one export; however long the burst, an export starts by the cap.
constexpr auto QUIET_TIME = std::chrono::milliseconds(40);
constexpr auto QUIET_CAP = std::chrono::milliseconds(120);

bool IsObjectName(const std::string& name) {
    return name.size() > 4 && name[0] != '.' && LowerCaseAscii(name.substr(name.size() - 4)) == ".3mp";
}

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
    bool chosen[std::size(WATCHED)] = {};
    const WatchedVerb* watched = &WATCHED[0];
};

// Declares everything; the verb is the one a choosing flag in args names.
void Declare(WatchLine& line, const std::vector<std::string>& args) {
    for (const WatchedVerb& w : WATCHED)
        if (std::find(args.begin(), args.end(), w.flag) != args.end()) line.watched = &w;
    DeclareInputsAndOutput(line.app, line.common, "OUT/");
    for (size_t k = 0; k < std::size(WATCHED); ++k)
        AddFlagOption(line.app, WATCHED[k].flag, line.chosen[k], WATCHED[k].help);
    line.job = line.watched->verb->declare(line.app);
    DeclareRunOptions(line.app, line.common, false);
}

std::string WatchHelp() {
    WatchLine line;
    Declare(line, {});
    return UsageLine(line.app, "watch FOLDER -o OUT/") + "\n" + DESCRIPTION + "\n" + OptionLines(line.app);
}

// The objects of the folder now, in name order.
std::vector<std::string> ObjectsIn(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsObjectName(name) && entry.is_regular_file(error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Exports the objects named. The folder's other objects are the export's
// inputs too, for the check of what it writes: no output is written over
// one of them, nor over the file one of their own outputs names. So two
// objects whose outputs are one file (TWIN.3MP and TWIN.3mp, or a link
// between their outputs) are both refused while both are there.
void Export(const WatchLine& line, const std::string& folder, const OutputTarget& target,
            const std::vector<std::string>& names) {
    const auto inputOf = [&](const std::string& name) {
        return folder + (IsPathSeparator(folder.back()) ? "" : "/") + name;
    };
    std::vector<BatchItem> items;
    for (const std::string& name : names) {
        const std::string input = inputOf(name);
        try {
            items.push_back({input, line.job->OutputPaths(input, target)});
        } catch (const InputError& error) {
            std::fprintf(stderr, "qdrtool: watch: %s: %s\n", error.file.c_str(), error.what());
        }
    }
    if (items.empty()) return;
    std::vector<BatchItem> others;
    std::string hostFolder;
    if (FindHostPath(folder, hostFolder))
        for (const std::string& name : ObjectsIn(hostFolder)) {
            if (std::find(names.begin(), names.end(), name) != names.end()) continue;
            BatchItem other{inputOf(name), {}};
            try {
                other.outputs = line.job->OutputPaths(other.input, target);
            } catch (const InputError&) {
                // its own export says so; it is still an input
            }
            others.push_back(std::move(other));
        }
    RunBatch(line.watched->verb->name, *line.job, items, line.common.Settings(true), others);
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

// Exports names, noting the version of each file first, so that a look
// through the folder later knows what is out already. When the output
// folder cannot be made again, nothing is exported or noted, so a later
// look still finds these objects changed.
void ExportNoted(const WatchLine& line, const std::string& folder, const std::string& hostFolder,
                 const OutputTarget& target, const std::vector<std::string>& names, ExportedVersions& versions) {
    if (names.empty() || !MakeOutputFolder(target)) return;
    versions.Note(hostFolder, names);
    Export(line, folder, target, names);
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
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(WatchHelp().c_str(), stdout);
            return EXIT_DONE;
        }
    WatchLine line;
    OutputTarget target;
    std::string folder, hostFolder;
    try {
        Declare(line, args);
        ParseVerbOptions(line.app, args);
        if (std::count(std::begin(line.chosen), std::end(line.chosen), true) > 1)
            throw UsageError("choose one of --sheet, --render, --glb and --vox");
        if (line.common.inputs.empty()) throw UsageError("no folder given to watch");
        if (line.common.inputs.size() > 1) throw UsageError("one folder is watched at a time");
        if (line.common.output.empty()) throw UsageError("no output folder given (-o)");
        folder = line.common.inputs[0];
        target = {line.common.output, true};
        line.job->Prepare();
        line.job->OutputPaths(folder + "/OBJECT.3MP", target);  // refuses --json now, not at the first export
        struct stat info;
        if (!FindHostPath(folder, hostFolder) || stat(hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            throw InputError(folder, "not a folder");
        MakeFolder(target.path);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "qdrtool: watch: %s\n%s", error.what(), WatchHelp().c_str());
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
    if (signalFd < 0 || watchFd < 0 ||
        inotify_add_watch(watchFd, hostFolder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF) <
            0) {
        std::fprintf(stderr, "qdrtool: watch: %s: cannot watch: %s\n", folder.c_str(), FileErrorText(errno).c_str());
        return EXIT_BAD_INPUT;
    }
    // Watching first, then the first export: a save meanwhile is not missed.
    ExportedVersions versions;
    ExportNoted(line, folder, hostFolder, target, ObjectsIn(hostFolder), versions);
    std::fprintf(stderr, "qdrtool: watch: %s: watching for objects saved (Ctrl+C ends)\n", folder.c_str());

    std::map<std::string, Waiting> waiting;  // name -> its changes so far
    long eventsToLose = EventsToLose();
    int status = EXIT_DONE;
    for (bool running = true; running;) {
        // Asleep until a change, a signal, or the next waiting file is due.
        int timeout = -1;
        if (!waiting.empty()) {
            Clock::time_point next = Clock::time_point::max();
            for (const auto& [name, times] : waiting) next = std::min(next, DueAt(times));
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
            timeout = static_cast<int>(std::clamp<long long>(left, 0, 1000));
        }
        pollfd fds[2] = {{watchFd, POLLIN, 0}, {signalFd, POLLIN, 0}};
        if (poll(fds, 2, timeout) < 0 && errno != EINTR) break;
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
                    // A removed folder reports its deletion, then the end of
                    // its watch: both are the one end.
                    if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) gone = true;
                    // The kernel's queue was full: events after it were
                    // dropped, so which files changed is not known.
                    if (event->mask & IN_Q_OVERFLOW) overflowed = true;
                    if (gone || event->len == 0) continue;
                    const std::string name(event->name);
                    if (!IsObjectName(name)) continue;
                    Await(waiting, name, Clock::now());
                }
            }
        }
        if (overflowed && !gone) {
            // Every object whose file is not the one last exported waits as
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
                for (const std::string& name : versions.Changed(hostFolder, ObjectsIn(hostFolder)))
                    Await(waiting, name, seen);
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
        if (running) ExportNoted(line, folder, hostFolder, target, due, versions);
    }
    close(watchFd);
    close(signalFd);
    return status;
}
