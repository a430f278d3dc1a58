// run_limits_test.cpp -- what a qdrtool run takes and leaves behind: images
// too large refused before anything is drawn, the memory of many inputs at
// once held to the run's budget whatever -j, and the temporary files of runs
// stopped by force cleared by the next run in their folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 32 x 32, every cell of all 28 floors filled: the largest frames there are.
std::string FullObject() {
    return ObjectFileBytes(
        32, 32, [](int x, int y, int z) { return x < 32 && y < 32 ? 1 + (x + y + z) % 25 : 0; },
        [](int k) {
            return std::array<int, 3>{k * 2, 63 - k * 2, k};
        });
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::set<std::string> TemporaryFilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".quaderna-", 0) == 0) names.insert(entry.path().filename());
    return names;
}

// A frame or sheet refused for its size is refused from the options and the
// object's base alone: the run's peak memory is that of a run that draws
// nothing at all (here info, which only reads the object).
TEST(QdrtoolLimits, ASizeTooLargeIsRefusedBeforeAnythingIsDrawn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own memory hides the program's";
#endif
    WorkFolder folder;
    WriteWholeFile(folder / "FULL.3MP", FullObject());
    const ProcessResult idle = RunQdrtool(folder.path, {"info", "FULL.3MP"});
    ASSERT_EQ(idle.status, 0) << idle.output;
    struct Case {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"sheet", "FULL.3MP", "-o", "s.png", "--voxel", "6", "--scale", "5", "--directions", "360", "--normals",
          "n.png"},
         "qdrtool: sheet: s.png: the sheet would be 691200 x 1990 pixels (1376 megapixels); a sheet may have at "
         "most 64 megapixels\n"},
        {{"sheet", "FULL.3MP", "-o", "s.png", "--scale", "4", "--directions", "360", "--columns", "12", "--padding",
          "16", "--outline"},
         "qdrtool: sheet: s.png: the sheet would be 6448 x 16696 pixels (108 megapixels); a sheet may have at most 64 "
         "megapixels\n"},
        {{"render", "FULL.3MP", "-o", "r.png", "--voxel", "16", "--scale", "16", "--normals", "n.png", "--depth",
          "d.png"},
         "qdrtool: render: r.png: the frame would be 16384 x 16976 pixels (279 megapixels); a frame may have at most "
         "64 megapixels\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, c.args);
        EXPECT_EQ(run.status, 1) << c.args[0] << "\n" << run.output;
        EXPECT_EQ(run.output, c.output);
        EXPECT_LE(run.peakKilobytes, idle.peakKilobytes + 4096)
            << c.output << "nothing was drawn: " << run.peakKilobytes << " KB against " << idle.peakKilobytes;
    }
}

// Five sheets of 55 megapixels take about 250 MB each: at -j 5 they would
// take 1.3 GB together. The default budget of 1 GiB lets three run at once,
// and the run's peak stays within 1.1 GiB. With --memory 1 every sheet is
// larger than the budget and runs alone, whatever -j: the peak is that of one.
TEST(QdrtoolLimits, ARunsMemoryStaysWithinItsBudget) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers keep freed memory for a while";
#endif
    WorkFolder folder;
    fs::create_directory(folder / "IN");
    std::vector<std::string> inputs;
    for (int i = 0; i < 5; ++i) {
        inputs.push_back("IN/F" + std::to_string(i) + ".3MP");
        WriteWholeFile(folder / inputs.back(), FullObject());
    }
    const std::vector<std::string> sheet = {"sheet", "--directions", "360", "--scale", "3", "--quiet", "-o", "OUT/"};

    const ProcessResult one = RunQdrtool(folder.path, Joined(sheet, {inputs[0]}));
    ASSERT_EQ(one.status, 0) << one.output;
    EXPECT_GT(one.peakKilobytes, 200 * 1024) << "a sheet of 138240 x 399 pixels";

    const ProcessResult five = RunQdrtool(folder.path, Joined(Joined(sheet, inputs), {"-j", "5"}));
    ASSERT_EQ(five.status, 0) << five.output;
    EXPECT_EQ(five.output, "") << "--quiet, and nothing refused";
    EXPECT_LE(five.peakKilobytes, 1153434) << "1.1 GiB";

    const ProcessResult alone = RunQdrtool(folder.path, Joined(Joined(sheet, inputs), {"-j", "5", "--memory", "1"}));
    ASSERT_EQ(alone.status, 0) << alone.output;
    EXPECT_LE(alone.peakKilobytes, one.peakKilobytes + one.peakKilobytes / 8)
        << "one at a time: " << alone.peakKilobytes << " KB against " << one.peakKilobytes << " KB for one sheet";
    for (const std::string& input : inputs)
        EXPECT_EQ(ReadWholeFile(folder / "OUT" / fs::path(input).stem() += ".png"),
                  ReadWholeFile(folder / "OUT/F0.png"))
            << input;
}

