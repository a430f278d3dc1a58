// soften_dialog_test.cpp -- the soften dialog: the stepped ramp from its
// fields, AutoSoft, cancelling, and cancelled edits.
#include <gtest/gtest.h>

#include <vector>

#include "tests/palette/palette_script.h"
#include "ui/panels.h"

using namespace palette_test;

namespace {

// Opens the soften dialog for the entries from..to.
std::string OpenSoften(int from, int to) {
    // The pieces leave before.png, before.json and dialog.png for later comparison, and the dialog
    // open. The entry to must be greater than from, or no dialog opens and the keys and clicks
    // that follow land on the panel.
    return MAKE_OBJECT + "key F5\n" + SelectByClick(from) + CLICK_FROM + SelectByClick(to) + CLICK_TO +
           "snap dialog.png\n";
}

// Retypes a field: the blue step (column 180) or the blue start (column 205),
// emptying its cells first.
std::string Retype(double column, const std::string& text) {
    // The click must hit a field: ENTER then ends the edit and the dialog stays, whereas ENTER
    // with no field open accepts the dialog and closes the editor. Three BACKSPACEs are one more
    // than the first text "+1" needs.
    return Click(column, 96) + Keys("BACKSPACE", 3) + "type " + text + "\nkey ENTER\n";
}
const double STEP = 180, START = 205;

// The entries from..to of a state as (blue, green, red) lists per channel.
std::vector<int> Channel(const nlohmann::json& state, int from, int to, int channel) {
    std::vector<int> values;
    for (int e = from; e <= to; ++e) values.push_back(state["palette"][e][channel].get<int>());
    return values;
}
constexpr int RED = 0, GREEN = 1, BLUE = 2;

}  // namespace

TEST(SoftenDialog, TheFirstTextsGiveOneTwoThreeAndEnterClosesTheEditorToo) {
    WorkFolder folder;
    ASSERT_EQ(RunScript(folder, OpenSoften(50, 54) + "key ENTER\nwait 2\nsnap after.png\nstate s.json\n").status, 0);
    const nlohmann::json state = LoadState(folder / "s.json");
    const nlohmann::json before = LoadState(folder / "before.json");
    for (int e = 50; e <= 54; ++e) EXPECT_EQ(Rgb(state, e), Rgb(e - 49, e - 49, e - 49)) << e;
    EXPECT_EQ(Rgb(state, 49), Rgb(before, 49));
    EXPECT_EQ(Rgb(state, 55), Rgb(before, 55));
    // Pixels are colour numbers, so they match the first snap although the colours of 50 to 54
    // have changed.
    EXPECT_EQ(LoadSnap(folder / "after.png").pixels, LoadSnap(folder / "before.png").pixels);
}

// The n-th entry gets start + n * step, held to 0..63: 60 + 2 = 62, then 64 is cut to 63. The
// fields are corrected before that: a start of 70 becomes 63, a step of 11 becomes 0, and a
// fractional step goes to the nearest whole number with ties to the even one, so 1.5 and 2.5 both
// count as 2. A case that leaves the start alone begins from 0.
TEST(SoftenDialog, StartsAndStepsFromTheFields) {
    struct Case {
        const char* name;
        std::string edits;
        std::vector<int> blue;  // entries 50..53
    } cases[] = {
        {"start 60 step +2", Retype(START, "60") + Retype(STEP, "+2"), {62, 63, 63, 63}},
        {"start 5 step -10", Retype(START, "5") + Retype(STEP, "-10"), {0, 0, 0, 0}},
        {"step 11 becomes 0", Retype(START, "9") + Retype(STEP, "11"), {9, 9, 9, 9}},
        {"step 1.5 counts as 2", Retype(STEP, "1.5"), {2, 4, 6, 8}},
        {"step 2.5 counts as 2", Retype(STEP, "2.5"), {2, 4, 6, 8}},
        {"start 70 becomes 63", Retype(START, "70") + Retype(STEP, "-1"), {62, 61, 60, 59}},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        ASSERT_EQ(
            RunScript(folder, OpenSoften(50, 53) + c.edits + CLICK_ACCEPT + "wait 2\nstate s.json\nkey ESC\n").status,
            0)
            << c.name;
        const nlohmann::json state = LoadState(folder / "s.json");
        EXPECT_EQ(Channel(state, 50, 53, BLUE), c.blue) << c.name;
        // The edits touch the blue fields, so green and red keep their start of 0 and step of +1.
        EXPECT_EQ(Channel(state, 50, 53, GREEN), (std::vector<int>{1, 2, 3, 4})) << c.name;
        EXPECT_EQ(Channel(state, 50, 53, RED), (std::vector<int>{1, 2, 3, 4})) << c.name;
    }
}

TEST(SoftenDialog, AReplacedFieldShowsItsReplacementOnAFreshBox) {
    WorkFolder typed, reference;
    // Both runs end with step 0 and start 63, once as replacements and once as typed, so their
    // fields must look alike.
    ASSERT_EQ(RunScript(typed, OpenSoften(50, 53) + Retype(STEP, "11") + Retype(START, "99") + "snap s.png\nkey ESC\n")
                  .status,
              0);
    ASSERT_EQ(
        RunScript(reference, OpenSoften(50, 53) + Retype(STEP, "0") + Retype(START, "63") + "snap s.png\nkey ESC\n")
            .status,
        0);
    const Snap shown = LoadSnap(typed / "s.png");
    const Snap expected = LoadSnap(reference / "s.png");
    // The start field: "63" over its box.
    EXPECT_TRUE(SameArea(shown, expected, 196, 92, 216, 102));
    // The step field: "0" in the first cell, and the cells of "11" behind it
    // repainted as the light box, the shaded screen under the panel.
    EXPECT_TRUE(SameArea(shown, expected, 173, 93, 176, 99));
    // The expected pixels are computed from the screen before the editor, since comparing the two
    // runs would miss marks that both leave.
    const Snap before = LoadSnap(typed / "before.png");
    for (int y = 92; y <= 101; ++y)
        for (int x = 177; x <= 193; ++x)
            ASSERT_EQ(shown.at(x, y), ShadePixel(before.at(x, y), SHADE_LIGHT)) << x << "," << y;
}

