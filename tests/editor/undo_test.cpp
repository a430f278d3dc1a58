// undo_test.cpp -- Ctrl+Z and Ctrl+Y through the whole program: what one step
// is, the screens and files an undo and a redo give back, the limits, and
// the unsaved mark in the state and the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dialogs/dialog_test_support.h"
#include "tests/editor/editor_test_support.h"
#include "tests/palette/palette_script.h"

namespace {

std::string Mouse(int j, int i, int buttons) { return "mouse " + CellAt(j, i) + " " + std::to_string(buttons) + "\n"; }
std::string ClickCell(int j, int i, int buttons = 1) { return Mouse(j, i, buttons) + Mouse(j, i, 0); }
std::string Repeat(const std::string& lines, int n) {
    std::string script;
    for (int k = 0; k < n; ++k) script += lines;
    return script;
}

const std::string UNDO = "key CTRL+Z\n";
const std::string REDO = "key CTRL+Y\n";

// F2 under a new name in the work folder, and the saved message dismissed.
std::string SaveAs(const std::string& name) {
    return "key F2\n" + ClearField() + "type " + name + "\nkey ENTER\nwait 2\nkey x\nwait 2\n";
}
// The screen and the state, named for the moment they are taken.
std::string Take(const std::string& name) { return "wait 1\nsnap " + name + ".png\nstate " + name + ".json\n"; }

// A 10 x 10 object with cells on floors 27 and 26, floor 26 current and
// colour 23: the floor view shows colours and depth shades, both side views
// hold rows.
const std::string CONTEXT = MakeObject(10, 10) + ClickCell(1, 1) + ClickCell(2, 2) + ClickCell(3, 3) + "key PGUP\n" +
                            ClickCell(2, 2) + ClickCell(4, 4) + "key HOME\nkey HOME\n";

struct Files {
    WorkFolder folder;
    ScriptResult run;
    Snap snap(const std::string& name) const { return LoadSnap(folder / (name + ".png")); }
    nlohmann::json state(const std::string& name) const { return LoadState(folder / (name + ".json")); }
    std::string file(const std::string& name) const { return ReadWholeFile(folder / name); }
};

}  // namespace

// Each kind of edit, then Ctrl+Z and Ctrl+Y: the undo gives back the screen
// before the edit pixel for pixel and the object byte for byte, the redo the
// edited screen and object, and each edit is exactly one step.
TEST(Undo, EachEditAndItsUndoAndRedo) {
    struct Case {
        const char* name;
        std::string prepare;  // selections made before the "before" screen
        std::string edit;
    } cases[] = {
        {"set over a shade", "", ClickCell(1, 1)},
        {"empty over a filled cell", "", ClickCell(2, 2, 2)},
        {"space", Mouse(5, 5, 0), "key SPACE\n"},
        {"backspace", Mouse(4, 4, 0), "key BACKSPACE\n"},
        // Floors 24..26, then the click fills all three and swaps the ends.
        {"range", "key CTRL+PGUP\nkey CTRL+PGUP\n", ClickCell(3, 3)},
        {"range emptied", "key CTRL+PGDN\n", ClickCell(2, 2, 2)},
        {"drag", "", Mouse(5, 5, 1) + Mouse(6, 5, 1) + Mouse(7, 5, 1) + Mouse(7, 6, 1) + Mouse(7, 6, 0)},
        {"right drag", "", Mouse(1, 1, 2) + Mouse(2, 2, 2) + Mouse(4, 4, 2) + Mouse(4, 4, 0)},
    };
    for (const Case& c : cases) {
        Files f;
        f.run = RunScript(f.folder, CONTEXT + c.prepare + SaveAs("A.3MP") + Take("before") + c.edit + Take("edited") +
                                        SaveAs("B.3MP") + UNDO + Take("undone") + SaveAs("C.3MP") + REDO +
                                        Take("redone") + SaveAs("D.3MP"));
        ASSERT_EQ(f.run.status, 0) << c.name << f.run.errors;
        EXPECT_NE(f.snap("before").pixels, f.snap("edited").pixels) << c.name;
        EXPECT_EQ(f.snap("before").pixels, f.snap("undone").pixels) << c.name;
        EXPECT_EQ(f.snap("edited").pixels, f.snap("redone").pixels) << c.name;
        EXPECT_NE(f.file("A.3MP"), f.file("B.3MP")) << c.name;
        EXPECT_EQ(f.file("A.3MP"), f.file("C.3MP")) << c.name;
        EXPECT_EQ(f.file("B.3MP"), f.file("D.3MP")) << c.name;

        const nlohmann::json before = f.state("before"), edited = f.state("edited");
        const nlohmann::json undone = f.state("undone"), redone = f.state("redone");
        EXPECT_EQ(edited["undoSteps"], before["undoSteps"].get<int>() + 1) << c.name;
        EXPECT_EQ(undone["undoSteps"], before["undoSteps"]) << c.name;
        EXPECT_EQ(undone["redoSteps"], 1) << c.name;
        EXPECT_EQ(redone["undoSteps"], edited["undoSteps"]) << c.name;
        EXPECT_EQ(redone["redoSteps"], 0) << c.name;
        // The selections stay as the edit left them (a range edit swaps the ends).
        for (const char* field : {"currentFloor", "rangeFloor", "currentColour"}) {
            EXPECT_EQ(undone[field], edited[field]) << c.name << " " << field;
            EXPECT_EQ(redone[field], edited[field]) << c.name << " " << field;
        }
        // Saved, then changed by the edit, the undo and the redo.
        EXPECT_FALSE(before["modified"]) << c.name;
        for (const nlohmann::json* s : {&edited, &undone, &redone}) EXPECT_TRUE((*s)["modified"]) << c.name;
    }
}

