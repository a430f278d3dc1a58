// modify_dialog_test.cpp -- the modify dialog: typed values, their
// corrections, the ways of closing it and cancelled edits.
#include <gtest/gtest.h>

#include "tests/palette/palette_script.h"

using namespace palette_test;

namespace {

// Entry 50 (colour 4) starts as red 4, green 0, blue 59.
const std::string OPEN_ON_50 = MAKE_OBJECT + "key F5\n" + Keys("RIGHT", 4) + "key TAB\nsnap dialog.png\n";

// Starts an edit of a field whose row is y (column 180 lies in every row's
// area of the modify dialog) and empties its two cells.
std::string EditRow(int y) { return Click(180, y) + Keys("BACKSPACE", 2); }
const int BLUE_ROW = 96, RED_ROW = 107;

// The three boxes of the fields.
bool SameFields(const Snap& a, const Snap& b) { return SameArea(a, b, 170, 92, 213, 124); }

}  // namespace

TEST(ModifyDialog, TypedValuesAreCorrectedAtOnceAndApplied) {
    struct Case {
        const char* typed;
        int red;  // what the entry gets
        const char* shown;
    } cases[] = {
        {"40", 40, "40"}, {"63", 63, "63"}, {"70", 63, "63"}, {"-5", 63, "63"},
        {"7x", 7, "7x"},  {".5", 0, ".5"},  {"0", 0, "0"},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        // The same field typed with what it should show, for the pixels.
        const std::string typed = OPEN_ON_50 + EditRow(RED_ROW) + "type " + c.typed + "\nkey ENTER\nsnap typed.png\n";
        const std::string shown = OPEN_ON_50 + EditRow(RED_ROW) + "type " + c.shown + "\nkey ENTER\nsnap typed.png\n";
        ASSERT_EQ(RunScript(folder, typed + CLICK_ACCEPT + "wait 2\nsnap accepted.png\nstate s.json\nkey ESC\n").status,
                  0);
        const nlohmann::json state = LoadState(folder / "s.json");
        EXPECT_EQ(Rgb(state, 50), Rgb(c.red, 0, 59)) << c.typed;
        EXPECT_EQ(state["palette"][49], LoadState(folder / "before.json")["palette"][49]) << c.typed;
        // Accepted by a click: the palette editor stays open.
        const Snap accepted = LoadSnap(folder / "accepted.png");
        EXPECT_TRUE(PanelShown(accepted)) << c.typed;
        EXPECT_FALSE(DialogShown(accepted)) << c.typed;
        EXPECT_TRUE(SameArea(accepted, LoadSnap(folder / "before.png"), 0, 101, 319, 199)) << c.typed;

        WorkFolder reference;
        ASSERT_EQ(RunScript(reference, shown + "key ESC\n").status, 0);
        EXPECT_TRUE(SameFields(LoadSnap(folder / "typed.png"), LoadSnap(reference / "typed.png"))) << c.typed;
    }
}

TEST(ModifyDialog, SeventyInBlueShows63AndEnterAcceptsAndClosesTheEditorToo) {
    WorkFolder folder;
    ASSERT_EQ(RunScript(folder, OPEN_ON_50 + EditRow(BLUE_ROW) + "type 70\nkey ENTER\nsnap typed.png\n" +
                                    "key ENTER\nwait 2\nsnap after.png\nstate s.json\n")
                  .status,
              0);
    EXPECT_EQ(Rgb(LoadState(folder / "s.json"), 50), Rgb(4, 0, 63));
    const Snap after = LoadSnap(folder / "after.png");
    EXPECT_EQ(after.pixels, LoadSnap(folder / "before.png").pixels);

    WorkFolder reference;
    ASSERT_EQ(
        RunScript(reference, OPEN_ON_50 + EditRow(BLUE_ROW) + "type 63\nkey ENTER\nsnap typed.png\nkey ESC\n").status,
        0);
    EXPECT_TRUE(SameFields(LoadSnap(folder / "typed.png"), LoadSnap(reference / "typed.png")));
    EXPECT_FALSE(SameFields(LoadSnap(folder / "typed.png"), LoadSnap(folder / "dialog.png")));
}

TEST(ModifyDialog, CancelChangesNothingAndOnlyTheRightButtonKeepsTheEditorOpen) {
    struct Case {
        std::string cancel;
        bool editorStays;
    } cases[] = {
        {RightClick(180, 135), true},
        {RightClick(10, 10), true},  // the right button anywhere
        {"key ESC\n", false},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        const std::string script = OPEN_ON_50 + EditRow(RED_ROW) + "type 40\nkey ENTER\n" + c.cancel +
                                   "wait 2\nsnap after.png\nstate s.json\nkey ESC\nwait 2\nsnap closed.png\n";
        ASSERT_EQ(RunScript(folder, script).status, 0) << c.cancel;
        const nlohmann::json before = LoadState(folder / "before.json");
        EXPECT_EQ(LoadState(folder / "s.json")["palette"], before["palette"]) << c.cancel;
        const Snap after = LoadSnap(folder / "after.png");
        EXPECT_FALSE(DialogShown(after)) << c.cancel;
        EXPECT_EQ(PanelShown(after), c.editorStays) << c.cancel;
        // A second Esc closes the editor, or, once closed, opens the quit
        // dialog; either way the editing screen comes back as it was.
        if (c.editorStays)
            EXPECT_EQ(LoadSnap(folder / "closed.png").pixels, LoadSnap(folder / "before.png").pixels);
        else
            EXPECT_EQ(after.pixels, LoadSnap(folder / "before.png").pixels);
    }
}

TEST(ModifyDialog, F1DoesNothing) {
    WorkFolder folder;
    ASSERT_EQ(RunScript(folder, OPEN_ON_50 + "key F1\nwait 2\nsnap f1.png\nstate s.json\nkey ESC\n").status, 0);
    EXPECT_EQ(LoadSnap(folder / "f1.png").pixels, LoadSnap(folder / "dialog.png").pixels);
    EXPECT_EQ(LoadState(folder / "s.json")["palette"], LoadState(folder / "before.json")["palette"]);
}

// A cancelled edit keeps the field's old text and value, and shows it
// again over whatever was typed before the cancel.
TEST(ModifyDialog, ACancelledEditKeepsTheOldValue) {
    const std::string cancels[] = {"key ESC\n", RightClick(180, 107)};
    for (const std::string& cancel : cancels) {
        WorkFolder folder;
        const std::string script = OPEN_ON_50 + EditRow(RED_ROW) + "type 9\n" + cancel +
                                   "wait 2\nsnap cancelled.png\nstate c.json\n" + CLICK_ACCEPT +
                                   "wait 2\nstate s.json\nsnap accepted.png\nkey ESC\n";
        ASSERT_EQ(RunScript(folder, script).status, 0) << cancel;
        const Snap cancelled = LoadSnap(folder / "cancelled.png");
        EXPECT_TRUE(DialogShown(cancelled)) << cancel;
        EXPECT_TRUE(SameFields(cancelled, LoadSnap(folder / "dialog.png"))) << cancel;
        EXPECT_EQ(LoadState(folder / "c.json")["mouse"]["visibility"], 0) << cancel;
        EXPECT_EQ(Rgb(LoadState(folder / "s.json"), 50), Rgb(4, 0, 59)) << cancel;
        EXPECT_TRUE(PanelShown(LoadSnap(folder / "accepted.png"))) << cancel;
    }
}
