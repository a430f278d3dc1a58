// load_dialog_test.cpp -- the load dialog through the real program: the list
// window's keys, clicks and pointer shapes, its messages, and what a load
// leaves behind, a refused file above all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/dialogs/dialog_test_support.h"

namespace {

// The line is passed without its newline, which is added to each copy here.
std::string Repeat(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += line + "\n";
    return lines;
}

// Driver units of a pixel column (the driver's x is twice the column).
std::string Mouse(int column, int y, int buttons) {
    // Only the column is doubled: Mouse(160, 60, 0) gives "mouse 320 60 0".
    return "mouse " + std::to_string(2 * column) + " " + std::to_string(y) + " " + std::to_string(buttons) + "\n";
}
// A click is a press and a release at the same point, so no button stays down for the lines that
// follow.
std::string Click(int column, int y) { return Mouse(column, y, 1) + Mouse(column, y, 0); }

// y = 60 lies above the first row, which starts at 64, and y = 136 lies below the last row's bar,
// which ends at 134.
const std::string SCROLL_UP = Click(160, 60);
const std::string SCROLL_DOWN = Click(160, 136);
// The scroll clicks leave the pointer at column 160, which is also a column BarRow samples. This
// moves it well away before the snapshot.
const std::string RELEASE_POINTER = Mouse(100, 20, 0);  // outside every area

}  // namespace

// The loaded file is the number of the top entry plus the bar's row. With 25 files, 24 Downs end
// with top 16 and the bar in row 9, so Enter loads 25. Twelve Downs give top 4 and row 9; a
// scroll-up click then makes the top 3 and puts the bar in row 0, so file 3 loads. A scroll-down
// click from the start gives top 2 and row 9, which is file 11.
TEST(LoadDialogList, KeysAndClicksMoveTheBarAndTheRows) {
    // With 10 files there is nothing to scroll, yet the scroll-down click still puts the bar in
    // row 9; with 9 files it leaves the bar in row 0. A click finds its row from (y - 64) / 7: y =
    // 88 is row 3, and y = 116 is row 7, which has no entry among 5 files, so the bar stays put.
    struct Case {
        const char* name;
        int files;
        std::string input;
        int barRow;  // where the bar stands before Enter
        int loaded;  // the file Enter loads
    } cases[] = {
        {"25 files, Down 24 times", 25, Repeat("key DOWN", 24), 9, 25},
        {"25 files, Down 25 times", 25, Repeat("key DOWN", 25), 9, 25},
        {"Up in row 0 with top 1", 25, "key UP\n", 0, 1},
        {"scroll-up click with top 4", 25, Repeat("key DOWN", 12) + SCROLL_UP + RELEASE_POINTER, 0, 3},
        {"scroll-down click, 25 files", 25, SCROLL_DOWN + RELEASE_POINTER, 9, 11},
        {"10 files, Down 10 times", 10, Repeat("key DOWN", 10), 9, 10},
        {"scroll-down click, 10 files", 10, SCROLL_DOWN + RELEASE_POINTER, 9, 10},
        {"scroll-down click, 9 files", 9, SCROLL_DOWN + RELEASE_POINTER, 0, 1},
        {"9 files, Down 12 times", 9, Repeat("key DOWN", 12), 8, 9},
        {"click on row 3", 5, Click(150, 88), 3, 4},
        {"click below the last entry", 5, Click(150, 116), 0, 1},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        WriteNumberedObjects(folder, c.files);
        // The snapshot has to come before Enter, which loads the file and takes the list away. The
        // state is written after the load, so one run yields both the bar's row and the file
        // chosen.
        const ScriptResult run = RunScript(
            folder, "wait 1\n" + OpenList() + c.input + "wait 2\nsnap list.png\nkey ENTER\nwait 3\nstate s.json\n");
        // A failed run may not have written its snapshot or state, so the test stops here instead
        // of going on to read them. The case name in the message tells which script failed.
        ASSERT_EQ(run.status, 0) << c.name << run.errors;
        // BarRow gives -1 when it finds no bar, so a list drawn without one fails here too.
        EXPECT_EQ(BarRow(LoadSnap(folder / "list.png")), c.barRow) << c.name;
        char name[16];
        // The format must match the one in WriteNumberedObjects, or the expected path would name a
        // file that was never created.
        std::snprintf(name, sizeof name, "F%02d.3MP", c.loaded);
        const nlohmann::json state = LoadState(folder / "s.json");
        EXPECT_EQ(state["currentFileName"], ProgramPath(folder, name)) << c.name;
        EXPECT_EQ(state["objectPresent"], 1) << c.name;
    }
}