// AutoSoft from black at 47 to white at 51, both set in the modify dialog.
TEST(SoftenDialog, AutoSoftBlendsFromTheFirstColourToTheLast) {
    // RIGHT goes from 46 to 47 for the first end, and four more reach 51. Rows 96, 107 and 118 of
    // the modify dialog hold one channel each. For 47 two are set to 0 and the third is left
    // alone, so the check of ends.json has to confirm that all three are 0 before the blend is
    // judged.
    const std::string setEnds = MAKE_OBJECT + "key F5\nkey RIGHT\nkey TAB\n" + Click(180, 96) +
                                "key BACKSPACE\nkey BACKSPACE\ntype 0\nkey ENTER\n" + Click(180, 107) +
                                "key BACKSPACE\nkey BACKSPACE\ntype 0\nkey ENTER\n" + CLICK_ACCEPT + Keys("RIGHT", 4) +
                                "key TAB\n" + Click(180, 107) + Keys("BACKSPACE", 2) + "type 63\nkey ENTER\n" +
                                Click(180, 118) + Keys("BACKSPACE", 2) + "type 63\nkey ENTER\n" + Click(180, 96) +
                                Keys("BACKSPACE", 2) + "type 63\nkey ENTER\n" + CLICK_ACCEPT + "state ends.json\n" +
                                SelectByClick(47) + CLICK_FROM + SelectByClick(51) + CLICK_TO;
    // This pointer stays valid because CLICK_AUTOSOFT lives until the program ends; c_str() of a
    // temporary string would dangle.
    const char* starts[] = {"key F1\n", CLICK_AUTOSOFT.c_str()};
    for (const char* start : starts) {
        WorkFolder folder;
        ASSERT_EQ(RunScript(folder, setEnds + start + "wait 2\nsnap after.png\nstate s.json\nkey ESC\n").status, 0);
        const nlohmann::json ends = LoadState(folder / "ends.json");
        ASSERT_EQ(Rgb(ends, 47), Rgb(0, 0, 0));
        ASSERT_EQ(Rgb(ends, 51), Rgb(63, 63, 63));
        const nlohmann::json state = LoadState(folder / "s.json");
        // Steps of 63 / 4 = 15.75 give 15.75, 31.5 and 47.25 between the ends, and the fractions
        // are dropped.
        for (int channel : {RED, GREEN, BLUE})
            EXPECT_EQ(Channel(state, 47, 51, channel), (std::vector<int>{0, 15, 31, 47, 63})) << start;
        EXPECT_EQ(Rgb(state, 52), Rgb(ends, 52));
        // Neither F1 nor the click closes the palette editor.
        EXPECT_TRUE(PanelShown(LoadSnap(folder / "after.png"))) << start;
        EXPECT_FALSE(DialogShown(LoadSnap(folder / "after.png"))) << start;
    }
}

// ENTER has finished the step's edit before the cancel comes, so even a completed 5 must not reach
// the colours. With no field open, the right button closes just the dialog, while ESC closes the
// editor with it.
TEST(SoftenDialog, CancelChangesNothingAndOnlyTheRightButtonKeepsTheEditorOpen) {
    struct Case {
        std::string cancel;
        bool editorStays;
    } cases[] = {
        {RightClick(150, 110), true},
        {"key ESC\n", false},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        ASSERT_EQ(RunScript(folder, OpenSoften(50, 54) + Retype(STEP, "5") + c.cancel +
                                        "wait 2\nsnap after.png\nstate s.json\nkey ESC\n")
                      .status,
                  0);
        EXPECT_EQ(LoadState(folder / "s.json")["palette"], LoadState(folder / "before.json")["palette"]);
        const Snap after = LoadSnap(folder / "after.png");
        EXPECT_FALSE(DialogShown(after));
        EXPECT_EQ(PanelShown(after), c.editorStays);
        if (!c.editorStays) {
            EXPECT_EQ(after.pixels, LoadSnap(folder / "before.png").pixels);
        }
    }
}

// A cancelled edit keeps "+1": the ramp still climbs by one.
TEST(SoftenDialog, ACancelledEditKeepsTheOldStep) {
    const std::string cancels[] = {"key ESC\n", RightClick(180, 96)};
    for (const std::string& cancel : cancels) {
        WorkFolder folder;
        // The 7 is typed without ENTER, so the edit is still open when ESC or the right button
        // comes. Both must end the edit and not the dialog, or the click on the accept area would
        // find no dialog.
        const std::string script = OpenSoften(50, 52) + Click(STEP, 96) + Keys("BACKSPACE", 2) + "type 7\n" + cancel +
                                   "wait 2\nsnap cancelled.png\n" + CLICK_ACCEPT + "wait 2\nstate s.json\nkey ESC\n";
        ASSERT_EQ(RunScript(folder, script).status, 0);
        EXPECT_TRUE(SameArea(LoadSnap(folder / "cancelled.png"), LoadSnap(folder / "dialog.png"), 170, 92, 216, 124));
        // A step of 7 would have given 7, 14, 21.
        EXPECT_EQ(Channel(LoadState(folder / "s.json"), 50, 52, BLUE), (std::vector<int>{1, 2, 3}));
    }
}
