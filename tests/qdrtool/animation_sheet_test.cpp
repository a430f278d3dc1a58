// animation_sheet_test.cpp -- qdrtool sheet with --animation and with any
// number of directions, as processes: each frame of the sheet against a
// render of its object at its angle, aligned on the pivot; the grid, the
// JSON's animation fields, tags and map; the frames' order and the
// refusals; decimal angles in both styles.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// A file that failed to open reads as empty input, on which the parser throws, so a JSON the tool
// never wrote ends the test with an exception instead of handing back an empty value.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// An angle as the JSON writes it: the shortest decimal that reads back as
// the same double.
std::string AngleText(double angle) { return nlohmann::json(angle).dump(); }

// The sheet's frame region at (left, top) against the render of the object
// file at the angle, both uncropped, their pivots on one pixel: the render's
// pixels where it reaches, transparent elsewhere.
void ExpectFrameIsTheRender(const fs::path& folder, const RgbaPicture& sheet, const nlohmann::json& frame,
                            const std::string& object, double angle, const std::vector<std::string>& style) {
    // AngleText keeps the whole double, so the render turns the object by the same angle as the
    // sheet did. A fixed six decimals would change an angle like 360 / 7. Each call writes the
    // same frame.png over the last one.
    std::vector<std::string> args = {"render", object, "-o", "frame.png", "--angle", AngleText(angle)};
    args.insert(args.end(), style.begin(), style.end());
    const ProcessResult run = RunQdrtool(folder, args);
    ASSERT_EQ(run.status, 0) << run.output;
    // "frame.png: 1 frame of W x H, pivot X, Y"
    const size_t at = run.output.find("pivot ");
    // Must stay fatal: the two numbers below are cut out at offsets from this position, which mean
    // nothing when the word was not found.
    ASSERT_NE(at, std::string::npos) << run.output;
    // "pivot " is six characters long, and stoi stops by itself at the comma after X.
    const int renderPivotX = std::stoi(run.output.substr(at + 6));
    // The search starts at the pivot, since the line has an earlier ", " just before that word.
    // The 2 steps over the comma and the space.
    const int renderPivotY = std::stoi(run.output.substr(run.output.find(", ", at) + 2));
    const RgbaPicture render = ReadRgbaPng(folder / "frame.png");
    const int left = frame["frame"]["x"], top = frame["frame"]["y"], w = frame["frame"]["w"], h = frame["frame"]["h"];
    // The shift from a frame pixel to the render pixel that shows the same point. With the
    // render's pivot at x 40 and the frame's at 35, dx is 5 and the frame's column 0 is the
    // render's column 5. It is negative when the frame has more room on that side than the render.
    const int dx = renderPivotX - int(frame["pivotPixel"]["x"]), dy = renderPivotY - int(frame["pivotPixel"]["y"]);
    int covered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int rx = x + dx, ry = y + dy;
            const bool inside = rx >= 0 && ry >= 0 && rx < render.width && ry < render.height;
            // Outside the render all four channels must be 0, so stray colour under a zero alpha
            // fails as well.
            const std::array<uint8_t, 4> expected = inside ? render.At(rx, ry) : std::array<uint8_t, 4>{0, 0, 0, 0};
            ASSERT_EQ(sheet.At(left + x, top + y), expected)
                << object << " at " << angle << ", pixel " << x << "," << y;
            covered += expected[3] != 0;
        }
    // Nothing of the render lies outside the frame.
    int all = 0;
    for (int y = 0; y < render.height; ++y)
        for (int x = 0; x < render.width; ++x) all += render.At(x, y)[3] != 0;
    // Each covered render pixel inside the frame was counted once in the loop above, so the two
    // counts differ only by pixels beyond the frame's edges: 498 against 500 means two were cut
    // off.
    EXPECT_EQ(covered, all) << object << " at " << angle << ": the frame cuts the object";
}

