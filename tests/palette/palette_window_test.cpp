// palette_window_test.cpp -- the palette editor's panel: opening, closing,
// selection by keys and clicks, and the "from" and "to" rules.
#include <gtest/gtest.h>

#include "tests/palette/palette_script.h"

using namespace palette_test;

namespace {

// Whether only the box of entry carries the white frame: every other box of
// the strip shows its own entry at its top-left pixel.
void ExpectFrameOn(const Snap& snap, int entry, const std::string& context) {
    // The boxes stand side by side, 8 columns each: the box of 46 starts at column 56 and the box
    // of 71 at 256. White is colour 15, which is no entry of the strip, so a frame left behind on
    // an unselected box cannot pass for that box's own colour.
    for (int e = 46; e <= 71; ++e) {
        const int left = 8 * e - 312;
        if (e == entry) {
            EXPECT_EQ(snap.at(left, 65), 15) << context;
            EXPECT_EQ(snap.at(left + 7, 71), 15) << context;
            EXPECT_EQ(snap.at(left + 3, 68), e) << context;
        } else {
            EXPECT_EQ(snap.at(left, 65), e) << context << " box " << e;
        }
    }
}

}  // namespace

// Each way of closing gets its own folder and program run, so one closer cannot hide what another
// leaves on the screen. The third is the right button pressed and let go at column 200, row 90,
// written in the driver's doubled x.
TEST(PaletteWindow, DrawsThePanelAndEveryWayOfClosingLeavesTheScreenAsItWas) {
    const char* closers[] = {"key ESC\n", "key ENTER\n", "mouse 400 90 2\nmouse 400 90 0\n"};
    for (const char* closer : closers) {
        WorkFolder folder;
        const ScriptResult run = RunScript(
            folder, MAKE_OBJECT + "key F5\nsnap panel.png\n" + closer + "wait 1\nsnap after.png\nstate after.json\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        const Snap before = LoadSnap(folder / "before.png");
        const Snap panel = LoadSnap(folder / "panel.png");
        EXPECT_TRUE(PanelShown(panel)) << closer;
        EXPECT_EQ(panel.at(150, 95), 255 - before.at(150, 95)) << closer;  // the dimmed background
        ExpectFrameOn(panel, 46, closer);
        EXPECT_EQ(LargeSwatch(panel), 46) << closer;
        EXPECT_EQ(panel.at(104, 78), 7) << closer;  // the empty "from" and "to" swatches
        EXPECT_EQ(panel.at(136, 85), 7) << closer;
        // The swatch is a border in colour 7 around an inside of another colour. This inside pixel
        // is the one that takes the entry's number once "from" is set.
        EXPECT_NE(panel.at(108, 82), 7) << closer;

        const Snap after = LoadSnap(folder / "after.png");
        // Pixels are colour numbers, so equal pixels alone would miss a changed colour table; the
        // snap's palette and the table in the state report are compared as well.
        EXPECT_EQ(after.pixels, before.pixels) << closer;
        EXPECT_EQ(after.palette, before.palette) << closer;
        const nlohmann::json state = LoadState(folder / "after.json");
        EXPECT_EQ(state["palette"], LoadState(folder / "before.json")["palette"]) << closer;
        EXPECT_EQ(state["mouse"]["visibility"], 0) << closer;
    }
}

// The steps run in one script, and each starts from the entry the step before it left: 46, 47,
// then 49 and back to 48, then 48 + 23 = 71. The last LEFT must give 70 at once, which shows that
// the three presses past the end were dropped and not counted.
TEST(PaletteWindow, LeftAndRightMoveTheSelectionWithinTheStrip) {
    struct Step {
        std::string keys;
        int selected;
    } steps[] = {
        {Keys("LEFT", 1), 46},  // nothing below 46
        {Keys("RIGHT", 1), 47},  {Keys("RIGHT", 2) + Keys("LEFT", 1), 48},
        {Keys("RIGHT", 23), 71}, {Keys("RIGHT", 3), 71},  // nothing above 71
        {Keys("LEFT", 1), 70},
    };
    std::string script = MAKE_OBJECT + "key F5\n";
    for (size_t i = 0; i < std::size(steps); ++i) script += steps[i].keys + "snap step" + std::to_string(i) + ".png\n";
    WorkFolder folder;
    ASSERT_EQ(RunScript(folder, script + "key ESC\n").status, 0);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Snap snap = LoadSnap(folder / ("step" + std::to_string(i) + ".png"));
        EXPECT_EQ(LargeSwatch(snap), steps[i].selected) << "step " << i;
        ExpectFrameOn(snap, steps[i].selected, "step " + std::to_string(i));
    }
}

// The entry is 46 + (mx - 60) / 8, rounded with ties to the even number: column 80 gives 48.5 and
// so 48, column 72 gives 47.5 and also 48. The cases share one run, so a missed click must leave
// the selection of the case before: at column 100, row 65 keeps 71, while row 66 gives 46 + 5 =
// 51.
TEST(PaletteWindow, AStripClickSelectsTheBoxWithBordersGoingToTheEvenEntry) {
    struct Case {
        double mx;
        int y;
        int selected;  // after the click; the one before stays when it is missed
    } cases[] = {
        {60.5, 68, 46},                 // 46 + 0.0625
        {80, 68, 48},    {64, 68, 46},  // 46.5: the tie goes to 46
        {72, 68, 48},                   // 47.5: to 48
        {259.5, 68, 71}, {56, 68, 71},  // the strict left end
        {260, 68, 71},                  // and right end
        {100, 65, 71},                  // row 65 is the box's frame row, outside the area
        {100, 71, 71},   {100, 66, 51}, {100, 70, 51}, {216, 68, 66},  // 46 + 19.5: the tie goes to the even 20
    };
    // Three steps to 49 first, so that the opening click on 46 has a selection to move.
    std::string script = MAKE_OBJECT + "key F5\n" + Keys("RIGHT", 3);
    for (size_t i = 0; i < std::size(cases); ++i)
        script += Click(cases[i].mx, cases[i].y) + "snap click" + std::to_string(i) + ".png\n";
    WorkFolder folder;
    ASSERT_EQ(RunScript(folder, script + "key ESC\n").status, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Snap snap = LoadSnap(folder / ("click" + std::to_string(i) + ".png"));
        EXPECT_EQ(LargeSwatch(snap), cases[i].selected) << "mx " << cases[i].mx << " y " << cases[i].y;
        ExpectFrameOn(snap, cases[i].selected, "click " + std::to_string(i));
    }
}

