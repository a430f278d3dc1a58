// editing_screen_test.cpp -- the editing screen Setup draws: frames, labels,
// bars, numbers and markers.
#include <gtest/gtest.h>

#include "tests/editor/editor_test_support.h"

TEST(EditingScreen, FramesFollowTheBaseSize) {
    const EditRun run = RunAndSnap(MakeObject(8, 32));
    const Snap& s = run.snap;
    // Floor view (187,14)-(206,81), filled black inside.
    EXPECT_EQ(s.at(187, 14), 9);
    EXPECT_EQ(s.at(206, 81), 9);
    EXPECT_EQ(s.at(206, 14), 9);
    EXPECT_NE(s.at(207, 14), 9);
    EXPECT_EQ(s.at(200, 50), 0);
    // Front view to x = 38, side view to x = 170, both 14..73.
    EXPECT_EQ(s.at(19, 14), 9);
    EXPECT_EQ(s.at(38, 73), 9);
    EXPECT_NE(s.at(39, 14), 9);
    EXPECT_EQ(s.at(103, 14), 9);
    EXPECT_EQ(s.at(170, 73), 9);
    EXPECT_NE(s.at(171, 30), 9);
    // Height bar, palette bar, preview box.
    EXPECT_EQ(s.at(271, 14), 9);
    EXPECT_EQ(s.at(293, 73), 9);
    EXPECT_EQ(s.at(271, 95), 9);
    EXPECT_EQ(s.at(293, 150), 9);
    EXPECT_EQ(s.at(125, 97), 9);
    EXPECT_EQ(s.at(195, 177), 9);
    EXPECT_EQ(run.state["baseX"], 8);
    EXPECT_EQ(run.state["baseY"], 32);
    EXPECT_EQ(run.state["objectPresent"], 1);
}

TEST(EditingScreen, BarsMarkersAndNumbersAfterSetup) {
    const EditRun run = RunAndSnap(MakeObject(10, 12));
    const Snap& s = run.snap;
    EXPECT_EQ(run.state["currentFloor"], 27);
    EXPECT_EQ(run.state["rangeFloor"], 27);
    EXPECT_EQ(run.state["currentColour"], 25);
    EXPECT_EQ(run.state["frontMarkerFloor"], 27);
    EXPECT_EQ(run.state["sideMarkerFloor"], 27);
    // Current-floor marker on the height bar (floor 27: rows 70, 71), the
    // view markers beside the front (x 18..20, 41..43) and side (102..104, 129..131) views.
    EXPECT_EQ(s.at(273, 70), 9);
    EXPECT_EQ(s.at(291, 71), 9);
    EXPECT_EQ(s.at(18, 70), 9);
    EXPECT_EQ(s.at(20, 71), 9);
    EXPECT_EQ(s.at(41, 70), 9);
    EXPECT_EQ(s.at(43, 71), 9);
    EXPECT_EQ(s.at(102, 70), 9);
    EXPECT_EQ(s.at(131, 71), 9);
    // The 25 colour bars; colour 25 framed; the numbers.
    for (int c = 1; c <= 25; ++c) EXPECT_EQ(s.at(280, 96 + 2 * c), 46 + c) << c;
    EXPECT_EQ(s.at(273, 145), 9);  // frame row above colour 25 (95 + 50)
    EXPECT_EQ(s.at(273, 148), 9);
    EXPECT_EQ(NumberAt(s, 278, 64), 0);
    EXPECT_EQ(NumberAt(s, 278, 139), 0);
    // The preview box's inside is the dark panel.
    EXPECT_GE(s.at(160, 130), 145);
}

// The front and side views draw the stored extent, one column and one row
// more than the base: cubes a file keeps there show in them, while the floor
// view shows the editable extent only.
TEST(EditingScreen, ViewsShowTheStoredOnlyColumnAndRow) {
    constexpr int BASE = 8;
    std::string file(28 * (BASE + 1) * (BASE + 1) + 77, '\0');
    file[0] = file[1] = static_cast<char>(BASE);
    auto cell = [&file](int x, int y, int floor) -> char& { return file[2 + 28 * (x * (BASE + 1) + y) + floor]; };
    // Above floor 27, where the markers stand beside the views.
    cell(BASE, 2, 21) = 3;  // the stored-only column
    cell(1, BASE, 20) = 4;  // the stored-only row
    WorkFolder folder;
    WriteWholeFile(folder / "DATA" / "EDGE.3MP", file);
    const ScriptResult result =
        RunScript(folder, "wait 1\nkey F1\nkey ENTER\nwait 2\nkey ENTER\nwait 3\nsnap end.png\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const Snap s = LoadSnap(folder / "end.png");
    EXPECT_EQ(FrontCell(s, BASE, 21), 46 + 3);
    EXPECT_EQ(SideCell(s, 2, 21), 46 + 3);
    EXPECT_EQ(FrontCell(s, 1, 20), 46 + 4);
    EXPECT_EQ(SideCell(s, BASE, 20), 46 + 4);
    EXPECT_EQ(s.at(2 * BASE + 189, 2 * 2 + 16), 0) << "the floor view showed the stored-only column";
}
