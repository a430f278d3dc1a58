// scripted_display_test.cpp -- the script language itself: errors, the end, the
// clock, the memory a script needs; and the command line of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/script_run.h"

TEST(ScriptedDisplay, BadScriptsEndWithStatus2NamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 1\nfly away\n", "line 2"}, {"key NOSUCHKEY\n", "line 1"}, {"# comment\n\nmouse 1 2\n", "line 3"},
        {"click 1 2 9\n", "line 1"},      {"key CODE:256\n", "line 1"},  {"wait 1\nkey F13\n", "line 2"},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        const ScriptResult run = RunScript(folder, c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(ScriptedDisplay, AtExitOutputsAreTakenHoweverTheProgramEnds) {
    WorkFolder folder;
    const ScriptResult run = RunScript(folder, "snap end.png at-exit\nstate end.json at-exit\nwait 3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LoadSnap(folder / "end.png").at(0, 0), 86);
    EXPECT_EQ(LoadState(folder / "end.json")["screenMode"], "graphics320");
}

TEST(ScriptedDisplay, MouseIsHeldToTheDriverRanges) {
    WorkFolder folder;
    const ScriptResult run = RunScript(folder, "wait 1\nmouse 900 -4 0\nwait 1\nstate s.json\n");
    EXPECT_EQ(run.status, 0);
    const nlohmann::json s = LoadState(folder / "s.json");
    EXPECT_EQ(s["mouse"]["x"], 639);
    EXPECT_EQ(s["mouse"]["y"], 0);
}

TEST(ScriptedDisplay, StandardInputScript) {
    WorkFolder folder;
    WriteWholeFile(folder / "in.txt", "wait 1\nstate s.json\n");
    const std::string command =
        "cd '" + folder.path.string() + "' && '" + QUADERNA_TEST_BINARY + "' --script - < in.txt > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "s.json"));
}

TEST(ScriptedDisplay, ClockFallsBackAtMidnightAndPausesStillEnd) {
    // The info screen's pause starts a moment before midnight and ends after it.
    WorkFolder folder;
    const ScriptResult run = RunScript(folder, "wait 1\nclock 86399.95\nkey F6\nkey x\nwait 1\nstate s.json\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LoadState(folder / "s.json")["screenMode"], "graphics320");
}

namespace {

// The address-space cap of the memory tests: the editor itself needs a few
// tens of megabytes of it.
constexpr size_t MEMORY_LIMIT = 200u << 20;

// A capped address space tells nothing under AddressSanitizer, which
// reserves terabytes of it for its shadow memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SPACE_IS_MEANINGFUL = false;
#else
constexpr bool ADDRESS_SPACE_IS_MEANINGFUL = true;
#endif

}  // namespace

TEST(ScriptedDisplay, LongTypeLinesRunInMemoryNearTheScriptsSize) {
    if (!ADDRESS_SPACE_IS_MEANINGFUL) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
    // Two million keys on one line: expanded up front, they would need far
    // more than the cap allows.
    WorkFolder folder;
    WriteWholeFile(folder / "script.txt", "wait 1\ntype " + std::string(2000000, 'A') + "\nstate s.json\n");
    const ScriptResult run = RunQuaderna(folder, {"--script", "script.txt"}, {.memoryBytes = MEMORY_LIMIT});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(folder / "s.json"));
}

TEST(ScriptedDisplay, AScriptLargerThanTheMemoryIsNotEnoughMemory) {
    if (!ADDRESS_SPACE_IS_MEANINGFUL) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
    // A sparse file of 4 GB costs no disk, but cannot be read into 200 MB.
    WorkFolder folder;
    WriteWholeFile(folder / "big.txt", "");
    std::filesystem::resize_file(folder / "big.txt", 4ull << 30);
    const ScriptResult run = RunQuaderna(folder, {"--script", "big.txt"}, {.memoryBytes = MEMORY_LIMIT});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, " malfunction: not enough memory \n");
    EXPECT_EQ(run.errors, "");
}

TEST(ScriptedDisplay, BadWordsAreQuotedShortAndPrintable) {
    struct Case {
        std::string script;
        std::string message;  // the whole line on standard error
    } cases[] = {
        {"wait 1\nfl\x01\x1b[2Jy away\n", "quaderna: script line 2: unknown command \"fl\\x01\\x1b[2Jy\"\n"},
        {std::string("ab\0cd 1\n", 8), "quaderna: script line 1: unknown command \"ab\\x00cd\"\n"},
        {"say\"\\ 1\n", "quaderna: script line 1: unknown command \"say\\\"\\\\\"\n"},
        {"\n\n" + std::string(1000000, 'W') + "\n",
         "quaderna: script line 3: unknown command \"" + std::string(40, 'W') + "\"...\n"},
        {"key \xc3\xa9t\xc3\xa9\n", "quaderna: script line 1: unknown key \"\\xc3\\xa9t\\xc3\\xa9\"\n"},
        {"key " + std::string(100, 'K') + "\n",
         "quaderna: script line 1: unknown key \"" + std::string(40, 'K') + "\"...\n"},
        {"snap a.png \x7f\n", "quaderna: script line 1: unknown option \"\\x7f\"\n"},
        {"# comment\nfly\n", "quaderna: script line 2: unknown command \"fly\"\n"},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        const ScriptResult run = RunScript(folder, c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors, c.message);
    }
}

TEST(CommandLine, OptionsWithoutTheirValueSaySo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string firstLine;  // of standard error
    } cases[] = {
        {{"--scale"}, "quaderna: --scale needs a value"},
        {{"--script"}, "quaderna: --script needs a value"},
        {{"--fullscreen", "--scale"}, "quaderna: --scale needs a value"},
        {{"--scale", "0"}, "quaderna: --scale takes a whole number from 1 to 16"},
        {{"--scael", "3"}, "quaderna: unknown option \"--scael\""},
        {{"-\x1b[2J"}, "quaderna: unknown option \"-\\x1b[2J\""},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        const ScriptResult run = RunQuaderna(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.firstLine;
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), c.firstLine);
        EXPECT_EQ(run.output, "");
    }
}

