// mouse_editing_test.cpp -- setting, emptying and selecting with the mouse.
#include <gtest/gtest.h>

#include "tests/editor/editor_test_support.h"

namespace {

std::string Click(int x, int y, int b = 1) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b) + "\n";
}
std::string ClickCell(int j, int i, int b = 1) { return "click " + CellAt(j, i) + " " + std::to_string(b) + "\n"; }
std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += line;
    return s;
}

}  // namespace

TEST(MouseEditing, SetCellShowsInAllThreeViews) {
    const EditRun run = RunAndSnap(MakeObject(8, 8) + ClickCell(3, 5));
    EXPECT_EQ(FloorCell(run.snap, 3, 5), 71);
    EXPECT_EQ(FrontCell(run.snap, 3, 27), 71);
    EXPECT_EQ(SideCell(run.snap, 5, 27), 71);
    EXPECT_EQ(FloorCell(run.snap, 3, 4), 0);
}

TEST(MouseEditing, DepthShadesAfterSetAndErase) {
    // Cells on floors 25 and 20 of column (2, 2); on floor 10 a cell set and
    // emptied again shows the shade of the nearest filled floor below: 43 - 20.
    const std::string script = MakeObject(8, 8) + Repeat("key PGUP\n", 2) + ClickCell(2, 2) + Repeat("key PGUP\n", 5) +
                               ClickCell(2, 2) + Repeat("key PGUP\n", 10) + ClickCell(2, 2) + ClickCell(2, 2, 2);
    const EditRun erased = RunAndSnap(script);
    EXPECT_EQ(erased.state["currentFloor"], 10);
    EXPECT_EQ(FloorCell(erased.snap, 2, 2), 23);
    EXPECT_EQ(FloorCell(erased.snap, 2, 3), 0);
    // A full redraw of floor 10 shows the same.
    const EditRun redrawn = RunAndSnap(script + "key PGDN\nkey PGUP\n");
    EXPECT_EQ(FloorCell(redrawn.snap, 2, 2), 23);
    // From floor 21 the nearest filled floor below is 25.
    const EditRun lower = RunAndSnap(script + Repeat("key PGDN\n", 11));
    EXPECT_EQ(FloorCell(lower.snap, 2, 2), 18);
}

TEST(MouseEditing, RangeFillSwapsTheRolesAndKeepsTheHeightBar) {
    // Floor 20 current, range end 25 by a right click on the height bar.
    const std::string script = MakeObject(8, 8) + Repeat("key PGUP\n", 7) + Click(560, 66, 2) + ClickCell(1, 1);
    const EditRun run = RunAndSnap(script);
    EXPECT_EQ(run.state["currentFloor"], 25);
    EXPECT_EQ(run.state["rangeFloor"], 20);
    for (int f = 19; f <= 26; ++f) EXPECT_EQ(FrontCell(run.snap, 1, f) == 71, f >= 20 && f <= 25) << f;
    EXPECT_EQ(run.snap.at(280, 56), 9);  // floor 20 still marked current
    EXPECT_EQ(run.snap.at(280, 66), 8);  // floor 25 still the range end
    const EditRun after = RunAndSnap(script + "key PGUP\n");
    EXPECT_EQ(after.state["currentFloor"], 24);
    EXPECT_EQ(after.state["rangeFloor"], 24);
}

TEST(MouseEditing, StrictBoundsForButtonsInclusiveForSpace) {
    // Pixel column 188 exactly (driver x 376), row 16.
    const EditRun click = RunAndSnap(MakeObject(8, 8) + Click(376, 16));
    EXPECT_EQ(FrontCell(click.snap, 0, 27), FrontCell(RunAndSnap(MakeObject(8, 8)).snap, 0, 27));
    EXPECT_EQ(FloorCell(click.snap, 0, 0), 0);
    const EditRun space = RunAndSnap(MakeObject(8, 8) + "mouse 376 16 0\nkey SPACE\n");
    EXPECT_EQ(FloorCell(space.snap, 0, 0), 71);
    EXPECT_EQ(FrontCell(space.snap, 0, 27), 71);
    const EditRun erase = RunAndSnap(MakeObject(8, 8) + "mouse 376 16 0\nkey SPACE\nkey BACKSPACE\n");
    EXPECT_EQ(FloorCell(erase.snap, 0, 0), 0);
}