// googletest makes a new fixture object for each test and runs SetUp before it, so each test
// starts from these two animations and adds its own files on top.
class QdrtoolAnimation : public testing::Test {
protected:
    WorkFolder folder;
    void SetUp() override {
        // Frames named out of natural order, of two base sizes.
        fs::create_directories(folder / "hero/walk");
        // Plain byte order would give STEP_1, STEP_10, step_2, because capitals sort before small
        // letters. Only an order that ignores case and compares the numbers gives 1, 2, 10.
        WriteWholeFile(folder / "hero/walk/STEP_10.3MP", SampleObject(8, 8));
        WriteWholeFile(folder / "hero/walk/step_2.3MP", SampleObject(12, 10));
        WriteWholeFile(folder / "hero/walk/STEP_1.3MP", SampleObject(9, 11));
        // Lies in the folder that walk names whole; the walk must still come out with three
        // frames.
        WriteWholeFile(folder / "hero/walk/notes.txt", "not a frame");
        fs::create_directories(folder / "hero/idle");
        // One frame fewer than the walk, which leaves a cell empty at the end of each idle row.
        WriteWholeFile(folder / "hero/idle/A.3MP", SampleObject(10, 8));
        WriteWholeFile(folder / "hero/idle/B.3MP", SampleObject(8, 12));
    }
};

TEST_F(QdrtoolAnimation, FramesLieOneRowAnAnimationAndDirectionOneColumnAFrame) {
    // These repeat the --directions and --padding of the command below and must change together
    // with them.
    const int directions = 4, padding = 1;
    const ProcessResult run =
        RunQdrtool(folder.path,
                   {"sheet", "--animation", "walk=hero/walk", "--animation", "idle=hero/idle/A.3MP,hero/idle/B.3MP@250",
                    "--directions", "4", "--start", "22.5", "--padding", "1", "--frame-ms", "80", "-o", "hero.png",
                    "--normals", "hero_n.png", "--depth", "hero_depth.png"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("hero.png: 2 animations in 4 directions, up to 3 frames of "), std::string::npos)
        << run.output;
    const RgbaPicture sheet = ReadRgbaPng(folder / "hero.png");
    const nlohmann::json json = ReadJson(folder / "hero.json");
    // The walk's frames stand in natural order. Its duration is the general --frame-ms of 80,
    // while the idle's own @250 takes precedence over that.
    const struct {
        const char* name;
        std::vector<std::string> frames;
        int duration;
    } animations[] = {{"walk", {"hero/walk/STEP_1.3MP", "hero/walk/step_2.3MP", "hero/walk/STEP_10.3MP"}, 80},
                      {"idle", {"hero/idle/A.3MP", "hero/idle/B.3MP"}, 250}};
    const nlohmann::json& frames = json["frames"];
    ASSERT_EQ(frames.size(), size_t{(3 + 2) * directions});
    const int w = frames[0]["frame"]["w"], h = frames[0]["frame"]["h"];
    // The longest animation sets the columns: three cells with padding before, between and after
    // them. A frame 60 wide gives 1 + 3 * 61 = 184. The height follows the same rule with 2 * 4 =
    // 8 rows.
    ASSERT_EQ(sheet.width, padding + 3 * (w + padding));
    ASSERT_EQ(sheet.height, padding + 2 * directions * (h + padding));
    // Runs through all frames in the JSON's order, animation, then direction, then frame, and is
    // not reset between rows.
    size_t k = 0;
    for (int a = 0; a < 2; ++a)
        for (int d = 0; d < directions; ++d) {
            const std::string tag = std::string(animations[a].name) + "_" + std::to_string(d);
            const nlohmann::json& tags = json["meta"]["frameTags"][a * directions + d];
            EXPECT_EQ(tags["name"], tag);
            EXPECT_EQ(tags["from"], int(k));
            // The tag's end is inclusive. The walk's four tags take frames 0 to 11, so idle_0, the
            // tag at index 4, goes from 12 to 13.
            EXPECT_EQ(tags["to"], int(k + animations[a].frames.size() - 1));
            ASSERT_EQ(json["animations"][tag].size(), animations[a].frames.size()) << tag;
            for (size_t f = 0; f < animations[a].frames.size(); ++f, ++k) {
                const nlohmann::json& frame = frames[k];
                SCOPED_TRACE(tag + " frame " + std::to_string(f));
                EXPECT_EQ(frame["filename"], std::to_string(k));
                // The tag lists refer to frames by their filename, which here is the running
                // number as text.
                EXPECT_EQ(json["animations"][tag][f], std::to_string(k));
                EXPECT_EQ(frame["animation"], animations[a].name);
                EXPECT_EQ(frame["direction"], d);
                EXPECT_EQ(frame["animationFrame"], int(f));
                EXPECT_EQ(frame["duration"], animations[a].duration);
                // 22.5, 112.5, 202.5 and 292.5 are all exact in binary, so the comparison needs no
                // tolerance.
                const double angle = 22.5 + 90 * d;
                EXPECT_EQ(frame["angle"].get<double>(), angle);
                EXPECT_EQ(frame["frame"]["x"], padding + int(f) * (w + padding));
                // One row for each pair of animation and direction: idle in direction 1 is row 1 *
                // 4 + 1 = 5.
                EXPECT_EQ(frame["frame"]["y"], padding + (a * directions + d) * (h + padding));
                // The objects differ in base size, so a pivot worked out for each frame alone
                // would move and the animation would jump.
                EXPECT_EQ(frame["pivotPixel"], frames[0]["pivotPixel"]) << "one pivot for every frame";
                EXPECT_EQ(frame["anchor"], frame["pivot"]);
                ExpectFrameIsTheRender(folder.path, sheet, frame, animations[a].frames[f], angle, {});
                // A failed ASSERT leaves only the helper it stands in. Without this check the
                // loops would go on and repeat the failure for each later frame.
                if (HasFatalFailure()) return;
            }
            if (animations[a].frames.size() < 3) {
                // The rest of a shorter animation's row is transparent.
                const int x0 = padding + 2 * (w + padding), y0 = padding + (a * directions + d) * (h + padding);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(sheet.At(x0 + x, y0 + y)[3], 0) << tag << " " << x << "," << y;
            }
        }
    // The maps come in the same layout: covered where the colours are.
    const RgbaPicture normals = ReadRgbaPng(folder / "hero_n.png");
    const GreyPicture depths = ReadGrey16Png(folder / "hero_depth.png");
    ASSERT_EQ(normals.width, sheet.width);
    ASSERT_EQ(depths.height, sheet.height);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            const bool covered = sheet.At(x, y)[3] != 0;
            ASSERT_EQ(normals.At(x, y)[3] != 0, covered) << x << "," << y;
            // 65535 is the depth of a pixel that nothing covers; any other value counts as
            // covered.
            ASSERT_EQ(depths.samples[size_t(y) * depths.width + x] != 65535, covered) << x << "," << y;
        }
}

