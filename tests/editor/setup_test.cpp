// setup_test.cpp -- F4: the base size fields, their messages, and what a
// refused size leaves.
#include <gtest/gtest.h>

#include "tests/editor/editor_test_support.h"

TEST(Setup, RefusedSizesShowTheirMessageAndKeepTheOldObject) {
    struct Case {
        // Keys sent after F4. The last case gets 12 through the X field, so that its 5 is refused
        // in the Y field.
        const char* fields;
        bool xMessage;
    } cases[] = {
        {"type 7\nkey ENTER\n", true},
        {"type 33\nkey ENTER\n", true},
        {"key ENTER\n", true},
        {"key ESC\n", true},
        {"type 12\nkey ENTER\ntype 5\nkey ENTER\n", false},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        // The clicked cell gives the before and after screens something to lose. The "key x"
        // dismisses the message, so after.png shows the editor again.
        const std::string script = MakeObject(10, 10) + "click " + CellAt(2, 2) +
                                   "\nwait 1\nsnap before.png\nkey F4\n" + c.fields +
                                   "snap message.png\nkey x\nwait 1\nsnap after.png\nstate s.json\n";
        const ScriptResult run = RunScript(folder, script);
        ASSERT_EQ(run.status, 0) << c.fields;
        const Snap message = LoadSnap(folder / "message.png");
        // "malfunction: max X base ..." and "... max Y base ...": the letter
        // after "max " is the 18th character, in the cell at column 3 + 4 * 17.
        int yellow = 0;
        // One glyph cell, 4 columns by 7 rows, counted in colour 14.
        for (int x = 71; x < 75; ++x)
            for (int y = 1; y < 8; ++y) yellow += message.at(x, y) == 14;
        EXPECT_GT(yellow, 3) << c.fields;
        const nlohmann::json s = LoadState(folder / "s.json");
        // In the last case X was already accepted as 12, so a 10 here shows that a refused Y
        // discards it too.
        EXPECT_EQ(s["baseX"], 10) << c.fields;
        EXPECT_EQ(s["objectPresent"], 1);
        EXPECT_EQ(LoadSnap(folder / "before.png").pixels, LoadSnap(folder / "after.png").pixels) << c.fields;
    }
}

TEST(Setup, XAndYMessagesDiffer) {
    WorkFolder a, b;
    RunScript(a, "wait 1\nkey F4\ntype 7\nkey ENTER\nsnap m.png\nkey x\n");
    // The 8 passes as X, so the 7 is refused as Y.
    RunScript(b, "wait 1\nkey F4\ntype 8\nkey ENTER\ntype 7\nkey ENTER\nsnap m.png\nkey x\n");
    const Snap x = LoadSnap(a / "m.png"), y = LoadSnap(b / "m.png");
    // Ink in the first letter proves a message is up, so the difference below isn't just a blank
    // screen.
    EXPECT_EQ(x.at(3, 1) == 14 || x.at(4, 1) == 14 || x.at(5, 2) == 14, true);
    bool differs = false;
    for (int col = 71; col < 75; ++col)
        for (int row = 1; row < 8; ++row) differs |= x.at(col, row) != y.at(col, row);
    EXPECT_TRUE(differs);
}

TEST(Setup, NewObjectIsEmptyAndKeepsThePalette) {
    const EditRun run = RunAndSnap(MakeObject(8, 8) + "click " + CellAt(0, 0) + "\n" +
                                   "key F4\ntype 9\nkey ENTER\ntype 9\nkey ENTER\n");
    EXPECT_EQ(run.state["baseX"], 9);
    EXPECT_EQ(FloorCell(run.snap, 0, 0), 0);
    // A click draws in colour 71, so the old cell must be gone from the front view as well as from
    // the floor.
    EXPECT_NE(FrontCell(run.snap, 0, 27), 71);
    EXPECT_EQ(run.state["palette"][71], nlohmann::json::array({25, 0, 38}));
}
