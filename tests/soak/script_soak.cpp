// script_soak.cpp -- the soak: seeded random sessions of the scripted editor,
// run one after another until a given number of input events has been taken,
// over new, loaded, damaged and foreign objects; every fifth session runs
// under a file-size limit, so that its saves fail part way as on a full disk.
// Every session must end normally (status 0, nothing on standard error), and
// every file the editor wrote must be a whole object file. Built with the
// sanitizers, a memory or undefined-behaviour fault ends the session with the
// sanitizer's report.
//
//   script_soak [--events N] [--seed S] [--session K]
//
// The seed is printed first; --seed S repeats a run exactly, and --session K
// runs only the session that failed. Exit status 0 when every session ended
// normally, 1 at the first that did not (its script is kept in the current
// directory), 2 for a bad command line.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/random_session.h"
#include "tests/support/script_run.h"

namespace fs = std::filesystem;

namespace {

// A marker is a state report every so many events: the markers a run left
// tell how far into its script it came before a quit ended it.
constexpr int EVENTS_PER_SESSION = 1000;
constexpr int EVENTS_PER_MARKER = 100;
// A session that takes longer than this has hung.
constexpr unsigned SESSION_SECONDS = 120;
// Every so many sessions one runs with a file-size limit below the size of a
// 32 x 32 object (30,569 bytes). Its markers could not be written, so it has
// none, and its events are not counted as taken.
constexpr long FILE_LIMIT_EVERY = 5;
constexpr int FILE_LIMIT_MAX = 30000;

enum class ObjectKind { New, Loaded, Damaged, Foreign };
const char* const KIND_NAMES[] = {"new", "loaded", "damaged", "foreign"};

int Pick(std::mt19937& random, int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

// A whole .3MP file of the base bx x by with cells 0..25 and colours 0..63.
std::string ObjectFile(std::mt19937& random, int bx, int by) {
    std::string file{static_cast<char>(bx), static_cast<char>(by)};
    for (int i = 0; i < 28 * (bx + 1) * (by + 1); ++i)
        file += static_cast<char>(Pick(random, 3) == 0 ? 0 : Pick(random, 26));
    for (int i = 0; i < 75; ++i) file += static_cast<char>(Pick(random, 64));
    return file;
}

bool IsWholeObjectFile(const std::string& bytes) {
    if (bytes.size() < 2) return false;
    const int bx = static_cast<uint8_t>(bytes[0]), by = static_cast<uint8_t>(bytes[1]);
    return bx <= 32 && by <= 32 && bytes.size() == static_cast<size_t>(28 * (bx + 1) * (by + 1) + 77);
}

void WriteLoadedFiles(const WorkFolder& folder, std::mt19937& random) {
    for (int n = 0; n < 4; ++n) {
        const int bx = 1 + Pick(random, 32), by = 1 + Pick(random, 32);
        WriteWholeFile(folder / "DATA" / ("L" + std::to_string(n) + ".3MP"), ObjectFile(random, bx, by));
    }
}

// Files no writer of objects makes: cut short, one byte long, a base beyond
// 32, garbage, empty; and names that are no file at all.
void WriteDamagedFiles(const WorkFolder& folder, std::mt19937& random) {
    const fs::path data = folder / "DATA";
    const std::string whole = ObjectFile(random, 8 + Pick(random, 25), 8 + Pick(random, 25));
    WriteWholeFile(data / "CUT.3MP",
                   whole.substr(0, static_cast<size_t>(Pick(random, static_cast<int>(whole.size())))));
    WriteWholeFile(data / "LONG.3MP", whole + "x");
    WriteWholeFile(data / "ONE.3MP", "\x08");
    WriteWholeFile(data / "EMPTY.3MP", "");
    std::string wide = ObjectFile(random, 32, 8);
    wide[0] = static_cast<char>(33 + Pick(random, 223));
    WriteWholeFile(data / "WIDE.3MP", wide);
    std::string garbage;
    for (int i = Pick(random, 40000); i > 0; --i) garbage += static_cast<char>(random());
    WriteWholeFile(data / "NOISE.3MP", garbage);
    fs::create_directory(data / "DIR.3MP");
    fs::create_symlink("NOWHERE.3MP", data / "GONE.3MP");
    fs::create_symlink("LOOP.3MP", data / "LOOP.3MP");
    mkfifo((data / "PIPE.3MP").c_str(), 0644);
}

// How a session begins: a new object of a random size (sometimes refused),
// or one of the listed files loaded.
std::string SessionStart(std::mt19937& random, ObjectKind kind) {
    if (kind == ObjectKind::New) {
        const int sizes[] = {8, 8 + Pick(random, 25), 32, Pick(random, 41)};
        return "key F4\ntype " + std::to_string(sizes[Pick(random, 4)]) + "\nkey ENTER\ntype " +
               std::to_string(sizes[Pick(random, 4)]) + "\nkey ENTER\nwait 1\n";
    }
    std::string script = "key F1\nkey ENTER\nwait 1\n";
    for (int d = Pick(random, 10); d > 0; --d) script += "key DOWN\n";
    return script + "key ENTER\nwait 1\n";
}

// Names and numbers the dialogs' fields may be given: relative names only,
// so that every save stays inside the work folder.
const char* const TYPED[] = {"8",
                             "32",
                             "99",
                             "1",
                             "0",
                             "DATA/*.3MP",
                             "DATA/NEW",
                             "DATA/L1.3MP",
                             "DATA/F2.3MP",
                             "NOWHERE/X.3MP",
                             "DATA/DIR.3MP",
                             "   ",
                             "DATA/C?.3MP",
                             "DATA/PIPE.3MP",
                             "X.3MP",
                             "-5",
                             "63",
                             "+10"};

// One input: mostly one of the random sessions', else a drag, a typed
// field, a click on a menu label, a save, or a clock just before midnight.
std::string SoakEvent(std::mt19937& random) {
    const int kind = Pick(random, 100);
    if (kind < 85) {
        // Most Escs are followed by a right click on the plain background,
        // which answers the quit dialog with no (and elsewhere does nothing
        // or closes a window): else nearly every session of a thousand events
        // would end in the quit dialog early.
        const std::string event = RandomEvent(random);
        return event == "key ESC\n" && Pick(random, 20) != 0 ? event + "mouse 0 100 2\nmouse 0 100 0\n" : event;
    }
    if (kind < 89) {
        const int buttons = 1 + Pick(random, 2);
        int x = Pick(random, 640), y = Pick(random, 200);
        std::string drag;
        for (int step = 3 + Pick(random, 6); step > 0; --step) {
            drag += "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) + "\n";
            x = std::clamp(x + Pick(random, 17) - 8, 0, 639);
            y = std::clamp(y + Pick(random, 9) - 4, 0, 199);
        }
        return drag + "mouse " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    }
    if (kind < 93) {
        std::string keys;
        for (int n = Pick(random, 20); n > 0; --n) keys += "key BACKSPACE\n";
        return keys + "type " + TYPED[Pick(random, sizeof TYPED / sizeof TYPED[0])] + "\n";
    }
    if (kind < 96) {
        // F1 .. F6, in pixels; ESC#End is left to the Esc key, or few sessions would run long.
        const int labels[] = {18, 54, 96, 140, 176, 210};
        return "click " + std::to_string(2 * labels[Pick(random, 6)]) + " 195\n";
    }
    if (kind < 98) return "key F2\nkey ENTER\nwait 2\nkey x\n";  // a save under the name offered
    return "clock 86399.9" + std::to_string(Pick(random, 10)) + "\n";
}

struct SessionOutcome {
    bool ok = true;
    std::string why;
    long eventsTaken = 0;
    bool fileLimited = false;
};

// Runs session `number` of the seed; the script of a failed session is kept
// in the current directory.
SessionOutcome RunSession(uint64_t seed, long number, long events) {
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                           static_cast<uint32_t>(number)};
    std::mt19937 random(sequence);
    const ObjectKind kind = static_cast<ObjectKind>(number % 4);  // in the order of KIND_NAMES
    WorkFolder folder;
    switch (kind) {
        case ObjectKind::New:
        case ObjectKind::Loaded:
            WriteLoadedFiles(folder, random);
            break;
        case ObjectKind::Damaged:
            WriteDamagedFiles(folder, random);
            break;
        case ObjectKind::Foreign:
            WriteForeignFiles(folder, random);
            break;
    }
    std::map<fs::path, std::string> before;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path))
        if (entry.is_regular_file(ignored)) before[entry.path()] = ReadWholeFile(entry.path());

    SessionOutcome outcome;
    RunLimits limits{.seconds = SESSION_SECONDS};
    if (number % FILE_LIMIT_EVERY == FILE_LIMIT_EVERY - 1) {
        outcome.fileLimited = limits.fileBytesLimited = true;
        limits.fileBytes = static_cast<size_t>(Pick(random, FILE_LIMIT_MAX));
    }
    std::string script = "wait 1\n" + SessionStart(random, kind);
    for (long i = 1; i <= events; ++i) {
        script += SoakEvent(random);
        if (i % EVENTS_PER_MARKER == 0 && !outcome.fileLimited)
            script += "state M" + std::to_string(i / EVENTS_PER_MARKER) + ".json\n";
    }
    WriteWholeFile(folder / "script.txt", script);
    const ScriptResult run = RunQuaderna(folder, {"--script", "script.txt"}, limits);

    for (long m = 1; fs::exists(folder / ("M" + std::to_string(m) + ".json")); ++m)
        outcome.eventsTaken = m * EVENTS_PER_MARKER;
    if (run.status != 0 || !run.errors.empty()) {
        outcome.ok = false;
        outcome.why = "status " + std::to_string(run.status) + "\n" + run.errors;
    }
    // Whatever the editor wrote, it wrote whole; what it did not, it left alone.
    for (const auto& entry : fs::recursive_directory_iterator(folder.path)) {
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        if (!entry.is_regular_file(ignored) || name == "script.txt" || name == "stdout.txt" || name == "stderr.txt" ||
            (name[0] == 'M' && path.extension() == ".json"))
            continue;
        const auto old = before.find(path);
        if (old != before.end() && old->second == ReadWholeFile(path)) continue;
        if (!IsWholeObjectFile(ReadWholeFile(path))) {
            outcome.ok = false;
            outcome.why += "not a whole object file: " + fs::relative(path, folder.path).string() + "\n";
        }
    }
    if (!outcome.ok) {
        const std::string kept = "soak-" + std::to_string(seed) + "-" + std::to_string(number) + ".txt";
        WriteWholeFile(kept, script);
        outcome.why += "(" + std::string(KIND_NAMES[number % 4]) + " objects; the script is kept in " + kept + ")\n";
    }
    return outcome;
}