TEST_F(QdrtoolAnimation, AQuotedGlobIsExpandedInNaturalOrderWithoutRegardToCase) {
    // Both the folder and the file part of the pattern differ in case from the names on disk, so
    // the run succeeds only if neither is compared by case.
    const ProcessResult run = RunQdrtool(folder.path, {"sheet", "--animation", "walk=HERO/WALK/step_*.3mp",
                                                       "--directions", "1", "--style", "classic", "-o", "w.png"});
    ASSERT_EQ(run.status, 0) << run.output;
    const RgbaPicture sheet = ReadRgbaPng(folder / "w.png");
    const nlohmann::json json = ReadJson(folder / "w.json");
    ASSERT_EQ(json["frames"].size(), 3u);
    const char* order[] = {"hero/walk/STEP_1.3MP", "hero/walk/step_2.3MP", "hero/walk/STEP_10.3MP"};
    const auto palette = EditorPaletteAfterLoading(SampleObject(8, 8));
    for (int f = 0; f < 3; ++f) {
        // The reference is one byte a pixel, 71 to a row and 81 rows, with 0 where nothing is
        // drawn. Only coverage is compared, which is enough to tell the three objects and so their
        // order apart.
        const std::vector<uint8_t> expected = ReferenceFrame(ReadWholeFile(folder / order[f]), 0);
        for (int y = 0; y < 81; ++y)
            for (int x = 0; x < 71; ++x)
                ASSERT_EQ(sheet.At(f * 71 + x, y)[3] != 0, expected[y * 71 + x] != 0)
                    << order[f] << " " << x << "," << y;
    }
}

