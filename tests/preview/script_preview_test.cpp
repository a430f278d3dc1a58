// script_preview_test.cpp -- the F3 preview run through the whole editor on the
// scripted display: the frames it shows, where it starts and stops, what ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/preview/render_scene.h"
#include "tests/support/script_run.h"

namespace {

constexpr int BOX_LEFT = 125;
constexpr int BOX_TOP = 97;
constexpr int BOX_WIDTH = 71;
constexpr int BOX_HEIGHT = 81;
constexpr int FRAME_COLOUR = 9;
constexpr int DRAWN_COLOUR = 25;  // the current colour right after F4

// The script polls meet the preview like this: the key F3 is read by the main
// loop and the first frame is drawn; a snap written next runs at the preview's
// first key read, so it shows that frame. Each "wait 1" is one key read that
// finds no key, so one more frame; a snap after it shows that frame. The next
// key or button ends the preview.

// Start-up (with a snap of the plain background), then an X x Y object.
std::string MakeObject(int baseX, int baseY) {
    return "wait 1\nsnap start.png\nkey F4\ntype " + std::to_string(baseX) + "\nkey ENTER\ntype " +
           std::to_string(baseY) + "\nkey ENTER\nwait 1\n";
}

// Floor-view cell (x, y) is the 2 x 2 box at pixel (2x + 189, 2y + 16); the
// driver's x is twice the pixel column.
std::string ClickCell(int x, int y, int buttons = 1) {
    return "click " + std::to_string(2 * (2 * x + 189)) + " " + std::to_string(2 * y + 16) + " " +
           std::to_string(buttons) + "\n";
}

// "wait 1" and a snap named frameK.png, for K = first .. last.
std::string FrameSnaps(int first, int last) {
    std::string s;
    for (int k = first; k <= last; ++k) s += "wait 1\nsnap frame" + std::to_string(k) + ".png\n";
    return s;
}

struct Voxel {
    int x, y, floor;
};

using BoxPixels = std::vector<uint8_t>;  // BOX_WIDTH x BOX_HEIGHT, row by row

BoxPixels BoxOf(const Snap& snap) {
    BoxPixels box;
    for (int r = 0; r < BOX_HEIGHT; ++r)
        for (int c = 0; c < BOX_WIDTH; ++c) box.push_back(static_cast<uint8_t>(snap.at(BOX_LEFT + c, BOX_TOP + r)));
    return box;
}

// The box as the preview clears it: the frame, and inside it the dark panel,
// the complement of the start-up background there.
BoxPixels ClearedBox(const Snap& start) {
    BoxPixels box;
    for (int r = 0; r < BOX_HEIGHT; ++r)
        for (int c = 0; c < BOX_WIDTH; ++c) {
            const bool edge = r == 0 || c == 0 || r == BOX_HEIGHT - 1 || c == BOX_WIDTH - 1;
            box.push_back(static_cast<uint8_t>(edge ? FRAME_COLOUR : 255 - start.at(BOX_LEFT + c, BOX_TOP + r)));
        }
    return box;
}

// The frame the renderer draws for these voxels at this angle over the cleared box.
BoxPixels ExpectedFrame(const Snap& start, int baseX, int baseY, const std::vector<Voxel>& voxels, int angle) {
    RenderScene scene(baseX, baseY);
    const BoxPixels cleared = ClearedBox(start);
    std::copy(cleared.begin(), cleared.end(), scene.background.begin() + 4);
    for (const Voxel& v : voxels) scene.Set(v.x, v.y, 27 - v.floor, DRAWN_COLOUR);
    scene.Render(angle);
    return BoxPixels(scene.target.begin() + 4, scene.target.begin() + 4 + BOX_WIDTH * BOX_HEIGHT);
}

::testing::AssertionResult SameBox(const BoxPixels& actual, const BoxPixels& expected) {
    int differing = 0;
    std::string first;
    for (size_t i = 0; i < expected.size(); ++i)
        if (actual.at(i) != expected[i] && differing++ == 0)
            first = "first at box row " + std::to_string(i / BOX_WIDTH) + " column " + std::to_string(i % BOX_WIDTH) +
                    ": " + std::to_string(actual[i]) + " instead of " + std::to_string(expected[i]);
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, " << first;
}

// Every pixel outside the preview box is the same in both snaps.
::testing::AssertionResult SameOutsideTheBox(const Snap& a, const Snap& b) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inBox = x >= BOX_LEFT && x < BOX_LEFT + BOX_WIDTH && y >= BOX_TOP && y < BOX_TOP + BOX_HEIGHT;
            if (!inBox && a.at(x, y) != b.at(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") changed";
        }
    return ::testing::AssertionSuccess();
}

struct PreviewRun {
    WorkFolder folder;
    ScriptResult result;
    Snap start;
    nlohmann::json state;  // state.json, which every script below writes
    void Run(const std::string& script) {
        result = RunScript(folder, script);
        ASSERT_EQ(result.status, 0) << result.errors;
        start = LoadSnap(folder / "start.png");
        state = LoadState(folder / "state.json");
    }
    Snap SnapOf(const std::string& name) const { return LoadSnap(folder / name); }
};

}  // namespace

