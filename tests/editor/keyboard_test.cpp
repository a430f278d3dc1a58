// keyboard_test.cpp -- the editing keys: arrows, goto, colour pick, the step keys.
#include <gtest/gtest.h>

#include "tests/editor/editor_test_support.h"

namespace {

std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += line;
    return s;
}

}  // namespace

// The expected x is one less than the driver column CellAt gives: cell 3 is 2 * (2 * 3 + 189) - 1
// = 389. An empty field counts as 0, 32 is accepted although the base is 8, and .5 moves half a
// cell, from 377 to 379.
TEST(Goto, PutsThePointerOnTheCell) {
    struct Case {
        const char* x;
        const char* y;
        int px, py;
    } cases[] = {{"3", "5", 389, 26}, {"", "", 377, 16}, {"32", "32", 505, 80}, {".5", "", 379, 16}};
    for (const Case& c : cases) {
        const EditRun run =
            RunAndSnap(MakeObject(8, 8) + "key g\ntype " + c.x + "\nkey ENTER\ntype " + c.y + "\nkey ENTER\n");
        EXPECT_EQ(run.state["mouse"]["x"], c.px) << c.x << "," << c.y;
        EXPECT_EQ(run.state["mouse"]["y"], c.py) << c.x << "," << c.y;
        EXPECT_EQ(run.state["mouse"]["visibility"], 0);
    }
}

TEST(Goto, OutOfRangeShowsTheMessageAndKeepsThePointer) {
    // One value just above the upper limit of 32 and one just below 0, each in a different field.
    const char* bad[][2] = {{"33", "0"}, {"0", "-1"}};
    for (const auto& b : bad) {
        WorkFolder folder;
        const ScriptResult run =
            RunScript(folder, MakeObject(8, 8) + "mouse 100 100 0\nkey g\ntype " + b[0] + "\nkey ENTER\ntype " + b[1] +
                                  "\nkey ENTER\nsnap message.png\nkey x\nwait 1\nstate s.json\nsnap after.png\n");
        ASSERT_EQ(run.status, 0);
        const Snap message = LoadSnap(folder / "message.png");
        // Counts pixels in the message colour on the prompt line instead of reading the text; more
        // than 50 means that a message is there.
        int yellow = 0;
        for (int x = 0; x < 320; ++x)
            for (int y = 1; y < 8; ++y) yellow += message.at(x, y) == 14;
        EXPECT_GT(yellow, 50) << b[0] << "," << b[1];
        const nlohmann::json s = LoadState(folder / "s.json");
        EXPECT_EQ(s["mouse"]["x"], 100);
        EXPECT_EQ(s["mouse"]["visibility"], 0);
        const Snap after = LoadSnap(folder / "after.png");
        // The panel's colour depends on the row alone, so row 3 must be 81 + 8 = 89 all the way
        // across once the message is gone.
        for (int x = 0; x < 318; ++x) ASSERT_EQ(after.at(x, 3), 81 + (3 + 5) % 30) << x;  // prompt line restored
    }
}

TEST(Arrows, MoveByCellsAndSnapInsideTheFloorView) {
    // An arrow moves one cell of two pixels, which is 4 driver units sideways or 2 up and down,
    // and stops at 0 and at 639 or 199. Outside the floor view nothing snaps, so 100 becomes 96.
    struct Case {
        const char* start;
        const char* key;
        int x, y;
    } cases[] = {
        {"mouse 380 17 0", "DOWN", 382, 18},   // 19 snaps to 18; column 190 counts as cell 1
        {"mouse 383 20 0", "RIGHT", 386, 20},  // 387 snaps to the left column of its cell
        {"mouse 638 100 0", "RIGHT", 639, 100}, {"mouse 639 100 0", "RIGHT", 639, 100}, {"mouse 0 0 0", "UP", 0, 0},
        {"mouse 10 199 0", "DOWN", 10, 199},    {"mouse 100 100 0", "LEFT", 96, 100}};
    for (const Case& c : cases) {
        const EditRun run = RunAndSnap(MakeObject(8, 8) + c.start + "\nkey " + c.key + "\n");
        EXPECT_EQ(run.state["mouse"]["x"], c.x) << c.start << " " << c.key;
        EXPECT_EQ(run.state["mouse"]["y"], c.y) << c.start << " " << c.key;
    }
    // Without an object the arrows still move the pointer, without snapping.
    const EditRun bare = RunAndSnap("wait 1\nmouse 380 17 0\nkey DOWN\n");
    EXPECT_EQ(bare.state["mouse"]["y"], 19);
}

TEST(PickColour, TakesFilledCellsOnly) {
    // Colour 7 is 18 Home presses from 25; set cell (1, 1) with it, go back to 25.
    const std::string script =
        MakeObject(8, 8) + Repeat("key HOME\n", 18) + "click " + CellAt(1, 1) + "\n" + Repeat("key END\n", 18);
    // The script ends with colour 25 current again, so a 7 can only come from the pick.
    const EditRun over = RunAndSnap(script + "mouse " + CellAt(1, 1) + " 0\nkey s\n");
    EXPECT_EQ(over.state["currentColour"], 7);
    // The number shown counts down from colour 25, so colour 7 reads 25 - 7 = 18.
    EXPECT_EQ(NumberAt(over.snap, 278, 139), 18);
    // Over a depth shade (floor 26 above the cell) and over black: unchanged.
    const EditRun shade = RunAndSnap(script + "key PGUP\nmouse " + CellAt(1, 1) + " 0\nkey s\n");
    EXPECT_EQ(shade.state["currentColour"], 25);
    const EditRun black = RunAndSnap(script + "mouse " + CellAt(5, 5) + " 0\nkey S\n");
    EXPECT_EQ(black.state["currentColour"], 25);
}

TEST(StepKeys, StopAtTheirLimits) {
    // The 30 presses are more than any range needs: 27 steps lead from floor 27 to 0 and 24 from
    // colour 25 to 1. The single presses start at the limit and must stay there.
    struct Case {
        std::string keys;
        const char* field;
        int value;
    } cases[] = {{Repeat("key PGUP\n", 30), "currentFloor", 0},
                 {"key PGDN\n", "currentFloor", 27},
                 {"key END\n", "currentColour", 25},
                 {Repeat("key HOME\n", 30), "currentColour", 1},
                 {Repeat("key CTRL+PGUP\n", 30), "rangeFloor", 0},
                 {"key CTRL+PGDN\n", "rangeFloor", 27}};
    for (const Case& c : cases) {
        const EditRun run = RunAndSnap(MakeObject(8, 8) + c.keys);
        EXPECT_EQ(run.state[c.field], c.value) << c.keys;
    }
    // With CTRL only the range floor moves, two steps from 27 to 25, while the current floor
    // stays.
    const EditRun range = RunAndSnap(MakeObject(8, 8) + "key CTRL+PGUP\nkey CTRL+PGUP\n");
    EXPECT_EQ(range.state["currentFloor"], 27);
    EXPECT_EQ(range.state["rangeFloor"], 25);
    // Floor f has its rows on the height bar from 2 * f + 16, so row 66 is range floor 25 in
    // colour 8 and row 70 is current floor 27 in colour 9.
    EXPECT_EQ(range.snap.at(280, 66), 8);
    EXPECT_EQ(range.snap.at(280, 70), 9);
}