TEST_F(QdrtoolAnimation, BadAnimationsAreRefusedBeforeAnythingIsWritten) {
    // Lies among the good frames, so any animation that takes the whole walk folder is refused for
    // this one file.
    WriteWholeFile(folder / "hero/walk/BROKEN.3MP", "short");
    fs::create_directories(folder / "empty");
    // Status 2 stands for a command line that is wrong in itself, 1 for one that reads well but
    // whose frames are absent or unreadable.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"--animation", "walk=hero/idle", "--animation", "walk=hero/idle"}, 2, "--animation walk is given twice"},
        {{"--animation", "w alk=hero/idle"}, 2, "a name is letters, digits, _ and - only"},
        {{"--animation", "walk"}, 2, "--animation must be NAME=FRAMES or NAME=FRAMES@MS"},
        {{"--animation", "walk=hero/idle@0"}, 2, "the frame duration must be 1 to 60000 ms"},
        {{"--animation", "walk=empty"}, 1, "empty: the animation walk has no frames"},
        {{"--animation", "walk=hero/nothing_*.3MP"}, 1, "the animation walk has no frames"},
        {{"--animation", "walk=hero/walk"}, 1, "hero/walk/BROKEN.3MP: a frame of the animation walk: not a .3MP"},
        {{"--animation", "walk=hero/idle", "hero/idle/A.3MP"}, 2, "--animation names every frame: give no IN"},
        {{"--animation", "walk=hero/idle", "--columns", "2"}, 2, "--columns does not go with --animation"},
    };
    for (const auto& c : cases) {
        // Each case gets the same output name, so the checks below know which two files must not
        // appear.
        std::vector<std::string> args = {"sheet", "-o", "out.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder / "out.png")) << c.message;
        EXPECT_FALSE(fs::exists(folder / "out.json")) << c.message;
    }
    // The trailing slash names a folder, but an animation sheet joins its inputs into one picture
    // and needs a file name.
    const ProcessResult run = RunQdrtool(folder.path, {"sheet", "--animation", "walk=hero/idle", "-o", "sheets/"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("-o names the one file all the inputs make together"), std::string::npos) << run.output;
}

// Any number of directions: the shaded style draws each at its exact
// angle, which the JSON gives; the classic one the nearest whole degree,
// which the JSON gives as drawnAngle.
TEST_F(QdrtoolAnimation, AnyDirectionCountDrawsItsExactAngles) {
    const std::string object = "hero/walk/step_2.3MP";
    for (int directions : {16, 7}) {
        SCOPED_TRACE(std::to_string(directions) + " directions");
        ASSERT_EQ(RunQdrtool(folder.path, {"sheet", object, "--directions", std::to_string(directions), "-o", "t.png"})
                      .status,
                  0);
        const RgbaPicture sheet = ReadRgbaPng(folder / "t.png");
        const nlohmann::json json = ReadJson(folder / "t.json");
        ASSERT_EQ(json["frames"].size(), size_t(directions));
        for (int k = 0; k < directions; ++k) {
            const nlohmann::json& frame = json["frames"][k];
            // The expected value is compared without tolerance, so the order of the operations
            // matters: multiplying before dividing gives the tool's double, where k * (360.0 / 7)
            // could differ in the last bit.
            const double angle = 360.0 * k / directions;
            EXPECT_EQ(frame["angle"].get<double>(), angle);
            EXPECT_FALSE(frame.contains("drawnAngle"));
            ExpectFrameIsTheRender(folder.path, sheet, frame, object, angle, {});
            if (HasFatalFailure()) return;
        }
    }
    ASSERT_EQ(
        RunQdrtool(folder.path, {"sheet", object, "--directions", "7", "--style", "classic", "-o", "c.png"}).status, 0);
    const nlohmann::json json = ReadJson(folder / "c.json");
    // Each 360 * k / 7 rounded to the nearest degree: 102.86 gives 103, 154.29 gives 154, 308.57
    // gives 309. Cutting off the decimals would give 102 and 308.
    const int drawn[] = {0, 51, 103, 154, 206, 257, 309};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(json["frames"][k]["angle"].get<double>(), 360.0 * k / 7);
        // The default of 0 lets frame 0 pass with or without the field; the other six must carry
        // it.
        EXPECT_EQ(json["frames"][k].value("drawnAngle", 0), drawn[k]) << k;
    }
    // An exact half shows which way the classic style rounds: 22.5 goes up to 23.
    const ProcessResult run =
        RunQdrtool(folder.path, {"render", object, "--angle", "22.5", "--style", "classic", "-o", "r.png"});
    EXPECT_NE(run.output.find("r.png: 1 frame of 71 x 81, drawn at 23 degrees"), std::string::npos) << run.output;
}

}  // namespace
