// scripted_display_test.cpp -- the script language itself: errors, the end, the clock.
#include <gtest/gtest.h>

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
