// startup_test.cpp -- the start-up screen, the missing font and the drive warning.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/script_run.h"

namespace {

// A snap of the started screen: "wait 1" lets the start-up finish first.
Snap StartedScreen(WorkFolder& folder, nlohmann::json* state = nullptr) {
    const ScriptResult run = RunScript(folder, "wait 1\nsnap start.png\nsnap pointer.png pointer\nstate start.json\n");
    // EXPECT and not ASSERT, because googletest's fatal assertions can only be used in functions
    // returning void. After a failed run the loads below are therefore still tried.
    EXPECT_EQ(run.status, 0) << run.errors;
    if (state != nullptr) *state = LoadState(folder / "start.json");
    return LoadSnap(folder / "start.png");
}

}  // namespace

TEST(StartupScreen, StripesAndMenuBar) {
    WorkFolder folder;
    const Snap snap = StartedScreen(folder);
    EXPECT_EQ(snap.at(0, 0), 86);
    EXPECT_EQ(snap.at(319, 9), 95);
    EXPECT_EQ(snap.at(100, 10), 96);
    EXPECT_EQ(snap.at(100, 24), 110);
    EXPECT_EQ(snap.at(100, 25), 81);
    // The stripes repeat every 30 rows through entries 81 to 110, starting five steps in: row 0
    // gives 81 + 5 = 86, row 24 gives 81 + 29 = 110, and row 25 wraps to 81. The loop stops above
    // the menu bar at row 190, and ASSERT ends it at the first wrong pixel instead of reporting up
    // to 61120 of them.
    for (int y = 0; y <= 190; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(snap.at(x, y), 81 + (y + 5) % 30) << x << "," << y;
    // The menu bar: grey labels, white key names, stripes between.
    int grey = 0, white = 0;
    // Each comparison adds 0 or 1. The bounds below are loose on purpose of counting: they ask for
    // enough grey and white pixels, not for exact letter shapes.
    for (int y = 191; y < 198; ++y)
        for (int x = 0; x < 320; ++x) {
            grey += snap.at(x, y) == 7;
            white += snap.at(x, y) == 15;
        }
    EXPECT_GT(grey, 100);
    EXPECT_GT(white, 50);
    EXPECT_EQ(snap.at(0, 199), 81 + (199 + 5) % 30);  // stripes under the menu line too
}

TEST(StartupScreen, ColourRampsAfterTheFade) {
    WorkFolder folder;
    nlohmann::json state;
    StartedScreen(folder, &state);
    // A reference into the caller's state, which must outlive it and the lambda using it.
    const auto& p = state["palette"];
    auto rgb = [&](int e) { return std::array<int, 3>{p[e][0], p[e][1], p[e][2]}; };
    EXPECT_EQ(rgb(9), (std::array<int, 3>{21, 21, 63}));
    EXPECT_EQ(rgb(15), (std::array<int, 3>{63, 63, 63}));
    // Blue alone rises from 20 at entry 16 to 47 at entry 43.
    for (int e = 16; e <= 43; ++e) EXPECT_EQ(rgb(e), (std::array<int, 3>{0, 0, e + 4})) << e;
    // Red rises as blue falls, their sum staying 63: entry 46 is (0, 0, 63) and entry 73 is (27,
    // 0, 36).
    for (int e = 46; e <= 73; ++e) EXPECT_EQ(rgb(e), (std::array<int, 3>{e - 46, 0, 109 - e})) << e;
    // This ramp and the next hold the background stripes, entries 81 to 110: blue climbs to 35 at
    // entry 95, then runs down from 47 at entry 96 to 33 at entry 110.
    for (int e = 80; e <= 95; ++e) EXPECT_EQ(rgb(e), (std::array<int, 3>{0, 0, e - 60})) << e;
    for (int e = 96; e <= 110; ++e) EXPECT_EQ(rgb(e), (std::array<int, 3>{0, 0, 143 - e})) << e;
    // Blue climbs from 24 to 38 here, and falls from 20 to 5 in the ramp after it.
    for (int e = 145; e <= 159; ++e) EXPECT_EQ(rgb(e), (std::array<int, 3>{0, 0, e - 121})) << e;
    for (int e = 160; e <= 175; ++e) EXPECT_EQ(rgb(e), (std::array<int, 3>{0, 0, 180 - e})) << e;
}

TEST(StartupScreen, PointerShownAtTheCentreAndNeverInTheFramebuffer) {
    WorkFolder folder;
    nlohmann::json state;
    const Snap plain = StartedScreen(folder, &state);
    EXPECT_EQ(state["objectPresent"], 0);
    EXPECT_EQ(state["screenMode"], "graphics320");
    // Mouse x counts two steps for each screen column, so 320 is column 160, where the pixels are
    // checked below; y is the row itself.
    EXPECT_EQ(state["mouse"]["x"], 320);
    EXPECT_EQ(state["mouse"]["y"], 100);
    EXPECT_EQ(state["mouse"]["visibility"], 0);
    EXPECT_EQ(state["mouse"]["shape"], "arrow");
    EXPECT_EQ(state["previewAngle"], 45);
    const Snap withPointer = LoadSnap(folder / "pointer.png");
    // The arrow's tip is the hot spot: black outline at (160, 100), white inside.
    EXPECT_EQ(plain.at(160, 100), 81 + 105 % 30);
    // The same pixel is entry 96 in the plain snap, so the outline is drawn only into the picture
    // with the pointer. Column 170 lies outside the arrow and must agree in both.
    EXPECT_EQ(withPointer.at(160, 100), 0);
    EXPECT_EQ(withPointer.at(161, 102), 15);
    EXPECT_EQ(withPointer.at(170, 100), plain.at(170, 100));
}

TEST(StartupScreen, MissingFontEndsWithTheMessage) {
    WorkFolder folder;
    std::filesystem::remove(folder / "QUADERNA.BFT");
    // The at-exit state is still written when the start-up fails, which lets the test see that the
    // program ended in text mode.
    const ScriptResult run = RunScript(folder, "wait 1\nstate end.json at-exit\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, " malfunction: programm is not complete !\n");
    EXPECT_EQ(LoadState(folder / "end.json")["screenMode"], "text");
}

TEST(StartupScreen, ShortFontFileEndsWithFileNotComplete) {
    WorkFolder folder;
    std::string font = ReadWholeFile(folder / "QUADERNA.BFT");
    // The file exists but holds only its first 100 bytes, which must give another message than a
    // missing font.
    WriteWholeFile(folder / "QUADERNA.BFT", font.substr(0, 100));
    const ScriptResult run = RunScript(folder, "wait 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, " malfunction: file not complete !\n");
}

TEST(CheckDrive, RemovableDriveWarnsAndNEndsBeforeAnyGraphics) {
    WorkFolder folder;
    // The x answers nothing: the question stays open until the n, and the exact output below shows
    // that it was not printed again.
    const ScriptResult run = RunScript(folder, "drive removable\nkey x\nkey n\nstate end.json at-exit\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, " Programm runs only correctly on a Harddrive or a RAM-Drive \n Continue (Y/N) ?\n");
    EXPECT_EQ(LoadState(folder / "end.json")["screenMode"], "text");
}

TEST(CheckDrive, YGoesOnToTheEditor) {
    WorkFolder folder;
    const ScriptResult run = RunScript(folder, "drive removable\nkey Y\nwait 1\nstate s.json\n");
    EXPECT_EQ(run.status, 0);
    // Only part of the output is looked for, enough to show that the question was asked before the
    // Y let the start-up go on.
    EXPECT_NE(run.output.find("Continue (Y/N) ?"), std::string::npos);
    EXPECT_EQ(LoadState(folder / "s.json")["screenMode"], "graphics320");
}

TEST(CheckDrive, FixedDiskAsksNothing) {
    WorkFolder folder;
    // Without a drive line the script runs as on a fixed disk, and no key is needed to get past
    // the check.
    const ScriptResult run = RunScript(folder, "wait 1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}