// The first preview after start-up shows 45, then 50; the key that ends it is
// used up (PgUp does not change the floor), and nothing outside the box changes.
TEST(PreviewScript, FirstPreviewShows45Then50AndUsesUpTheKey) {
    const std::vector<Voxel> voxels = {{0, 1, 27}, {3, 5, 27}, {6, 2, 25}, {6, 3, 25}};
    PreviewRun run;
    run.Run(MakeObject(8, 8) + ClickCell(0, 1) + ClickCell(3, 5) + "key PGUP\nkey PGUP\n" + ClickCell(6, 2) +
            ClickCell(6, 3) + "snap before.png\nkey F3\nsnap frame0.png\n" + FrameSnaps(1, 1) +
            "key PGUP\nstate state.json\nsnap after.png\n");
    EXPECT_EQ(run.state["previewAngle"], 50);
    EXPECT_EQ(run.state["currentFloor"], 25);
    const Snap frame0 = run.SnapOf("frame0.png");
    const Snap frame1 = run.SnapOf("frame1.png");
    EXPECT_TRUE(SameBox(BoxOf(frame0), ExpectedFrame(run.start, 8, 8, voxels, 45)));
    EXPECT_TRUE(SameBox(BoxOf(frame1), ExpectedFrame(run.start, 8, 8, voxels, 50)));
    EXPECT_NE(BoxOf(frame0), BoxOf(frame1));
    // The last frame stays after the preview; nothing else was drawn.
    const Snap before = run.SnapOf("before.png");
    const Snap after = run.SnapOf("after.png");
    EXPECT_EQ(BoxOf(after), BoxOf(frame1));
    EXPECT_TRUE(SameOutsideTheBox(before, frame0));
    EXPECT_TRUE(SameOutsideTheBox(before, after));
}

// Left at 120, the next preview shows 120 first, then 125.
TEST(PreviewScript, SecondPreviewStartsWhereTheFirstStopped) {
    const std::vector<Voxel> voxels = {{1, 0, 27}, {5, 6, 27}};
    PreviewRun run;
    std::string script = MakeObject(8, 8) + ClickCell(1, 0) + ClickCell(5, 6) + "key F3\n";
    for (int k = 0; k < 15; ++k) script += "wait 1\n";
    script += "key x\nstate first.json\nkey F3\nsnap frame0.png\n" + FrameSnaps(1, 1) + "key x\nstate state.json\n";
    run.Run(script);
    EXPECT_EQ(LoadState(run.folder / "first.json")["previewAngle"], 120);
    EXPECT_TRUE(SameBox(BoxOf(run.SnapOf("frame0.png")), ExpectedFrame(run.start, 8, 8, voxels, 120)));
    EXPECT_TRUE(SameBox(BoxOf(run.SnapOf("frame1.png")), ExpectedFrame(run.start, 8, 8, voxels, 125)));
    EXPECT_EQ(run.state["previewAngle"], 125);
}

// A click ends the preview after its first frame, and the click does not go on
// to set the cell under the pointer; the editor has control again (PgUp works).
TEST(PreviewScript, ClickEndsItWithoutSettingTheCell) {
    const std::vector<Voxel> voxels = {{1, 2, 27}};
    PreviewRun run;
    run.Run(MakeObject(8, 8) + ClickCell(1, 2) + "snap before.png\nkey F3\n" + ClickCell(0, 1) +
            "wait 1\nsnap after.png\nkey PGUP\nstate state.json\n");
    EXPECT_EQ(run.state["previewAngle"], 45);
    EXPECT_EQ(run.state["currentFloor"], 26);
    const Snap before = run.SnapOf("before.png");
    const Snap after = run.SnapOf("after.png");
    EXPECT_EQ(after.at(189, 18), 0);  // floor-view cell (0, 1) still empty
    EXPECT_TRUE(SameOutsideTheBox(before, after));
    EXPECT_TRUE(SameBox(BoxOf(after), ExpectedFrame(run.start, 8, 8, voxels, 45)));
}

