// watch_test.cpp -- qdrtool watch against the editor: the scripted display
// saves into the watched folder, and the sheet appears, then changes with
// the next save; a refused object keeps its old outputs; no export writes
// over another object of the folder or another object's output; saves whose
// events the kernel lost are found again; removed folders; a signal ends it,
// after the export under way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// qdrtool watch running in the background, its lines in files of the folder;
// `environment` holds NAME=VALUE settings added to its environment. It starts
// with the end signals at their defaults, whatever the test runner's are.
class Watcher {
public:
    Watcher(const WorkFolder& folder, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment = {})
        : folder_(folder) {
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.path.c_str()) != 0) _exit(126);
            if (!freopen("watch.out", "w", stdout) || !freopen("watch.err", "w", stderr)) _exit(126);
            for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
            for (int number : {SIGHUP, SIGINT, SIGTERM}) signal(number, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            std::vector<char*> argv = {const_cast<char*>(QDRTOOL_PATH), const_cast<char*>("watch")};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(QDRTOOL_PATH, argv.data());
            _exit(127);
        }
    }
    ~Watcher() {
        if (pid_ > 0) Stop(SIGKILL);
    }
    // Sends the signal and returns the exit status (-1: ended otherwise).
    int Stop(int signal) {
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waits (5 s at most) for the watch to end by itself and returns its exit
    // status (-1: ended otherwise, -2: still running).
    int WaitForEnd() {
        int status = 0;
        if (!WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) return -2;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waits (5 s at most) until the watch blocks the signal, as it does when
    // the signal is to end it through its loop.
    bool WaitForBlocked(int number) const {
        return WaitUntil([&] {
            std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("SigBlk:", 0) == 0)
                    return ((std::stoull(line.substr(7), nullptr, 16) >> (number - 1)) & 1) != 0;
            return false;
        });
    }
    std::string Output() const { return ReadWholeFile(folder_ / "watch.out"); }
    std::string Errors() const { return ReadWholeFile(folder_ / "watch.err"); }
    // Waits (5 s at most) until the watch has said `text` on its standard error.
    bool WaitForError(const std::string& text) const {
        return WaitUntil([&] { return Errors().find(text) != std::string::npos; });
    }
    static bool WaitUntil(const std::function<bool()>& done) {
        for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
            if (done()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return done();
    }

private:
    const WorkFolder& folder_;
    pid_t pid_ = -1;
};

// How many lines of text begin with start.
size_t LinesStartingWith(const std::string& text, const std::string& start) {
    size_t count = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (text.compare(at, start.size(), start) == 0) ++count;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return count;
}

// The change time of a file in nanoseconds.
long long ChangeTime(const fs::path& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return -1;
    return info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec;
}

// The editor: a new object of base x base with the cells clicked, saved as
// DATA/HOUSE.3MP (and, when the file exists, the overwrite question answered).
std::string SaveFromTheEditor(int base, const std::vector<int>& cells, bool overwrite) {
    std::string script = "wait 1\nkey F4\ntype " + std::to_string(base) + "\nkey ENTER\ntype " + std::to_string(base) +
                         "\nkey ENTER\nwait 1\n";
    for (int c : cells) {
        const std::string at = std::to_string(2 * (2 * c + 189)) + " " + std::to_string(2 * c + 16);
        script += "mouse " + at + " 1\nmouse " + at + " 0\n";
    }
    script += "key F2\n";
    for (int i = 0; i < 60; ++i) script += "key BACKSPACE\n";
    script += "type DATA/HOUSE.3MP\nkey ENTER\nwait 2\n";
    if (overwrite) script += "key y\nwait 2\n";
    return script + "key x\nwait 2\n";
}

TEST(QdrtoolWatch, TheSheetFollowsTheEditorsSaves) {
    WorkFolder folder;
    WriteWholeFile(folder / "DATA/CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    Watcher watch(folder, {"DATA", "-o", "SHEETS/", "--directions", "4", "--style", "classic"});
    ASSERT_TRUE(watch.WaitForError("qdrtool: watch: DATA: watching")) << watch.Errors();
    // What was there is exported once at the start.
    EXPECT_EQ(watch.Output(), "SHEETS/CAR.png: 4 frames of 71 x 81 in 284 x 81\n");
    EXPECT_TRUE(fs::exists(folder / "SHEETS/CAR.json"));

    ASSERT_EQ(RunScript(folder, SaveFromTheEditor(8, {1}, false)).status, 0);
    ASSERT_TRUE(Watcher::WaitUntil([&] { return fs::exists(folder / "SHEETS/HOUSE.json"); })) << watch.Errors();
    ASSERT_TRUE(
        Watcher::WaitUntil([&] { return watch.Output().find("SHEETS/HOUSE.png: 4 frames") != std::string::npos; }));
    const std::string first = ReadWholeFile(folder / "SHEETS/HOUSE.png");
    EXPECT_EQ(ReadRgbaPng(folder / "SHEETS/HOUSE.png").width, 4 * 71);

    // The next save of the same object: the sheet changes.
    ASSERT_EQ(RunScript(folder, SaveFromTheEditor(12, {1, 3, 5, 7}, true)).status, 0);
    ASSERT_TRUE(Watcher::WaitUntil([&] { return ReadWholeFile(folder / "SHEETS/HOUSE.png") != first; }))
        << watch.Output() << watch.Errors();

    // A damaged object is said and skipped; its old outputs stay as they were.
    const std::string kept = ReadWholeFile(folder / "SHEETS/HOUSE.png");
    WriteWholeFile(folder / "DATA/HOUSE.3MP", "not an object");
    ASSERT_TRUE(watch.WaitForError("qdrtool: sheet: DATA/HOUSE.3MP: not a .3MP object file")) << watch.Errors();
    EXPECT_EQ(ReadWholeFile(folder / "SHEETS/HOUSE.png"), kept);

    EXPECT_EQ(watch.Stop(SIGINT), 0) << "Ctrl+C ends it cleanly";
    // One line an export: the start's, the two saves'; the burst of one
    // save (its temporary file, its rename) was one export.
    size_t lines = 0;
    for (char c : watch.Output()) lines += c == '\n';
    EXPECT_EQ(lines, 3u) << watch.Output();
    for (const auto& entry : fs::directory_iterator(folder / "SHEETS"))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "no temporary file left";
}

// Every object of the watched folder is an input of each export, not only
// those exported: an output that a link makes one of them is refused (so the
// object stays as it was), also when only the other object is saved again;
// two objects whose outputs are one file are both refused while both are
// there. The others are exported.
TEST(QdrtoolWatch, NoExportWritesOverTheFoldersObjects) {
    WorkFolder folder;
    WriteWholeFile(folder / "DATA/CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    WriteWholeFile(folder / "DATA/TREE.3MP", ReadWholeFile(SamplePath("TREE.3MP")));
    WriteWholeFile(folder / "DATA/TWIN.3MP", ReadWholeFile(SamplePath("HOUSE.3MP")));
    WriteWholeFile(folder / "DATA/TWIN.3mp", ReadWholeFile(SamplePath("FIGURE.3MP")));
    const std::string tree = ReadWholeFile(folder / "DATA/TREE.3MP");
    fs::create_directory(folder / "OUT");
    fs::create_symlink("../DATA/TREE.3MP", folder / "OUT/CAR.png");
    Watcher watch(folder, {"DATA", "-o", "OUT/", "--render"});
    ASSERT_TRUE(watch.WaitForError("qdrtool: watch: DATA: watching")) << watch.Errors();
    EXPECT_EQ(watch.Errors(),
              "qdrtool: render: OUT/CAR.png: cannot write: it is the input DATA/TREE.3MP too\n"
              "qdrtool: render: OUT/TWIN.png: cannot write: it is the output of DATA/TWIN.3mp too\n"
              "qdrtool: render: OUT/TWIN.png: cannot write: it is the output of DATA/TWIN.3MP too\n"
              "qdrtool: watch: DATA: watching for objects saved (Ctrl+C ends)\n");
    EXPECT_EQ(watch.Output(), "OUT/TREE.png: 1 frame of 48 x 93, pivot 24, 81\n");
    EXPECT_FALSE(fs::exists(folder / "OUT/TWIN.png"));

    // The car saved again, alone: still refused, the tree still as it was.
    WriteWholeFile(folder / "DATA/CAR.3MP", ReadWholeFile(SamplePath("HOUSE.3MP")));
    ASSERT_TRUE(Watcher::WaitUntil([&] {
        const std::string errors = watch.Errors();
        return errors.find("OUT/CAR.png") != errors.rfind("OUT/CAR.png");
    })) << watch.Errors();
    // One twin saved: the other's output is still the same file.
    WriteWholeFile(folder / "DATA/TWIN.3mp", ReadWholeFile(SamplePath("CAR.3MP")));
    ASSERT_TRUE(
        watch.WaitForError("(Ctrl+C ends)\nqdrtool: render: OUT/CAR.png: cannot write: it is the input "
                           "DATA/TREE.3MP too\nqdrtool: render: OUT/TWIN.png: cannot write: it is the output "
                           "of DATA/TWIN.3MP too\n"))
        << watch.Errors();
    EXPECT_EQ(ReadWholeFile(folder / "DATA/TREE.3MP"), tree);
    EXPECT_FALSE(fs::exists(folder / "OUT/TWIN.png"));
    EXPECT_EQ(watch.Stop(SIGTERM), 0);
}

TEST(QdrtoolWatch, UsageAndTheEnd) {
    WorkFolder folder;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"watch", "DATA"}, 2, "qdrtool: watch: no output folder given (-o)"},
        {{"watch", "DATA", "-o", "OUT/", "--render", "--glb"},
         2,
         "choose one of --sheet, --render, --glb, --vox and --slices"},
        {{"watch", "DATA", "-o", "OUT/", "--render", "--angle", "400"},
         2,
         "--angle must be an angle in degrees from 0"},
        {{"watch", "DATA", "-o", "OUT/", "--json", "x.json"}, 2, "--json names one file"},
        {{"watch", "NOFOLDER", "-o", "OUT/"}, 1, "qdrtool: watch: NOFOLDER: not a folder"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, c.args);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    Watcher watch(folder, {"DATA", "-o", "OUT/", "--glb"});
    ASSERT_TRUE(watch.WaitForError("watching")) << watch.Errors();
    WriteWholeFile(folder / "DATA/CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    ASSERT_TRUE(Watcher::WaitUntil([&] { return fs::exists(folder / "OUT/CAR.glb"); }));
    EXPECT_EQ(watch.Stop(SIGTERM), 0);
}

// With --slices, each object saved gets its slices and their JSON, the
// same files as `qdrtool slices` with the same options makes.
TEST(QdrtoolWatch, SlicesFollowTheSaves) {
    WorkFolder folder;
    fs::create_directory(folder / "DATA");
    Watcher watch(folder, {"DATA", "-o", "OUT/", "--slices", "--scale", "2", "--columns", "4"});
    ASSERT_TRUE(watch.WaitForError("watching")) << watch.Errors();
    WriteWholeFile(folder / "DATA/.copy", ReadWholeFile(SamplePath("TREE.3MP")));
    fs::rename(folder / "DATA/.copy", folder / "DATA/TREE.3MP");
    ASSERT_TRUE(Watcher::WaitUntil([&] { return LinesStartingWith(watch.Output(), "OUT/TREE.png: ") == 1; }))
        << watch.Output() << watch.Errors();
    EXPECT_EQ(watch.Stop(SIGTERM), 0);
    EXPECT_EQ(LinesStartingWith(watch.Output(), "OUT/TREE.png: 18 slices of 24 x 24 in 96 x 120\n"), 1u)
        << watch.Output();
    const ProcessResult run = RunQdrtool(
        folder.path, {"slices", "DATA/TREE.3MP", "-o", "TREE.png", "--scale", "2", "--columns", "4", "--quiet"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadWholeFile(folder / "OUT/TREE.png"), ReadWholeFile(folder / "TREE.png"));
    EXPECT_EQ(ReadWholeFile(folder / "OUT/TREE.json"), ReadWholeFile(folder / "TREE.json"));
}

// The kernel's queue overflows (the test hook QDRTOOL_WATCH_LOSE_EVENTS
// drops the events of the next four changes and reports the overflow in
// their place): the watch says so once and exports every object whose file
// changed since its export, however the change came, and only those; then
// it goes on watching.
TEST(QdrtoolWatch, ObjectsWhoseEventsWereLostAreExportedAfterAnOverflow) {
    WorkFolder folder;
    const std::string car = ReadWholeFile(SamplePath("CAR.3MP")), house = ReadWholeFile(SamplePath("HOUSE.3MP"));
    const auto painted = [](int blue) {
        return ObjectFileBytes(
            8, 8, [](int x, int y, int z) { return x < 8 && y < 8 && z > 20 ? 1 + (x + y) % 3 : 0; },
            [=](int) {
                return std::array<int, 3>{blue, 20, 40};
            });
    };
    WriteWholeFile(folder / "DATA/CAR.3MP", car);
    WriteWholeFile(folder / "DATA/HOUSE.3MP", house);
    WriteWholeFile(folder / "DATA/PAINTED.3MP", painted(10));
    fs::create_directory(folder / "STAGE");
    Watcher watch(folder, {"DATA", "-o", "OUT/", "--vox"}, {"QDRTOOL_WATCH_LOSE_EVENTS=4"});
    ASSERT_TRUE(watch.WaitForError("qdrtool: watch: DATA: watching")) << watch.Errors();
    ASSERT_EQ(LinesStartingWith(watch.Output(), "OUT/"), 3u) << watch.Output();

    // One event each, all four lost. First PAINTED.3MP is rewritten in
    // place to the same size with its times set back, so only its change
    // time tells (once the clock has moved on since it was made).
    const fs::path paintedPath = folder / "DATA/PAINTED.3MP";
    struct stat before;
    ASSERT_EQ(stat(paintedPath.c_str(), &before), 0);
    ASSERT_TRUE(Watcher::WaitUntil([&] {
        WriteWholeFile(folder / "STAGE/probe", "");
        return ChangeTime(folder / "STAGE/probe") > ChangeTime(paintedPath);
    }));
    WriteWholeFile(paintedPath, painted(60));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, paintedPath.c_str(), times, 0), 0);
    // Then CAR.3MP is replaced as the editor saves, and two new objects come.
    for (const auto& [name, bytes] : {std::pair{"CAR.3MP", house}, {"NEW1.3MP", car}, {"NEW2.3MP", house}}) {
        WriteWholeFile(folder / "STAGE" / name, bytes);
        fs::rename(folder / "STAGE" / name, folder / "DATA" / name);
    }

    const char* const exported[] = {"OUT/NEW1.vox: ", "OUT/NEW2.vox: "};
    const char* const againExported[] = {"OUT/CAR.vox: ", "OUT/PAINTED.vox: "};
    ASSERT_TRUE(Watcher::WaitUntil([&] {
        const std::string out = watch.Output();
        for (const char* line : exported)
            if (LinesStartingWith(out, line) != 1) return false;
        for (const char* line : againExported)
            if (LinesStartingWith(out, line) != 2) return false;
        return true;
    })) << watch.Output()
        << watch.Errors();
    EXPECT_EQ(LinesStartingWith(watch.Errors(),
                                "qdrtool: watch: DATA: changes came faster than the system could "
                                "report them; looking through the folder"),
              1u)
        << watch.Errors();
    EXPECT_EQ(ReadWholeFile(folder / "OUT/CAR.vox"), ReadWholeFile(folder / "OUT/NEW2.vox")) << "the house now";
    WriteWholeFile(folder / "STAGE/PAINTED.3MP", painted(60));
    ASSERT_EQ(RunQdrtool(folder.path, {"vox", "STAGE/PAINTED.3MP", "-o", "STAGE/PAINTED.vox"}).status, 0);
    EXPECT_EQ(ReadWholeFile(folder / "OUT/PAINTED.vox"), ReadWholeFile(folder / "STAGE/PAINTED.vox")) << "repainted";

    // Events count again: the next object comes the usual way, and the
    // unchanged HOUSE.3MP was never exported again.
    WriteWholeFile(folder / "DATA/NEXT.3MP", car);
    ASSERT_TRUE(Watcher::WaitUntil([&] { return LinesStartingWith(watch.Output(), "OUT/NEXT.vox: ") == 1; }))
        << watch.Output() << watch.Errors();
    EXPECT_EQ(watch.Stop(SIGTERM), 0);
    EXPECT_EQ(LinesStartingWith(watch.Output(), "OUT/HOUSE.vox: "), 1u) << watch.Output();
    EXPECT_EQ(LinesStartingWith(watch.Output(), "OUT/"), 8u) << watch.Output();
}

// The output folder removed while watching is made again for the next
// export; the watched folder removed ends the watch, said once, status 1.
TEST(QdrtoolWatch, RemovedFolders) {
    WorkFolder folder;
    WriteWholeFile(folder / "DATA/CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    Watcher watch(folder, {"DATA", "-o", "OUT/", "--vox"});
    ASSERT_TRUE(watch.WaitForError("qdrtool: watch: DATA: watching")) << watch.Errors();
    ASSERT_TRUE(fs::exists(folder / "OUT/CAR.vox"));

    fs::remove_all(folder / "OUT");
    WriteWholeFile(folder / "DATA/HOUSE.3MP", ReadWholeFile(SamplePath("HOUSE.3MP")));
    EXPECT_TRUE(Watcher::WaitUntil([&] { return fs::exists(folder / "OUT/HOUSE.vox"); }))
        << watch.Output() << watch.Errors();
    EXPECT_EQ(LinesStartingWith(watch.Output(), "OUT/HOUSE.vox: "), 1u) << watch.Output();

    fs::remove_all(folder / "DATA");
    EXPECT_EQ(watch.WaitForEnd(), 1) << watch.Errors();
    EXPECT_EQ(LinesStartingWith(watch.Errors(), "qdrtool: watch: DATA: the folder is gone"), 1u) << watch.Errors();
}

// Each signal that ends the watch (a closed terminal's hangup as Ctrl+C and
// a kill) waits for the export under way, here the first one, of many
// objects one at a time, and ends it with status 0.
TEST(QdrtoolWatch, TheEndSignalsWaitForTheExportUnderWay) {
    for (int number : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(number));
        WorkFolder folder;
        const std::string house = ReadWholeFile(SamplePath("HOUSE.3MP"));
        constexpr int OBJECTS = 40;
        for (int i = 0; i < OBJECTS; ++i) WriteWholeFile(folder / ("DATA/H" + std::to_string(i) + ".3MP"), house);
        Watcher watch(folder, {"DATA", "-o", "OUT/", "--render", "--voxel", "16", "-j", "1"});
        EXPECT_TRUE(watch.WaitForBlocked(number));
        EXPECT_EQ(watch.Stop(number), 0) << watch.Errors();
        EXPECT_EQ(LinesStartingWith(watch.Output(), "OUT/H"), size_t{OBJECTS}) << watch.Output() << watch.Errors();
    }
}

}  // namespace

