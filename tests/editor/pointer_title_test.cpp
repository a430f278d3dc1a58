// pointer_title_test.cpp -- the floor-view cell under the pointer in the
// display's title, through the whole program: over and off the floor view,
// at its edges, after floor changes, with the unsaved mark, after "g", and
// while a menu window is open; the screen itself never changes for it.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/dialog_test_support.h"
#include "tests/editor/editor_test_support.h"

namespace {

// A 12 x 10 object: the floor view's cells lie at pixel columns 188..211 and
// rows 15..34 by the pointer's inclusive test, driver columns 376..423.
constexpr int BASE_X = 12, BASE_Y = 10;
constexpr int FIRST_X = 376, FIRST_Y = 15;
constexpr int LAST_X = 2 * (188 + 2 * BASE_X) - 1, LAST_Y = 15 + 2 * BASE_Y - 1;

std::string MouseAt(int x, int y, int buttons = 0) {
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) + "\n";
}
std::string MouseOnCell(int j, int i, int buttons = 0) {
    return "mouse " + CellAt(j, i) + " " + std::to_string(buttons) + "\n";
}
std::string Take(const std::string& name) { return "wait 1\nsnap " + name + ".png\nstate " + name + ".json\n"; }

std::string Titled(const std::string& cell, bool modified = false) {
    return std::string("HOUSE.3MP") + (modified ? " *" : "") + (cell.empty() ? "" : " \u2014 " + cell) +
           " \u2014 Quaderna";
}

}  // namespace

TEST(PointerTitle, NamesTheCellUnderThePointerOnlyOverTheFloorView) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "HOUSE.3MP", BASE_X, BASE_Y, 1);
    // Each step's moves, then a state; between them the title must read so.
    struct Step {
        const char* name;
        std::string moves;
        std::string title;
    } steps[] = {
        {"no object", MouseOnCell(2, 2), "Quaderna"},
        {"loaded, pointer elsewhere", LoadFirst() + MouseAt(100, 100), Titled("")},
        {"over a cell", MouseOnCell(5, 3), Titled("5, 3, floor 0")},
        // The row below the cell's first one is the next cell's already, as
        // a click there takes it.
        {"the cell's second row", MouseAt(2 * (188 + 2 * 5) + 1, 2 * 3 + 17), Titled("5, 4, floor 0")},
        {"two floors up", "key PGUP\nkey PGUP\n" + MouseOnCell(5, 3), Titled("5, 3, floor 2")},
        {"the top left corner", MouseAt(FIRST_X, FIRST_Y), Titled("0, 0, floor 2")},
        {"the bottom right corner", MouseAt(LAST_X, LAST_Y), Titled("11, 9, floor 2")},
        {"left of the floor view", MouseAt(FIRST_X - 1, FIRST_Y), Titled("")},
        {"above it", MouseAt(FIRST_X, FIRST_Y - 1), Titled("")},
        {"right of it", MouseAt(LAST_X + 1, LAST_Y), Titled("")},
        {"below it", MouseAt(LAST_X, LAST_Y + 1), Titled("")},
        {"a floor down, back over a cell", "key PGDN\n" + MouseOnCell(7, 8), Titled("7, 8, floor 1")},
        {"a cell set there", MouseOnCell(7, 8, 1) + MouseOnCell(7, 8), Titled("7, 8, floor 1", true)},
        // "g" puts the pointer on the typed cell, and the title names it.
        {"g to 6, 1", "key g\ntype 6\nkey ENTER\ntype 1\nkey ENTER\nwait 1\n", Titled("6, 1, floor 1", true)},
        // A window over the screen: no cell while it is open, then again.
        {"the info screen open", "key F6\n", Titled("", true)},
        {"the info screen closed", "key ESC\n", Titled("6, 1, floor 1", true)},
    };
    std::string script = "wait 1\n";
    for (size_t k = 0; k < std::size(steps); ++k) script += steps[k].moves + Take("step" + std::to_string(k));
    const ScriptResult run = RunScript(folder, script);
    ASSERT_EQ(run.status, 0) << run.errors;
    for (size_t k = 0; k < std::size(steps); ++k)
        EXPECT_EQ(LoadState(folder / ("step" + std::to_string(k) + ".json"))["title"], steps[k].title) << steps[k].name;
}

// The title is no part of the screen: over the floor view or off it, the
// screen (without the pointer) is the same.
TEST(PointerTitle, LeavesTheScreenAsItIs) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "HOUSE.3MP", BASE_X, BASE_Y, 1);
    const ScriptResult run =
        RunScript(folder, "wait 1\n" + LoadFirst() + MouseAt(100, 100) + Take("off") + MouseOnCell(4, 4) +
                              Take("over") + MouseAt(100, 100) + Take("again"));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(LoadState(folder / "over.json")["title"], Titled("4, 4, floor 0"));
    EXPECT_EQ(LoadState(folder / "again.json")["title"], Titled(""));
    const Snap off = LoadSnap(folder / "off.png");
    EXPECT_EQ(LoadSnap(folder / "over.png").pixels, off.pixels);
    EXPECT_EQ(LoadSnap(folder / "again.png").pixels, off.pixels);
}
