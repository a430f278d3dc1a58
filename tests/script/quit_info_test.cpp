// quit_info_test.cpp -- the quit dialog and the info screen.
#include <gtest/gtest.h>

#include "tests/support/script_run.h"

namespace {

const char* BEFORE = "wait 1\nsnap before.png\n";

bool SameScreen(const Snap& a, const Snap& b) { return a.pixels == b.pixels; }

}  // namespace

TEST(QuitDialog, EscTwiceLeavesTheScreenAsBefore) {
    WorkFolder folder;
    const ScriptResult run = RunScript(
        folder, std::string(BEFORE) + "key ESC\nsnap open.png\nkey ESC\nwait 1\nsnap after.png\nstate s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Snap before = LoadSnap(folder / "before.png");
    const Snap open = LoadSnap(folder / "open.png");
    EXPECT_FALSE(SameScreen(before, open));
    EXPECT_EQ(open.at(100, 60), 9);  // frame
    EXPECT_EQ(open.at(220, 90), 9);
    EXPECT_EQ(open.at(150, 70), 255 - before.at(150, 70));  // dimmed stripes
    EXPECT_TRUE(SameScreen(before, LoadSnap(folder / "after.png")));
    EXPECT_EQ(LoadState(folder / "s.json")["mouse"]["visibility"], 0);
}

TEST(QuitDialog, ClickAreasAndKeys) {
    struct Case {
        const char* input;
        bool ends;  // yes: the program fades out and ends
    } cases[] = {
        {"click 240 83", true},  // column 120, row 83: yes
        {"key ENTER", true},
        {"click 400 83", false},                    // column 200: no
        {"mouse 300 83 2\nmouse 300 83 0", false},  // right button anywhere: no
        {"key ESC", false},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        const ScriptResult run = RunScript(
            folder, std::string(BEFORE) + "key ESC\n" + c.input + "\nwait 2\nsnap after.png\nstate end.json at-exit\n");
        ASSERT_EQ(run.status, 0) << c.input << run.errors;
        const nlohmann::json end = LoadState(folder / "end.json");
        if (c.ends) {
            EXPECT_EQ(end["screenMode"], "text") << c.input;
            for (const auto& entry : end["palette"]) EXPECT_EQ(entry, nlohmann::json::array({0, 0, 0})) << c.input;
            EXPECT_FALSE(std::filesystem::exists(folder / "after.png")) << c.input;
        } else {
            EXPECT_EQ(end["screenMode"], "graphics320") << c.input;
            EXPECT_TRUE(SameScreen(LoadSnap(folder / "before.png"), LoadSnap(folder / "after.png"))) << c.input;
        }
    }
}

TEST(QuitDialog, OtherClicksAndKeysKeepItOpen) {
    WorkFolder folder;
    const ScriptResult run = RunScript(
        folder, std::string(BEFORE) +
                    "key ESC\nsnap open.png\nclick 300 83\nkey x\nclick 240 90\nwait 2\nsnap still.png\nkey ESC\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(SameScreen(LoadSnap(folder / "open.png"), LoadSnap(folder / "still.png")));
}

// With unsaved changes the window says "object not saved !" in yellow at
// (104, 71), and is otherwise the same pixel for pixel. An edit, saved, then
// undone leaves the editing screen as the fresh object's, but the object
// modified; a save after that, or no edit at all, leaves it unmodified.
TEST(QuitDialog, SaysObjectNotSavedOnlyWhenModified) {
    const std::string object = "wait 1\nkey F4\ntype 8\nkey ENTER\ntype 8\nkey ENTER\nwait 1\n";
    const std::string save = "key F2\nkey ENTER\nwait 2\nkey x\nwait 2\n";
    const std::string editAndUndo = "click 380 20\n" + save + "key CTRL+Z\n";
    auto dialog = [](const std::string& before) {
        WorkFolder folder;
        const ScriptResult run = RunScript(folder, before + "key ESC\nwait 1\nsnap open.png\nkey ESC\n");
        EXPECT_EQ(run.status, 0) << run.errors;
        return LoadSnap(folder / "open.png");
    };
    const Snap unmodified = dialog(object);
    const Snap modified = dialog(object + editAndUndo);
    const Snap saved = dialog(object + editAndUndo + save);
    int yellow = 0, differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool line = x >= 103 && x <= 175 && y >= 71 && y <= 77;
            if (modified.at(x, y) != unmodified.at(x, y)) ++differ;
            if (line && modified.at(x, y) == 14) ++yellow;
            if (!line) {
                EXPECT_EQ(modified.at(x, y), unmodified.at(x, y)) << x << "," << y;
            }
        }
    // 15 letters and the "!" of the font, each a few pixels.
    EXPECT_GT(yellow, 60);
    EXPECT_EQ(differ, yellow);
    EXPECT_TRUE(SameScreen(unmodified, saved));
}

TEST(InfoScreen, ShowsUntilAnyKeyOrButtonAndUsesItUp) {
    const char* closers[] = {"key ESC", "key a", "click 10 10", "mouse 10 10 2\nmouse 10 10 0"};
    for (const char* closer : closers) {
        WorkFolder folder;
        const ScriptResult run = RunScript(folder, std::string(BEFORE) + "key F6\nsnap info.png\n" + closer +
                                                       "\nwait 2\nsnap after.png\nstate s.json\n");
        ASSERT_EQ(run.status, 0) << closer << run.errors;
        const Snap info = LoadSnap(folder / "info.png");
        EXPECT_EQ(info.at(10, 5), 9) << closer;
        EXPECT_EQ(info.at(309, 184), 9) << closer;
        EXPECT_EQ(info.at(200, 100), 255 - LoadSnap(folder / "before.png").at(200, 100)) << closer;
        // The Esc that closed it did not open the quit dialog.
        EXPECT_TRUE(SameScreen(LoadSnap(folder / "before.png"), LoadSnap(folder / "after.png"))) << closer;
        EXPECT_EQ(LoadState(folder / "s.json")["mouse"]["visibility"], 0) << closer;
    }
}

TEST(MenuBar, ClicksOnTheLabelsAreStrict) {
    WorkFolder folder;
    // Column 196 is the bound of "F6#Info": nothing; column 200 opens it.
    const ScriptResult run = RunScript(
        folder, std::string(BEFORE) + "click 392 195\nwait 2\nsnap edge.png\nclick 400 195\nsnap info.png\nkey x\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(SameScreen(LoadSnap(folder / "before.png"), LoadSnap(folder / "edge.png")));
    EXPECT_EQ(LoadSnap(folder / "info.png").at(10, 5), 9);
}