// The dialog needs a "from" that is set and a selection strictly above it: with "from" at 50, a
// selection of 50 or 48 opens nothing and 55 does. A fresh run per case keeps a "from" set by one
// case out of the next.
TEST(PaletteWindow, ToOpensTheSoftenDialogOnlyAboveFrom) {
    struct Case {
        const char* name;
        std::string input;
        bool opens;
    } cases[] = {
        {"to without from", SelectByClick(55) + CLICK_TO, false},
        {"to on from", SelectByClick(50) + CLICK_FROM + CLICK_TO, false},
        {"to below from", SelectByClick(50) + CLICK_FROM + SelectByClick(48) + CLICK_TO, false},
        {"to above from", SelectByClick(50) + CLICK_FROM + SelectByClick(55) + CLICK_TO, true},
        // Where the two areas overlap, a click sets "from" to the selection,
        // so the same click cannot be a "to".
        {"overlap", SelectByClick(50) + CLICK_FROM + SelectByClick(55) + Click(105, 82), false},
        {"from by its swatch", SelectByClick(50) + Click(111.5, 85) + SelectByClick(51) + Click(136.5, 79), true},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        ASSERT_EQ(RunScript(folder, MAKE_OBJECT + "key F5\n" + c.input + "snap s.png\nkey ESC\n").status, 0) << c.name;
        const Snap snap = LoadSnap(folder / "s.png");
        EXPECT_TRUE(PanelShown(snap)) << c.name;
        EXPECT_EQ(DialogShown(snap), c.opens) << c.name;
    }
}

TEST(PaletteWindow, FromAndToFillTheirSwatchesAndTheSoftenClearsThemButKeepsFrom) {
    WorkFolder folder;
    const std::string script = MAKE_OBJECT + "key F5\nsnap panel.png\n" + SelectByClick(50) + CLICK_FROM +
                               "snap from.png\n" + SelectByClick(55) + CLICK_TO + "snap soften.png\n" + CLICK_ACCEPT +
                               "wait 2\nsnap accepted.png\nstate first.json\n" +
                               // A later "to" reuses the old "from" without showing it.
                               SelectByClick(58) + CLICK_TO + "snap again.png\n" + CLICK_ACCEPT +
                               "wait 2\nstate second.json\nkey ESC\n";
    ASSERT_EQ(RunScript(folder, script).status, 0);
    const Snap panel = LoadSnap(folder / "panel.png");
    const Snap from = LoadSnap(folder / "from.png");
    EXPECT_EQ(from.at(108, 82), 50);
    EXPECT_EQ(from.at(104, 78), 7);
    EXPECT_TRUE(SameArea(from, panel, 128, 78, 136, 85));
    const Snap soften = LoadSnap(folder / "soften.png");
    EXPECT_TRUE(DialogShown(soften));
    EXPECT_EQ(soften.at(132, 80), 55);
    EXPECT_EQ(soften.at(108, 80), 50);

    // Accepted by a click: the window stays, with both swatches empty again.
    const Snap accepted = LoadSnap(folder / "accepted.png");
    EXPECT_FALSE(DialogShown(accepted));
    EXPECT_TRUE(PanelShown(accepted));
    EXPECT_TRUE(SameArea(accepted, panel, 100, 78, 140, 85));
    const nlohmann::json first = LoadState(folder / "first.json");
    const nlohmann::json before = LoadState(folder / "before.json");
    EXPECT_EQ(Rgb(first, 49), Rgb(before, 49));
    // With its fields untouched the ramp starts at 0 and adds 1 before each entry, so 50 gets 1
    // and 55 gets 6 in all three channels. Entries 49 and 56 are compared to catch a ramp that
    // runs one too far.
    for (int e = 50; e <= 55; ++e) EXPECT_EQ(Rgb(first, e), Rgb(e - 49, e - 49, e - 49)) << e;
    EXPECT_EQ(Rgb(first, 56), Rgb(before, 56));

    const Snap again = LoadSnap(folder / "again.png");
    EXPECT_TRUE(DialogShown(again));
    EXPECT_EQ(again.at(132, 80), 58);
    // The rectangle ends at row 84 because the open dialog draws its frame on row 85.
    EXPECT_TRUE(SameArea(again, panel, 100, 78, 115, 84));  // "from" is not shown
    const nlohmann::json second = LoadState(folder / "second.json");
    // The second ramp starts again at 50, not at 55: 50 gets 1 and 58 gets 9, so entries 50 to 55
    // keep the values of the first ramp.
    for (int e = 50; e <= 58; ++e) EXPECT_EQ(Rgb(second, e), Rgb(e - 49, e - 49, e - 49)) << e;
    EXPECT_EQ(Rgb(second, 59), Rgb(before, 59));
}