// F3 and a click on its menu label start the preview only when there is an
// object; without one the screen and the angle stay as they were.
TEST(PreviewScript, StartsByKeyOrLabelOnlyWithAnObject) {
    struct Case {
        const char* start;
        bool object;
    } cases[] = {{"key F3\n", true}, {"click 192 195\n", true}, {"key F3\n", false}, {"click 192 195\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.object ? "with an object" : "without an object"));
        PreviewRun run;
        const std::string setup = c.object ? MakeObject(8, 8) + ClickCell(2, 2) : "wait 1\nsnap start.png\n";
        run.Run(setup + "wait 1\nsnap before.png\n" + c.start + "wait 1\nwait 1\nkey x\nwait 1\nsnap after.png\n" +
                "state state.json\n");
        const Snap before = run.SnapOf("before.png");
        const Snap after = run.SnapOf("after.png");
        EXPECT_EQ(run.state["previewAngle"], c.object ? 55 : 45);
        EXPECT_EQ(BoxOf(before) != BoxOf(after), c.object);
        EXPECT_TRUE(SameOutsideTheBox(before, after));
    }
}

// An empty object shows only the cleared box and still turns until a key: the
// voxel an earlier preview left in the box is cleared away.
TEST(PreviewScript, EmptyObjectShowsTheClearedBoxAndTurns) {
    PreviewRun run;
    run.Run(MakeObject(8, 8) + ClickCell(1, 2) + "key F3\nkey x\n" + ClickCell(1, 2, 2) + "snap shown.png\n" +
            "key F3\nsnap frame0.png\n" + FrameSnaps(1, 5) + "key PGUP\nstate state.json\n");
    EXPECT_EQ(run.state["previewAngle"], 70);
    EXPECT_EQ(run.state["currentFloor"], 27);
    EXPECT_NE(BoxOf(run.SnapOf("shown.png")), ClearedBox(run.start));  // the earlier frame still stands
    for (int k = 0; k <= 5; ++k)
        EXPECT_TRUE(SameBox(BoxOf(run.SnapOf("frame" + std::to_string(k) + ".png")), ClearedBox(run.start)))
            << "frame " << k;
}

// A whole turn of a 32 x 32 object, its corner columns full height: every frame
// is the renderer's for its angle, 355 is followed by 0, and the box's frame
// keeps its colour all the way round.
TEST(PreviewScript, FullTurnOfTheLargestBaseMatchesTheRendererAndKeepsTheFrame) {
    const int corners[4][2] = {{0, 0}, {31, 0}, {0, 31}, {31, 31}};
    std::vector<Voxel> voxels;
    std::string cells = "click 560 16 2\n";  // the range reaches floor 0: a click fills the column
    for (const auto& corner : corners) {
        cells += ClickCell(corner[0], corner[1]);
        for (int floor = 0; floor <= 27; ++floor) voxels.push_back({corner[0], corner[1], floor});
    }
    PreviewRun run;
    run.Run(MakeObject(32, 32) + cells + "key F3\nsnap frame0.png\n" + FrameSnaps(1, 72) + "key x\nstate state.json\n");
    EXPECT_EQ(run.state["previewAngle"], 45);
    for (int k = 0; k <= 72; ++k) {
        const int angle = (45 + 5 * k) % 360;
        SCOPED_TRACE("angle " + std::to_string(angle));
        const Snap frame = run.SnapOf("frame" + std::to_string(k) + ".png");
        int frameFaults = 0;
        for (int x = BOX_LEFT; x < BOX_LEFT + BOX_WIDTH; ++x)
            frameFaults +=
                (frame.at(x, BOX_TOP) != FRAME_COLOUR) + (frame.at(x, BOX_TOP + BOX_HEIGHT - 1) != FRAME_COLOUR);
        for (int y = BOX_TOP; y < BOX_TOP + BOX_HEIGHT; ++y)
            frameFaults +=
                (frame.at(BOX_LEFT, y) != FRAME_COLOUR) + (frame.at(BOX_LEFT + BOX_WIDTH - 1, y) != FRAME_COLOUR);
        EXPECT_EQ(frameFaults, 0);
        ASSERT_TRUE(SameBox(BoxOf(frame), ExpectedFrame(run.start, 32, 32, voxels, angle)));
    }
}

// Cells a loaded file puts in the extra column x = baseX and row y = baseY are
// part of the stored object but never of the preview.
TEST(ScriptPreview, TheExtraColumnAndRowNeverAppear) {
    PreviewRun run;
    std::string file(2 + 28 * 9 * 9 + 75, '\0');
    file[0] = 8;
    file[1] = 8;
    auto cell = [&](int x, int y, int z) -> char& { return file[2 + 28 * (x * 9 + y) + z]; };
    for (int k = 0; k <= 8; ++k)
        for (int z = 0; z < 28; ++z) cell(8, k, z) = cell(k, 8, z) = 5;
    cell(1, 1, 27) = DRAWN_COLOUR;
    WriteWholeFile(run.folder / "DATA" / "EDGE.3MP", file);
    run.Run("wait 1\nsnap start.png\nkey F1\nkey ENTER\nwait 1\nkey ENTER\nwait 1\nkey F3\nsnap frame0.png\n" +
            FrameSnaps(1, 18) + "key x\nwait 1\nstate state.json\n");
    EXPECT_EQ(run.state["baseX"], 8);
    for (int k = 0; k <= 18; ++k) {
        const int angle = (45 + 5 * k) % 360;
        EXPECT_TRUE(SameBox(BoxOf(run.SnapOf("frame" + std::to_string(k) + ".png")),
                            ExpectedFrame(run.start, 8, 8, {{1, 1, 27}}, angle)))
            << "angle " << angle;
    }
}