bool ParseCount(const char* text, uint64_t& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t events = 100000, seed = std::random_device{}(), session = 0;
    bool oneSession = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool known = arg == "--events" || arg == "--seed" || arg == "--session";
        uint64_t value = 0;
        if (!known || i + 1 == argc || !ParseCount(argv[++i], value)) {
            std::fprintf(stderr, "usage: script_soak [--events N] [--seed S] [--session K]\n");
            return 2;
        }
        (arg == "--events" ? events : arg == "--seed" ? seed : session) = value;
        oneSession = oneSession || arg == "--session";
    }
    if (oneSession) {
        std::printf("soak: seed %llu, session %llu\n", static_cast<unsigned long long>(seed),
                    static_cast<unsigned long long>(session));
    } else {
        std::printf("soak: seed %llu, %llu events (replay: script_soak --seed %llu --events %llu)\n",
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(events),
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(events));
    }
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    long taken = 0, given = 0, sessions = 0, endedByQuit = 0, fileLimited = 0, damaged = 0;
    for (long number = oneSession ? static_cast<long>(session) : 0;
         oneSession ? sessions < 1 : static_cast<uint64_t>(taken) < events; ++number, ++sessions) {
        const SessionOutcome outcome = RunSession(seed, number, EVENTS_PER_SESSION);
        fileLimited += outcome.fileLimited;
        damaged += static_cast<ObjectKind>(number % 4) == ObjectKind::Damaged;
        if (!outcome.fileLimited) {
            given += EVENTS_PER_SESSION;
            taken += outcome.eventsTaken;
            endedByQuit += outcome.eventsTaken < EVENTS_PER_SESSION;
        }
        if (!outcome.ok) {
            std::printf("soak: session %ld failed (replay: script_soak --seed %llu --session %ld)\n%s", number,
                        static_cast<unsigned long long>(seed), number, outcome.why.c_str());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "soak: %ld sessions ended normally in %.1f s: %ld of %ld events taken (%ld sessions ended early by a quit, "
        "%ld more ran under a file-size limit); %ld sessions were over damaged objects\n",
        sessions, seconds, taken, given, endedByQuit, fileLimited, damaged);
    return 0;
}