TEST(MouseEditing, HeightBarAndPaletteBarEdges) {
    struct Case {
        int y;
        int buttons;
        const char* field;
        int value;
    } cases[] = {{16, 1, "currentFloor", 0},    {70, 1, "currentFloor", 27},  {98, 1, "currentColour", 1},
                 {146, 1, "currentColour", 25}, {97, 1, "currentColour", 25}, {147, 1, "currentColour", 25},
                 {98, 2, "currentColour", 1}};
    for (const Case& c : cases) {
        // Start from floor 26 and colour 24 so a refused click shows.
        const std::string start = MakeObject(8, 8) + "key PGUP\nkey HOME\n";
        const EditRun run = RunAndSnap(start + Click(560, c.y, c.buttons));
        const int expected = c.y == 97 || c.y == 147 ? 24 : c.value;
        EXPECT_EQ(run.state[c.field], expected) << c.y;
        if (std::string(c.field) == "currentFloor") {
            EXPECT_EQ(run.state["rangeFloor"], c.value) << c.y;
            EXPECT_EQ(NumberAt(run.snap, 278, 64), 27 - c.value) << c.y;
        } else {
            EXPECT_EQ(NumberAt(run.snap, 278, 139), 25 - expected) << c.y;
        }
    }
}

TEST(MouseEditing, FrontAndSideViewsSelectTheFloor) {
    const EditRun front = RunAndSnap(MakeObject(8, 8) + Click(60, 40));  // column 30, floor 12
    EXPECT_EQ(front.state["currentFloor"], 12);
    // The side view reacts to any key: here Home, with the pointer over floor 5.
    const EditRun side = RunAndSnap(MakeObject(8, 8) + "mouse 220 26 0\nkey HOME\n");
    EXPECT_EQ(side.state["currentFloor"], 5);
    EXPECT_EQ(side.state["currentColour"], 24);
    EXPECT_EQ(side.state["frontMarkerFloor"], 5);
}

TEST(MouseEditing, DraggingPaints) {
    std::string drag = MakeObject(8, 8);
    for (int j = 0; j < 8; ++j) drag += "mouse " + CellAt(j, 4) + " 1\n";
    drag += "mouse " + CellAt(7, 4) + " 0\n";
    const EditRun run = RunAndSnap(drag);
    for (int j = 0; j < 8; ++j) EXPECT_EQ(FloorCell(run.snap, j, 4), 71) << j;
    EXPECT_EQ(SideCell(run.snap, 4, 27), 71);
}

TEST(MouseEditing, NothingWithoutAnObject) {
    const EditRun run = RunAndSnap("wait 1\nsnap before.png\n" + Click(380, 20) + "key PGUP\nkey HOME\nkey g\nkey s\n");
    EXPECT_EQ(run.state["objectPresent"], 0);
    EXPECT_EQ(run.state["currentFloor"], 0);
    EXPECT_EQ(run.snap.at(190, 20), 81 + (20 + 5) % 30);
}

TEST(MouseEditing, TheClickThatClosesAWindowEditsNothing) {
    // The info screen closed by a left click, the quit dialog by a right
    // click, both with the pointer over a floor-view cell.
    const std::string start = MakeObject(8, 8) + ClickCell(2, 2);
    const EditRun info = RunAndSnap(start + "key F6\nwait 1\n" + ClickCell(3, 3));
    EXPECT_EQ(FloorCell(info.snap, 3, 3), 0);
    const EditRun quit = RunAndSnap(start + "key ESC\nwait 1\n" + ClickCell(2, 2, 2));
    EXPECT_EQ(FloorCell(quit.snap, 2, 2), 71);
}