// An undo of a cell below the floor on view repaints the shade it cast, as a
// full redraw of that floor shows it.
TEST(Undo, RepaintsTheShadeOfACellBelowTheFloorShown) {
    Files f;
    f.run = RunScript(f.folder, MakeObject(8, 8) + ClickCell(2, 2) + "key PGUP\n" + Take("shaded") + UNDO +
                                    Take("undone") + "key PGDN\nkey PGUP\n" + Take("redrawn") + REDO + Take("redone"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    EXPECT_EQ(FloorCell(f.snap("shaded"), 2, 2), 43 - 27);
    EXPECT_EQ(FloorCell(f.snap("undone"), 2, 2), 0);
    EXPECT_EQ(f.snap("undone").pixels, f.snap("redrawn").pixels);
    EXPECT_EQ(FloorCell(f.snap("redone"), 2, 2), 43 - 27);
}

// With nothing to undo or to redo, the keys change nothing at all.
TEST(Undo, NothingToUndoOrRedoChangesNothing) {
    struct Case {
        const char* name;
        std::string start;
        std::string keys;
    } cases[] = {
        {"fresh object, undo", MakeObject(8, 8), UNDO},
        {"fresh object, redo", MakeObject(8, 8), REDO},
        {"after an edit, redo", MakeObject(8, 8) + ClickCell(1, 1), REDO},
        {"after the only undo, undo", MakeObject(8, 8) + ClickCell(1, 1) + UNDO, UNDO},
        {"no object yet", "wait 1\n", UNDO + REDO},
    };
    for (const Case& c : cases) {
        Files f;
        f.run = RunScript(f.folder, c.start + Take("before") + c.keys + Take("after"));
        ASSERT_EQ(f.run.status, 0) << c.name << f.run.errors;
        EXPECT_EQ(f.snap("before").pixels, f.snap("after").pixels) << c.name;
        EXPECT_EQ(f.state("before"), f.state("after")) << c.name;
    }
}

TEST(Undo, ANewStepAfterUndoesDropsTheRedoSteps) {
    Files f;
    f.run = RunScript(f.folder, MakeObject(8, 8) + ClickCell(1, 1) + ClickCell(2, 2) + ClickCell(3, 3) + UNDO + UNDO +
                                    Take("undone") + ClickCell(5, 5) + Take("new") + REDO + Take("after"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    EXPECT_EQ(f.state("undone")["undoSteps"], 1);
    EXPECT_EQ(f.state("undone")["redoSteps"], 2);
    EXPECT_EQ(f.state("new")["undoSteps"], 2);
    EXPECT_EQ(f.state("new")["redoSteps"], 0);
    EXPECT_EQ(f.snap("new").pixels, f.snap("after").pixels);
    EXPECT_EQ(FloorCell(f.snap("after"), 2, 2), 0);
    EXPECT_EQ(FloorCell(f.snap("after"), 5, 5), 71);
}

// A thousand single-cell steps over ten floors, undone one by one: the object
// is empty again, and its screen, back on the floor it was made from, is the
// fresh object's.
TEST(Undo, AThousandStepsUndoBackToTheStart) {
    std::string steps;
    for (int floor = 0; floor < 10; ++floor) {
        for (int i = 0; i < 100; ++i) steps += ClickCell(i % 10, i / 10);
        if (floor < 9) steps += "key PGUP\n";
    }
    Files f;
    f.run = RunScript(f.folder, MakeObject(10, 10) + Repeat("key PGUP\n", 9) + Take("start") + SaveAs("START.3MP") +
                                    Repeat("key PGDN\n", 9) + steps + Take("full") + Repeat(UNDO, 1000) +
                                    Take("undone") + UNDO + Take("again") + SaveAs("END.3MP") +
                                    Repeat("key PGDN\n", 9) + Repeat("key PGUP\n", 9) + Take("back"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    EXPECT_EQ(f.state("full")["undoSteps"], 1000);
    EXPECT_EQ(f.state("undone")["undoSteps"], 0);
    EXPECT_EQ(f.state("undone")["redoSteps"], 1000);
    EXPECT_EQ(f.snap("undone").pixels, f.snap("again").pixels);
    EXPECT_EQ(f.file("START.3MP"), f.file("END.3MP"));
    EXPECT_EQ(f.snap("start").pixels, f.snap("back").pixels);
}

// A step past the thousandth drops the oldest one.
TEST(Undo, KeepsTheNewestThousandSteps) {
    Files f;
    f.run = RunScript(f.folder, MakeObject(8, 8) + ClickCell(0, 0) + Take("first") +
                                    Repeat(ClickCell(0, 0, 2) + ClickCell(0, 0), 500) + Take("all") +
                                    Repeat(UNDO, 1000) + Take("oldest") + UNDO + Take("after"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    EXPECT_EQ(f.state("all")["undoSteps"], 1000);
    EXPECT_EQ(f.snap("first").pixels, f.snap("oldest").pixels);
    EXPECT_EQ(f.state("oldest")["undoSteps"], 0);
    EXPECT_EQ(f.snap("oldest").pixels, f.snap("after").pixels);
}

// F4 and F1 are steps once an object exists: their undo brings back the old
// object, its base, cells and colours, and the editing screen a load draws;
// the redo the new object's screen. The first object of the run is no step.
TEST(Undo, SetupAndLoadBringBackTheOldObject) {
    Files f;
    WriteObject(f.folder / "DATA" / "A.3MP", 12, 9, 4);
    WriteObject(f.folder / "DATA" / "B.3MP", 10, 11, 7);
    f.run = RunScript(f.folder, "wait 1\n" + LoadFirst() + Take("loadedA") + "key F4\ntype 8\nkey ENTER\ntype 8\n" +
                                    "key ENTER\n" + Take("setup") + UNDO + Take("setupUndone") + SaveAs("AGAIN.3MP") +
                                    REDO + Take("setupRedone") + UNDO + OpenList() + "key DOWN\nkey ENTER\nwait 3\n" +
                                    Take("loadedB") + UNDO + Take("loadUndone") + REDO + Take("loadRedone"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    EXPECT_EQ(f.state("loadedA")["undoSteps"], 0);
    EXPECT_EQ(f.state("setup")["undoSteps"], 1);
    EXPECT_EQ(f.state("setup")["baseX"], 8);

    // Undone: A's base, screen and colours; a save writes A's bytes.
    for (const char* name : {"setupUndone", "loadUndone"}) {
        const nlohmann::json s = f.state(name);
        EXPECT_EQ(s["baseX"], 12) << name;
        EXPECT_EQ(s["baseY"], 9) << name;
        EXPECT_EQ(f.snap(name).pixels, f.snap("loadedA").pixels) << name;
        EXPECT_EQ(s["palette"], f.state("loadedA")["palette"]) << name;
        EXPECT_EQ(s["currentFileName"], ProgramPath(f.folder, "A.3MP")) << name;
        EXPECT_TRUE(s["modified"]) << name;
    }
    EXPECT_EQ(f.file("AGAIN.3MP"), ObjectBytes(12, 9, 4));

    // Redone: the new object's screen and colours again.
    EXPECT_EQ(f.snap("setupRedone").pixels, f.snap("setup").pixels);
    EXPECT_EQ(f.state("setupRedone")["baseX"], 8);
    EXPECT_EQ(f.snap("loadRedone").pixels, f.snap("loadedB").pixels);
    EXPECT_EQ(f.state("loadRedone")["palette"], f.state("loadedB")["palette"]);
    EXPECT_EQ(f.state("loadRedone")["currentFileName"], ProgramPath(f.folder, "B.3MP"));
    EXPECT_NE(f.state("loadedB")["palette"], f.state("loadedA")["palette"]);
}

// A palette session that changed colours is one step: the undo puts all 25
// back as they were when it opened. One that changed nothing is no step.
TEST(Undo, APaletteSessionComesBackWhole) {
    using namespace palette_test;
    const std::string session = "key F5\n" + SelectByClick(50) + CLICK_FROM + SelectByClick(52) + CLICK_TO +
                                CLICK_ACCEPT + SelectByClick(71) + "key TAB\n" + Click(180, 107) +
                                Keys("BACKSPACE", 2) + "type 40\nkey ENTER\nkey ENTER\nwait 2\n";
    Files f;
    f.run = RunScript(f.folder, MakeObject(8, 8) + ClickCell(1, 1) + Take("before") + session + Take("changed") + UNDO +
                                    Take("undone") + REDO + Take("redone") + "key F5\nwait 1\nkey ESC\n" +
                                    Take("unchanged"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    const nlohmann::json before = f.state("before"), changed = f.state("changed");
    EXPECT_EQ(Rgb(changed, 71), Rgb(40, 0, 38));
    EXPECT_EQ(changed["undoSteps"], 2);
    EXPECT_EQ(f.state("undone")["palette"], before["palette"]);
    EXPECT_EQ(f.state("redone")["palette"], changed["palette"]);
    EXPECT_EQ(f.snap("undone").pixels, f.snap("before").pixels);
    EXPECT_EQ(f.state("unchanged")["undoSteps"], 2);
    EXPECT_EQ(f.state("unchanged")["redoSteps"], 0);
}

// Colour number 0 (entry 46) is edited like the others, so a session that
// changed only it is a step too: here a modify dialog left open after a
// field's Enter takes F4's keys, and the last Enter accepts a blue of 6.
TEST(Undo, APaletteSessionThatChangedOnlyColourZeroIsAStep) {
    using palette_test::Rgb;
    const std::string session =
        "key F5\nclick 262 89 1\ntype ab\nkey END\nclick 309 94 1\ntype 12\nclick 261 76 1\nkey DOWN\nkey "
        "F9\nkey g\ntype 12\nkey LEFT\nclick 498 68 1\nkey UP\ntype -4\nkey ENTER\n"
        "key F4\ntype 8.5\nkey ENTER\ntype 16\nkey ENTER\n";
    Files f;
    f.run = RunScript(f.folder, MakeObject(8, 8) + Take("before") + session + Take("changed") + UNDO + Take("undone") +
                                    REDO + Take("redone"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    const nlohmann::json before = f.state("before"), changed = f.state("changed");
    EXPECT_EQ(Rgb(before, 46), Rgb(0, 0, 63));
    EXPECT_EQ(Rgb(changed, 46), Rgb(0, 0, 6));
    nlohmann::json others = changed["palette"];
    others[46] = before["palette"][46];
    EXPECT_EQ(others, before["palette"]) << "only entry 46 changed";
    EXPECT_EQ(changed["undoSteps"], 1);
    EXPECT_EQ(changed["modified"], true);
    EXPECT_EQ(f.state("undone")["palette"], before["palette"]);
    EXPECT_EQ(f.state("undone")["undoSteps"], 0);
    EXPECT_EQ(f.state("redone")["palette"], changed["palette"]);
}

// Modified after an edit, not after a save, modified again after an undo back
// past the save and not after the redo back to it; the title says so (with
// the cell of the last click, where the pointer stays).
TEST(Undo, TheUnsavedMarkInTheStateAndTheTitle) {
    Files f;
    WriteObject(f.folder / "DATA" / "A.3MP", 8, 8, 1);
    f.run = RunScript(f.folder, Take("none") + MakeObject(8, 8) + Take("fresh") + ClickCell(1, 1) + Take("edited") +
                                    SaveAs("CAR.3MP") + Take("saved") + UNDO + Take("undone") + REDO + Take("redone") +
                                    LoadFirst() + Take("loaded") + ClickCell(1, 1) + "key F4\ntype 9\nkey ENTER\n" +
                                    "type 9\nkey ENTER\n" + Take("setup"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    struct Expected {
        const char* name;
        bool modified;
        const char* title;
    } expected[] = {
        {"none", false, "Quaderna"},
        {"fresh", false, "new object \u2014 Quaderna"},
        {"edited", true, "new object * \u2014 1, 1, floor 0 \u2014 Quaderna"},
        {"saved", false, "CAR.3MP \u2014 1, 1, floor 0 \u2014 Quaderna"},
        {"undone", true, "CAR.3MP * \u2014 1, 1, floor 0 \u2014 Quaderna"},
        {"redone", false, "CAR.3MP \u2014 1, 1, floor 0 \u2014 Quaderna"},
        {"loaded", false, "A.3MP \u2014 1, 1, floor 0 \u2014 Quaderna"},
        {"setup", false, "A.3MP \u2014 1, 1, floor 0 \u2014 Quaderna"},
    };
    for (const Expected& e : expected) {
        const nlohmann::json s = f.state(e.name);
        EXPECT_EQ(s["modified"], e.modified) << e.name;
        EXPECT_EQ(s["title"], e.title) << e.name;
    }
}

// The mark follows the clean point, the object as last saved, loaded or set
// up: undo and redo that arrive there clear it, those that leave set it. A
// save after undos sets the point there; a new step after it keeps it
// reachable, one that drops it leaves it out of reach.
TEST(Undo, TheMarkFollowsTheCleanPoint) {
    using namespace palette_test;
    const std::string session = "key F5\n" + SelectByClick(71) + "key TAB\n" + Click(180, 107) + Keys("BACKSPACE", 2) +
                                "type 40\nkey ENTER\nkey ENTER\nwait 2\n";
    const std::string setup9 = "key F4\ntype 9\nkey ENTER\ntype 9\nkey ENTER\nwait 1\n";
    struct Expected {
        const char* name;
        bool modified;
        const char* title;
    };
    struct Case {
        const char* name;
        std::string script;
        std::vector<Expected> expected;
    } cases[] = {
        {"the Setup's object",
         MakeObject(8, 8) + ClickCell(1, 1) + UNDO + Take("undone") + REDO + Take("redone") + UNDO + ClickCell(2, 2) +
             UNDO + Take("again"),
         {{"undone", false, "new object \u2014 1, 1, floor 0 \u2014 Quaderna"},
          {"redone", true, "new object * \u2014 1, 1, floor 0 \u2014 Quaderna"},
          {"again", false, "new object \u2014 2, 2, floor 0 \u2014 Quaderna"}}},
        {"a save after undos",
         MakeObject(8, 8) + ClickCell(1, 1) + ClickCell(2, 2) + UNDO + SaveAs("S.3MP") + REDO + Take("redone") + UNDO +
             Take("back") + UNDO + Take("before") + REDO + Take("forward"),
         {{"redone", true, "S.3MP * \u2014 2, 2, floor 0 \u2014 Quaderna"},
          {"back", false, "S.3MP \u2014 2, 2, floor 0 \u2014 Quaderna"},
          {"before", true, "S.3MP * \u2014 2, 2, floor 0 \u2014 Quaderna"},
          {"forward", false, "S.3MP \u2014 2, 2, floor 0 \u2014 Quaderna"}}},
        {"a new step after the saved one",
         MakeObject(8, 8) + ClickCell(1, 1) + ClickCell(2, 2) + UNDO + SaveAs("S.3MP") + ClickCell(3, 3) + Take("new") +
             UNDO + Take("back"),
         {{"new", true, "S.3MP * \u2014 3, 3, floor 0 \u2014 Quaderna"},
          {"back", false, "S.3MP \u2014 3, 3, floor 0 \u2014 Quaderna"}}},
        // Saved after two steps, both undone, two new ones: back at two steps,
        // but not at the saved object, and no undo reaches it.
        {"the saved step dropped",
         MakeObject(8, 8) + ClickCell(1, 1) + ClickCell(2, 2) + SaveAs("S.3MP") + UNDO + UNDO + ClickCell(3, 3) +
             ClickCell(4, 4) + Take("two") + UNDO + UNDO + Take("none"),
         {{"two", true, "S.3MP * \u2014 4, 4, floor 0 \u2014 Quaderna"},
          {"none", true, "S.3MP * \u2014 4, 4, floor 0 \u2014 Quaderna"}}},
        // 1,001 steps: the Setup's object is one step before the oldest kept.
        {"the clean point trimmed away",
         MakeObject(8, 8) + ClickCell(0, 0) + Repeat(ClickCell(0, 0, 2) + ClickCell(0, 0), 500) + Repeat(UNDO, 1000) +
             Take("oldest"),
         {{"oldest", true, "new object * \u2014 0, 0, floor 0 \u2014 Quaderna"}}},
        {"a load, a palette session and a Setup",
         "wait 1\n" + LoadFirst() + session + Take("coloured") + UNDO + Take("loaded") + setup9 + Take("setup") + UNDO +
             Take("setupUndone") + REDO + Take("setupRedone"),
         {{"coloured", true, "A.3MP * \u2014 Quaderna"},
          {"loaded", false, "A.3MP \u2014 Quaderna"},
          {"setup", false, "A.3MP \u2014 Quaderna"},
          {"setupUndone", true, "A.3MP * \u2014 Quaderna"},
          {"setupRedone", false, "A.3MP \u2014 Quaderna"}}},
    };
    for (const Case& c : cases) {
        Files f;
        WriteObject(f.folder / "DATA" / "A.3MP", 8, 8, 1);
        f.run = RunScript(f.folder, c.script);
        ASSERT_EQ(f.run.status, 0) << c.name << f.run.errors;
        for (const Expected& e : c.expected) {
            const nlohmann::json s = f.state(e.name);
            EXPECT_EQ(s["modified"], e.modified) << c.name << ": " << e.name;
            EXPECT_EQ(s["title"], e.title) << c.name << ": " << e.name;
        }
    }
}

// The mark goes as the file is written: while the white "saved" line still
// waits for a key, the title has no "*" and the object is not modified.
TEST(Undo, TheMarkGoesWhileTheSavedLineWaits) {
    Files f;
    f.run = RunScript(f.folder, MakeObject(8, 8) + ClickCell(1, 1) + "key F2\n" + ClearField() +
                                    "type CAR.3MP\nkey ENTER\nwait 2\n" + Take("waiting") + "key x\nwait 2\n" +
                                    Take("dismissed"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    const nlohmann::json waiting = f.state("waiting");
    EXPECT_EQ(waiting["modified"], false);
    EXPECT_EQ(waiting["title"], "CAR.3MP \u2014 Quaderna");
    // The saved line is on the prompt line, in white, until the key.
    int white = 0, whiteAfter = 0;
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x < 320; ++x) {
            white += f.snap("waiting").at(x, y) == 7;
            whiteAfter += f.snap("dismissed").at(x, y) == 7;
        }
    EXPECT_GT(white, 100);
    EXPECT_EQ(whiteAfter, 0);
    EXPECT_NE(f.file("CAR.3MP"), "");
}