// Checks the drawing of a scrolled list, where the test above checks only the bar and the choice.
// TextAt also demands that the pixels around the ink are not in the text colour, so remains of the
// first page's entries in that colour would fail.
TEST(LoadDialogList, ScrolledRowsShowTheirEntries) {
    WorkFolder folder;
    WriteNumberedObjects(folder, 25);
    const ScriptResult run =
        RunScript(folder, "wait 1\n" + OpenList() + Repeat("key DOWN", 24) + "wait 2\nsnap list.png\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Snap list = LoadSnap(folder / "list.png");
    // Entries 16..25 printed over the first page; the bar covers row 9's top.
    for (int row = 0; row < 9; ++row) {
        const std::string entry = "F" + std::to_string(16 + row) + "     .3MP";
        EXPECT_TRUE(TextAt(list, 136, 64 + 7 * row, entry, 7)) << entry;
    }
}

// No button is pressed in any of the three moves, so the shape must follow from the position
// alone. The 12 files are more than the 10 rows, so the list really can scroll.
TEST(LoadDialogList, PointerTurnsIntoArrowsOverTheScrollAreas) {
    WorkFolder folder;
    WriteNumberedObjects(folder, 12);
    const ScriptResult run =
        RunScript(folder, "wait 1\n" + OpenList() + Mouse(160, 60, 0) + "wait 2\nstate up.json\n" + Mouse(160, 136, 0) +
                              "wait 2\nstate down.json\n" + Mouse(100, 100, 0) + "wait 2\nstate arrow.json\nkey ESC\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(LoadState(folder / "up.json")["mouse"]["shape"], "up");
    EXPECT_EQ(LoadState(folder / "down.json")["mouse"]["shape"], "down");
    EXPECT_EQ(LoadState(folder / "arrow.json")["mouse"]["shape"], "arrow");
}

// The first picture is taken before F1, so the comparison at the end covers the input field as
// well as the message: both must be gone without a trace.
TEST(LoadDialogMessages, NoFilesAndTooManyFilesLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        int files;
        std::string pattern;  // typed after the default is cleared; "" keeps it
        const char* message;
    } cases[] = {
        {"empty DATA", 0, "", "malfunction: no files found !!!"},
        {"missing directory", 3, "NOWHERE/*.3MP", "malfunction: no files found !!!"},
        {"101 files", 101, "", "malfunction: too much files !!!"},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        WriteNumberedObjects(folder, c.files);
        // A typed pattern goes in after F1 has opened the field and before Enter accepts it.
        // Without the clearing, the text would be added to the default pattern.
        const std::string pattern = c.pattern.empty() ? "" : ClearField() + "type " + c.pattern + "\n";
        // The message stays up until a key is pressed, so it is pictured first and "key x" then
        // dismisses it. Without that key, after.png would still show the message.
        const ScriptResult run = RunScript(folder, "wait 1\nsnap before.png\nkey F1\n" + pattern +
                                                       "key ENTER\nwait 2\nsnap message.png\nkey x\nwait 2\n"
                                                       "snap after.png\nstate s.json\n");
        ASSERT_EQ(run.status, 0) << c.name << run.errors;
        EXPECT_TRUE(TextAt(LoadSnap(folder / "message.png"), 4, 1, c.message, 14)) << c.name;
        EXPECT_EQ(LoadSnap(folder / "before.png").pixels, LoadSnap(folder / "after.png").pixels) << c.name;
        EXPECT_EQ(LoadState(folder / "s.json")["objectPresent"], 0) << c.name;
    }
}

TEST(LoadDialogMessages, EscAndTheRightButtonLeaveTheList) {
    // Button value 2 is the right button, and its release follows so that the script does not end
    // with it held.
    for (const std::string& closer : {std::string("key ESC\n"), Mouse(150, 100, 2) + Mouse(150, 100, 0)}) {
        WorkFolder folder;
        WriteNumberedObjects(folder, 3);
        const ScriptResult run = RunScript(
            folder, "wait 1\nsnap before.png\n" + OpenList() + closer + "wait 2\nsnap after.png\nstate s.json\n");
        ASSERT_EQ(run.status, 0) << closer << run.errors;
        EXPECT_EQ(LoadSnap(folder / "before.png").pixels, LoadSnap(folder / "after.png").pixels) << closer;
        const nlohmann::json state = LoadState(folder / "s.json");
        EXPECT_EQ(state["objectPresent"], 0) << closer;
        // The dialog is entered with the pointer hidden and must hide it again on either way out.
        EXPECT_EQ(state["mouse"]["visibility"], 0) << closer;
    }
}

TEST(LoadDialogLoading, LoadsCellsColoursAndTheName) {
    WorkFolder folder;
    // The unequal bases 12 and 9 would reveal swapped axes, and the foreign bytes supply colours
    // above 63. As the only file in DATA it is the one LoadFirst picks.
    WriteObject(folder / "DATA" / "CAR.3MP", 12, 9, 4, true);
    const ScriptResult run = RunScript(folder, "wait 1\n" + LoadFirst() + "snap loaded.png\nstate s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json state = LoadState(folder / "s.json");
    EXPECT_EQ(state["objectPresent"], 1);
    EXPECT_EQ(state["baseX"], 12);
    EXPECT_EQ(state["baseY"], 9);
    EXPECT_EQ(state["currentFileName"], ProgramPath(folder, "CAR.3MP"));
    EXPECT_EQ(state["mouse"]["visibility"], 0);
    // Colour k in entry 46 + k; the file lists blue, green, red, the state
    // red, green, blue; bytes above 63 load as 63.
    const std::string bytes = ObjectBytes(12, 9, 4, true);
    // The 25 colours of 3 bytes are the last 75 bytes. Here the file has 2 + 13 * 10 * 28 + 75 =
    // 3717 bytes, so they start at 3642.
    const size_t colours = bytes.size() - 75;
    for (int k = 1; k <= 25; ++k) {
        // The cast to uint8_t comes before the limit because a plain char above 127 may be
        // negative and would pass under 63 unchanged. For k = 4 the file holds 92, 41, 58, so
        // entry 50 must read red 58, green 41, blue 63.
        const auto channel = [&](int i) { return std::min(63, int(uint8_t(bytes[colours + 3 * (k - 1) + i]))); };
        EXPECT_EQ(state["palette"][46 + k], nlohmann::json::array({channel(2), channel(1), channel(0)})) << k;
    }
    // The ground floor of the front view shows column 0's cells in their colours.
    const Snap loaded = LoadSnap(folder / "loaded.png");
    EXPECT_TRUE(TextAt(loaded, 19, 75, "front view", 9));
}

// Object A is loaded first, so there is something to lose when B is refused. The list shows A
// before B, which is why a single Down reaches the bad file.
TEST(LoadDialogLoading, RefusedFileKeepsTheObjectTheNameAndTheScreen) {
    struct Case {
        const char* name;
        // The base 33 header is built with an explicit length of 2, since its second byte is zero
        // and would otherwise end the string after one byte.
        std::string bytes;
        const char* message;
    } cases[] = {
        {"one byte short", ObjectBytes(9, 9, 2).substr(1), "malfunction: no qdr format !!!"},
        {"one byte long", ObjectBytes(9, 9, 2) + "x", "malfunction: no qdr format !!!"},
        {"baseX 33", std::string("\x21\x00", 2) + ObjectBytes(9, 9, 2).substr(2), "malfunction: no qdr format !!!"},
        {"empty file", "", "malfunction: no qdr format !!!"},
        {"one byte", "\x08", "malfunction: no qdr format !!!"},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        WriteObject(folder / "DATA" / "A.3MP", 12, 9, 1);
        WriteWholeFile(folder / "DATA" / "B.3MP", c.bytes);
        // Both "before" records are made after A has loaded and before F1 is pressed again, so
        // they hold the state the refusal must bring back.
        const ScriptResult run = RunScript(
            folder, "wait 1\n" + LoadFirst() +
                        "snap before.png\nstate before.json\nkey F1\nkey ENTER\nwait 2\nkey DOWN\n"
                        "key ENTER\nwait 2\nsnap message.png\nkey x\nwait 2\nsnap after.png\nstate after.json\n");
        ASSERT_EQ(run.status, 0) << c.name << run.errors;
        EXPECT_TRUE(TextAt(LoadSnap(folder / "message.png"), 4, 1, c.message, 14)) << c.name;
        EXPECT_EQ(LoadSnap(folder / "before.png").pixels, LoadSnap(folder / "after.png").pixels) << c.name;
        nlohmann::json before = LoadState(folder / "before.json");
        nlohmann::json after = LoadState(folder / "after.json");
        EXPECT_EQ(after["currentFileName"], ProgramPath(folder, "A.3MP")) << c.name;
        // The whole state is compared, so a change in any recorded field fails, not just one in
        // the name or the base.
        EXPECT_EQ(before, after) << c.name;
    }
}

TEST(LoadDialogLoading, UnreadableFileGivesItsMessageAndChangesNothing) {
    // The link's target is never created in the work folder. The name therefore appears in the
    // list, but opening it fails, which must give a different message from a file with bad
    // contents.
    WorkFolder folder;
    // Listed like a file, but there is nothing to open behind it.
    std::filesystem::create_symlink(folder / "GONE.3MP", folder / "DATA" / "GONE.3MP");
    const ScriptResult run = RunScript(folder, "wait 1\nsnap before.png\n" + OpenList() +
                                                   "key ENTER\nwait 2\nsnap message.png\nkey x\nwait 2\n"
                                                   "snap after.png\nstate s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(TextAt(LoadSnap(folder / "message.png"), 4, 1, "malfunction: file not found !!!", 14));
    EXPECT_EQ(LoadSnap(folder / "before.png").pixels, LoadSnap(folder / "after.png").pixels);
    const nlohmann::json state = LoadState(folder / "s.json");
    EXPECT_EQ(state["objectPresent"], 0);
    EXPECT_EQ(state["currentFileName"], "");
}

// Base 0 x 0 is the smallest object: one column of 28 cells, 2 + 28 + 75 = 105 bytes. A base of
// zero must not be taken for a missing object, hence the check of objectPresent.
TEST(LoadDialogLoading, BaseZeroFileLoads) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "DOT.3MP", 0, 0, 3);
    const ScriptResult run = RunScript(folder, "wait 1\n" + LoadFirst() + "state s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json state = LoadState(folder / "s.json");
    EXPECT_EQ(state["objectPresent"], 1);
    EXPECT_EQ(state["baseX"], 0);
    EXPECT_EQ(state["currentFileName"], ProgramPath(folder, "DOT.3MP"));
}

// Unlike an empty DATA folder, this opens the list window with no entry in it, so LoadFirst's
// second Enter has nothing under the bar to load.
TEST(LoadDialogLoading, EnterOnAnEmptyListLoadsNothing) {
    WorkFolder folder;
    // Matches only a directory: listed as nothing, without a message.
    std::filesystem::create_directory(folder / "DATA" / "DIR.3MP");
    const ScriptResult run = RunScript(folder, "wait 1\n" + LoadFirst() + "state s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json state = LoadState(folder / "s.json");
    EXPECT_EQ(state["objectPresent"], 0);
    EXPECT_EQ(state["currentFileName"], "");
}

// The press on the button starts the load, so the message appears while the button is still down.
// Three pictures follow it: held, released and after a key. The message must outlast the release
// and go only with the key.
TEST(LoadDialogLoading, RefusalShownAfterALoadButtonClickWaitsForTheRelease) {
    WorkFolder folder;
    // A single byte is too short even for the two base bytes, so the load is certain to be
    // refused.
    WriteWholeFile(folder / "DATA" / "BAD.3MP", "\x08");
    // The button is held on the Load button while the message is up.
    const ScriptResult run = RunScript(folder, "wait 1\n" + OpenList() + Mouse(150, 145, 1) +
                                                   "wait 3\n"
                                                   "snap held.png\n" +
                                                   Mouse(150, 145, 0) +
                                                   "wait 2\n"
                                                   "snap released.png\nkey x\nwait 2\nsnap after.png\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(TextAt(LoadSnap(folder / "held.png"), 4, 1, "malfunction: no qdr format !!!", 14));
    EXPECT_TRUE(TextAt(LoadSnap(folder / "released.png"), 4, 1, "malfunction: no qdr format !!!", 14));
    EXPECT_FALSE(TextAt(LoadSnap(folder / "after.png"), 4, 1, "malfunction: no qdr format !!!", 14));
}