// Leftovers of runs whose process is gone are removed by the next run that
// writes into their folder, before it writes, with one line saying so; a
// process that exists keeps its files, whatever process it is, and so does
// every other entry.
TEST(QdrtoolLimits, ARunClearsTheTemporaryFilesOfRunsThatEnded) {
    WorkFolder folder;
    WriteWholeFile(folder / "CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    WriteWholeFile(folder / "TREE.3MP", ReadWholeFile(SamplePath("TREE.3MP")));
    // A process number no process has any more: a child that has ended.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(getpid());
    fs::create_directories(folder / "OUT");
    fs::create_directories(folder / "ELSEWHERE");
    for (const std::string& name :
         {".quaderna-" + dead + "-0.tmp", ".quaderna-" + dead + "-17.tmp", ".quaderna-" + dead + "-18.tmp"})
        WriteWholeFile(folder / "OUT" / name, "half a sprite");
    const std::set<std::string> kept = {".quaderna-" + alive + "-3.tmp", ".quaderna-1-3.tmp",
                                        ".quaderna-" + dead + "-x.tmp", ".quaderna-" + dead + "-3.tmp.keep",
                                        ".quaderna-" + dead + ".tmp"};
    for (const std::string& name : kept) WriteWholeFile(folder / "OUT" / name, "not ours to remove");
    fs::create_directory(folder / "OUT" / (".quaderna-" + dead + "-5.tmp"));  // no file
    // A link's file is written in its own folder: that folder is cleared too.
    WriteWholeFile(folder / "ELSEWHERE" / (".quaderna-" + dead + "-1.tmp"), "half a sprite");
    fs::create_symlink("../ELSEWHERE/tree.png", folder / "OUT" / "TREE.png");
    WriteWholeFile(folder / "ELSEWHERE/tree.png", "an old sprite");

    const ProcessResult run = RunQdrtool(folder.path, {"render", "CAR.3MP", "TREE.3MP", "-o", "OUT/", "--quiet"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string elsewhere = fs::canonical(folder / "ELSEWHERE").string();
    EXPECT_EQ(run.output,
              "qdrtool: render: OUT: removed 3 temporary files of runs that ended early\n"
              "qdrtool: render: " +
                  elsewhere + ": removed 1 temporary file of runs that ended early\n");
    std::set<std::string> left = kept;
    left.insert(".quaderna-" + dead + "-5.tmp");
    EXPECT_EQ(TemporaryFilesIn(folder / "OUT"), left);
    EXPECT_EQ(TemporaryFilesIn(folder / "ELSEWHERE"), std::set<std::string>{});
    EXPECT_NE(ReadWholeFile(folder / "ELSEWHERE/tree.png"), "an old sprite");

    // A later run finds nothing left there, and says nothing; a run of one
    // output file clears its folder too.
    WriteWholeFile(folder / (".quaderna-" + dead + "-2.tmp"), "half a sprite");
    const ProcessResult single = RunQdrtool(folder.path, {"render", "CAR.3MP", "-o", "OUT/car.png", "--quiet"});
    EXPECT_EQ(single.output, "") << "OUT holds none of them now";
    const ProcessResult here = RunQdrtool(folder.path, {"render", "CAR.3MP", "-o", "car.png", "--quiet"});
    EXPECT_EQ(here.output, "qdrtool: render: .: removed 1 temporary file of runs that ended early\n");
    EXPECT_EQ(here.status, 0);
    EXPECT_FALSE(fs::exists(folder / (".quaderna-" + dead + "-2.tmp")));
}

// A batch killed while its files are staged leaves them; the next run into
// the folder takes them away.
TEST(QdrtoolLimits, TheLeftoversOfAKilledRunGoWithTheNext) {
    WorkFolder folder;
    fs::create_directory(folder / "IN");
    std::vector<std::string> inputs;
    for (int i = 0; i < 200; ++i) {
        inputs.push_back("IN/OBJ" + std::to_string(i) + ".3MP");
        WriteWholeFile(folder / inputs.back(), ReadWholeFile(SamplePath("HOUSE.3MP")));
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.path.c_str()) != 0 || !freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(126);
        std::vector<std::string> args = Joined({"sheet", "--directions", "72", "-j", "1", "-o", "OUT/"}, inputs);
        std::vector<char*> argv = {const_cast<char*>(QDRTOOL_PATH)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(QDRTOOL_PATH, argv.data());
        _exit(127);
    }
    // The files are staged until every input is made: kill it once there are some.
    bool staged = false;
    for (auto end = std::chrono::steady_clock::now() + 20s; !staged && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(2ms);
        std::error_code error;
        staged = fs::is_directory(folder / "OUT", error) && TemporaryFilesIn(folder / "OUT").size() >= 4;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(staged) << "the run was not caught staging its files";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    const size_t left = TemporaryFilesIn(folder / "OUT").size();
    ASSERT_GE(left, 4u);

    const ProcessResult next = RunQdrtool(folder.path, {"render", inputs[0], "-o", "OUT/", "--quiet"});
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(next.output,
              "qdrtool: render: OUT: removed " + std::to_string(left) + " temporary files of runs that ended early\n");
    EXPECT_EQ(TemporaryFilesIn(folder / "OUT"), std::set<std::string>{});
}

}  // namespace