// The usage, as --help prints it, made from the options' rows: the same
// lines as ever, the window's options wrapped within 100 columns.
TEST(CommandLine, HelpPrintsTheUsage) {
    const std::string usage =
        "usage: quaderna [--scale N] [--fullscreen] [--aspect] [--renderer auto|accelerated|software]\n"
        "                [--verbose] [--desktop]\n"
        "       quaderna --script FILE     (FILE may be - for standard input)\n"
        "       quaderna --help | --version\n"
        "Runs in the current directory, which must hold QUADERNA.BFT (or the\n"
        "installed program's share/quaderna does); objects are looked for in its\n"
        "DATA folder. --desktop works in the per-user folder ~/.local/share/quaderna\n"
        "($XDG_DATA_HOME/quaderna), made with the sample objects on first start.\n";
    for (const char* help : {"--help", "-h"}) {
        WorkFolder folder;
        const ScriptResult run = RunQuaderna(folder, {help});
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_EQ(run.output, usage) << help;
        EXPECT_EQ(run.errors, "") << help;
    }
    WorkFolder folder;
    const ScriptResult run = RunQuaderna(folder, {"--renderer", "fast"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "quaderna: --renderer takes auto, accelerated or software\n");
}

TEST(ScriptedDisplay, StateHoldsTheCellsOfTheStoredExtent) {
    // A loaded 3 x 2 object whose every stored cell differs, the column x = 3
    // and the row y = 2 included.
    WorkFolder folder;
    auto value = [](int x, int y, int z) { return (x * 7 + y * 3 + z) % 26; };
    std::string file{3, 2};
    for (int x = 0; x <= 3; ++x)
        for (int y = 0; y <= 2; ++y)
            for (int z = 0; z < 28; ++z) file += static_cast<char>(value(x, y, z));
    file += std::string(75, '\x20');
    WriteWholeFile(folder / "DATA" / "CELLS.3MP", file);
    const ScriptResult run =
        RunScript(folder, "wait 1\nstate before.json\nkey F1\nkey ENTER\nwait 2\nkey ENTER\nwait 3\nstate s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json cells = LoadState(folder / "s.json")["cells"];
    ASSERT_EQ(cells.size(), 28u);
    for (int z = 0; z < 28; ++z) {
        ASSERT_EQ(cells[z].size(), 3u) << z;
        for (int y = 0; y <= 2; ++y) {
            ASSERT_EQ(cells[z][y].size(), 4u) << z << "," << y;
            for (int x = 0; x <= 3; ++x) EXPECT_EQ(cells[z][y][x], value(x, y, z)) << x << "," << y << "," << z;
        }
    }
    // Before any object: one empty cell a floor.
    const nlohmann::json empty = LoadState(folder / "before.json")["cells"];
    ASSERT_EQ(empty.size(), 28u);
    for (const nlohmann::json& floor : empty) EXPECT_EQ(floor, nlohmann::json::parse("[[0]]"));
}