namespace {

// The frames of each animation of a sheet's JSON, by animation name.
std::map<std::string, size_t> FramesOfAnimations(const fs::path& json) {
    std::ifstream in(json);
    const nlohmann::json sheet = nlohmann::json::parse(in);
    std::map<std::string, size_t> frames;
    for (const nlohmann::json& frame : sheet["frames"])
        if (frame["direction"] == 0) ++frames[frame["animation"].get<std::string>()];
    return frames;
}

// --animations: each folder of the watched one a character, its folders its
// animations, one sheet a character, made again when a frame is saved into
// one, when an animation comes, and for a character that comes.
TEST(QdrtoolWatch, CharactersOfAnimationsAreSheetsMadeAgainOnEachSave) {
    WorkFolder folder;
    const std::string figure = ReadWholeFile(SamplePath("FIGURE.3MP")), car = ReadWholeFile(SamplePath("CAR.3MP"));
    for (const char* animation : {"walk", "idle", "empty"}) fs::create_directories(folder / "DATA/hero" / animation);
    for (const char* frame : {"hero/walk/W_1.3MP", "hero/walk/W_2.3MP", "hero/idle/I_1.3MP"})
        WriteWholeFile(folder / "DATA" / frame, figure);
    fs::create_directories(folder / "STAGE");
    Watcher watch(folder, {"DATA", "-o", "OUT/", "--animations", "--directions", "2", "--crop"});
    ASSERT_TRUE(watch.WaitForError("qdrtool: watch: DATA: watching")) << watch.Errors();
    ASSERT_EQ(LinesStartingWith(watch.Output(), "OUT/hero.png: 2 animations in 2 directions, up to 2 frames"), 1u)
        << watch.Output() << watch.Errors();
    EXPECT_EQ(FramesOfAnimations(folder / "OUT/hero.json"), (std::map<std::string, size_t>{{"idle", 1}, {"walk", 2}}));

    // A frame saved as the editor saves (a rename into the folder), then a
    // new animation, each one export of the character's sheet.
    WriteWholeFile(folder / "STAGE/W_10.3MP", car);
    fs::rename(folder / "STAGE/W_10.3MP", folder / "DATA/hero/walk/W_10.3MP");
    ASSERT_TRUE(Watcher::WaitUntil([&] { return LinesStartingWith(watch.Output(), "OUT/hero.png: ") == 2; }))
        << watch.Output() << watch.Errors();
    EXPECT_EQ(FramesOfAnimations(folder / "OUT/hero.json"), (std::map<std::string, size_t>{{"idle", 1}, {"walk", 3}}));
    WriteWholeFile(folder / "DATA/hero/empty/E_1.3MP", car);
    ASSERT_TRUE(Watcher::WaitUntil([&] { return LinesStartingWith(watch.Output(), "OUT/hero.png: ") == 3; }))
        << watch.Output() << watch.Errors();
    EXPECT_EQ(FramesOfAnimations(folder / "OUT/hero.json"),
              (std::map<std::string, size_t>{{"empty", 1}, {"idle", 1}, {"walk", 3}}));

    // A character that comes while watching, folder by folder.
    fs::create_directories(folder / "DATA/villain/run");
    WriteWholeFile(folder / "STAGE/R_1.3MP", car);
    fs::rename(folder / "STAGE/R_1.3MP", folder / "DATA/villain/run/R_1.3MP");
    ASSERT_TRUE(Watcher::WaitUntil([&] { return LinesStartingWith(watch.Output(), "OUT/villain.png: ") >= 1; }))
        << watch.Output() << watch.Errors();
    EXPECT_EQ(FramesOfAnimations(folder / "OUT/villain.json"), (std::map<std::string, size_t>{{"run", 1}}));
    EXPECT_EQ(LinesStartingWith(watch.Output(), "OUT/hero.png: "), 3u) << "the hero was left alone";
    EXPECT_EQ(watch.Stop(SIGTERM), 0);
}

TEST(QdrtoolWatch, AnimationsAreSheetsAlone) {
    WorkFolder folder;
    fs::create_directories(folder / "DATA");
    const ProcessResult run = RunQdrtool(folder.path, {"watch", "DATA", "-o", "OUT/", "--animations", "--render"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--animations makes sheets: it goes with --sheet alone"), std::string::npos)
        << run.output;
}

}  // namespace

namespace {

// In a watch, as in a folder run, the maps take no names: each object's
// NAME_n.png, NAME_depth.png and NAME_shadow.png go beside its NAME.png.
TEST(QdrtoolWatch, MapsGoBesideEachObjectsImage) {
    WorkFolder folder;
    WriteWholeFile(folder / "DATA/CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    Watcher watch(folder, {"DATA", "-o", "OUT/", "--render", "--normals", "--depth", "--shadow"});
    ASSERT_TRUE(watch.WaitForError("qdrtool: watch: DATA: watching")) << watch.Errors();
    EXPECT_EQ(watch.Stop(SIGTERM), 0);
    const ProcessResult run =
        RunQdrtool(folder.path, {"render", "DATA/CAR.3MP", "-o", "car.png", "--normals", "--depth", "--shadow"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadWholeFile(folder / "OUT/CAR_n.png"), ReadWholeFile(folder / "car_n.png"));
    EXPECT_EQ(ReadWholeFile(folder / "OUT/CAR_depth.png"), ReadWholeFile(folder / "car_depth.png"));
    EXPECT_EQ(ReadWholeFile(folder / "OUT/CAR_shadow.png"), ReadWholeFile(folder / "car_shadow.png"));
}

}  // namespace
