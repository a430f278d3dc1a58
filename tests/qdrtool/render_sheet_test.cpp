// render_sheet_test.cpp -- qdrtool render and sheet as processes: the PNG read
// back with libpng against the renderer's frames and the editor's colours, the
// F3 preview itself, and the sheet's JSON against its PNG and grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

// The tool runs as a process on one object and its PNG is compared with pictures made
// independently of it: frames from ReferenceFrame, coloured by the palette the editor reports for
// the same bytes, or snapshots of the editor's own preview. A reference frame is W x H palette
// entries stored row by row, so pixel (x, y) is entry y * W + x and 0 means nothing was drawn.
// CoveredBox works out the crop and ExpectFrame compares one frame at a position, which serves
// whole pictures, crops and sheet cells alike.
constexpr int W = 71;
constexpr int H = 81;

// In pixels of the unscaled frame; callers multiply by the scale themselves.
struct Box {
    int left, top, width, height;
};

// The union of the covered pixels of the frames.
Box CoveredBox(const std::vector<std::vector<uint8_t>>& frames) {
    // The limits start inside out so that the first covered pixel sets all four. At least one
    // pixel must be covered: with none, the width would come out as -1 - 71 + 1 = -71.
    int left = W, top = H, right = -1, bottom = -1;
    for (const auto& frame : frames)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (frame[y * W + x] != 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
    // Right and bottom are the last covered pixels, hence the + 1: columns 10 to 12 make a width
    // of 3.
    return Box{left, top, right - left + 1, bottom - top + 1};
}

// Every pixel of the picture at (atX, atY) shows the frame's box scaled: the
// editor's colour where the renderer drew, fully transparent elsewhere.
void ExpectFrame(const RgbaPicture& picture, int atX, int atY, const std::vector<uint8_t>& frame, const Box& box,
                 int scale, const std::vector<std::array<uint8_t, 3>>& palette, const std::string& what) {
    for (int y = 0; y < box.height * scale; ++y)
        for (int x = 0; x < box.width * scale; ++x) {
            // Integer division repeats each source pixel scale times both ways: at scale 2 with
            // box.left 10, columns 4 and 5 of the picture both show source column 12.
            const uint8_t entry = frame[(box.top + y / scale) * W + box.left + x / scale];
            const auto pixel = picture.At(atX + x, atY + y);
            if (entry == 0) {
                // Only alpha counts here, so the colour stored under a transparent pixel is free.
                // A failed ASSERT leaves this helper but not the test that called it.
                ASSERT_EQ(pixel[3], 0) << what << " at " << x << "," << y;
            } else {
                const std::array<uint8_t, 4> expected = {palette[entry][0], palette[entry][1], palette[entry][2], 255};
                ASSERT_EQ(pixel, expected) << what << " at " << x << "," << y << " entry " << int(entry);
            }
        }
}

// The same bytes go to the tool as TOWER.3MP and to the reference routines from memory, so both
// sides see one object. Each test gets a fixture of its own, so files written by one test are not
// seen by the next.
class QdrtoolRender : public testing::Test {
protected:
    WorkFolder folder;
    std::string object = SampleObject(13, 9);
    void SetUp() override { WriteWholeFile(folder / "TOWER.3MP", object); }
};

// The palette depends on the object alone and is fetched once; out.png is overwritten by each
// case.
TEST_F(QdrtoolRender, FramesAreTheRenderersInTheEditorsColours) {
    const auto palette = EditorPaletteAfterLoading(object);
    struct Case {
        int angle, scale;
    } cases[] = {{0, 1}, {45, 1}, {90, 2}, {137, 3}, {181, 1}, {270, 1}, {359, 4}};
    for (const Case& c : cases) {
        const std::string what = "angle " + std::to_string(c.angle) + " scale " + std::to_string(c.scale);
        // The name is found without regard to case, as in the editor.
        const ProcessResult run =
            RunQdrtool(folder.path, {"render", "tower.3mp", "-o", "out.png", "--style", "classic", "--angle",
                                     std::to_string(c.angle), "--scale", std::to_string(c.scale)});
        ASSERT_EQ(run.status, 0) << run.output;
        const RgbaPicture picture = ReadRgbaPng(folder / "out.png");
        // The size is settled first, because ExpectFrame reads W x H times the scale pixels, 284 x
        // 324 at scale 4, whatever the picture holds.
        ASSERT_EQ(picture.width, W * c.scale) << what;
        ASSERT_EQ(picture.height, H * c.scale) << what;
        ExpectFrame(picture, 0, 0, ReferenceFrame(object, c.angle), {0, 0, W, H}, c.scale, palette, what);
    }
}

TEST_F(QdrtoolRender, DefaultAngleIsTheFirstFrameOfTheEditorsPreview) {
    // The preview starts at 45 degrees and turns by 5 a frame.
    WriteWholeFile(folder / "DATA" / "TOWER.3MP", object);
    // The first snap is taken before the preview moves on, and the single wait between the snaps
    // is one frame, which takes it from 45 to 50 degrees. Another wait in between would break the
    // match with --angle 50.
    const ScriptResult editor = RunScript(
        folder, "wait 1\nkey F1\nkey ENTER\nwait 2\nkey ENTER\nwait 3\nkey F3\nsnap f45.png\nwait 1\nsnap f50.png\n");
    ASSERT_EQ(editor.status, 0) << editor.errors;
    struct Case {
        // An empty list leaves --angle out, so the first case tests the tool's default and the
        // second an angle given outright.
        std::vector<std::string> angle;
        const char* snap;
    } cases[] = {{{}, "f45.png"}, {{"--angle", "50"}, "f50.png"}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "TOWER.3MP", "-o", "out.png", "--style", "classic"};
        args.insert(args.end(), c.angle.begin(), c.angle.end());
        ASSERT_EQ(RunQdrtool(folder.path, args).status, 0);
        const RgbaPicture sprite = ReadRgbaPng(folder / "out.png");
        const Snap snap = LoadSnap(folder / c.snap);
        int covered = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const auto pixel = sprite.At(x, y);
                // A snapshot of the screen has no transparency, so only pixels the sprite covers
                // can be compared.
                if (pixel[3] == 0) continue;
                ++covered;
                // The preview's box has its corner at (125, 97) on the editor's screen: sprite
                // pixel (35, 52) is looked up at (160, 149).
                const auto& shown = snap.palette[snap.at(125 + x, 97 + y)];
                ASSERT_EQ((std::array<uint8_t, 3>{pixel[0], pixel[1], pixel[2]}), shown)
                    << c.snap << " " << x << "," << y;
            }
        // Transparent pixels are skipped above, so an empty sprite would pass without this count.
        EXPECT_GT(covered, 100) << c.snap;
    }
}

TEST_F(QdrtoolRender, CropKeepsTheCoveredPixelsOnly) {
    const auto palette = EditorPaletteAfterLoading(object);
    ASSERT_EQ(RunQdrtool(folder.path, {"render", "TOWER.3MP", "-o", "out.png", "--style", "classic", "--crop",
                                       "--scale", "2", "--angle", "30"})
                  .status,
              0);
    const std::vector<uint8_t> frame = ReferenceFrame(object, 30);
    // A single render is cropped to its own frame, unlike a sheet, whose frames share one box.
    const Box box = CoveredBox({frame});
    const RgbaPicture picture = ReadRgbaPng(folder / "out.png");
    // The crop is measured before scaling, so both sides of the picture are exact multiples of 2.
    ASSERT_EQ(picture.width, 2 * box.width);
    ASSERT_EQ(picture.height, 2 * box.height);
    ExpectFrame(picture, 0, 0, frame, box, 2, palette, "cropped");
}

TEST_F(QdrtoolRender, IndexedKeepsTheEditorsEntriesWithIndexZeroTransparent) {
    const auto palette = EditorPaletteAfterLoading(object);
    ASSERT_EQ(RunQdrtool(folder.path,
                         {"render", "TOWER.3MP", "-o", "out.png", "--style", "classic", "--indexed", "--angle", "200"})
                  .status,
              0);
    const IndexedPicture picture = ReadIndexedPng(folder / "out.png");
    ASSERT_EQ(picture.width, W);
    ASSERT_EQ(picture.height, H);
    // At scale 1 without a crop the stored indices have the layout of the reference frame, so the
    // two vectors can be compared whole.
    EXPECT_EQ(picture.indices, ReferenceFrame(object, 200));
    ASSERT_EQ(picture.palette.size(), 256u);
    // Entry 0 is left out because it is the transparent one and its colour is never seen.
    for (int e = 1; e < 256; ++e) EXPECT_EQ(picture.palette[e], palette[e]) << e;
    // A tRNS chunk may be shorter than the palette, and the entries it leaves out are opaque, so a
    // single 0 is enough.
    EXPECT_EQ(picture.alpha, std::vector<uint8_t>{0}) << "index 0 alone is transparent";
}

// A sheet of every layout: each frame where the JSON and the grid say, with
// the pixels of its angle, and the JSON in Aseprite's array layout.
TEST_F(QdrtoolRender, SheetFramesLieOnTheGridTheJsonDescribes) {
    const auto palette = EditorPaletteAfterLoading(object);
    // The cases cover a full single row, a last row only partly filled (12 frames in 5 columns), a
    // single frame, and 72 frames 5 degrees apart.
    struct Case {
        int directions, start, columns, scale;
        bool crop;
        int padding;
    } cases[] = {{8, 0, 8, 1, false, 0}, {12, 15, 5, 2, true, 3}, {1, 90, 1, 1, true, 0}, {72, 0, 12, 1, true, 1}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.directions) + " directions";
        std::vector<std::string> args = {"sheet",        "TOWER.3MP",
                                         "-o",           "sheet.png",
                                         "--directions", std::to_string(c.directions),
                                         "--start",      std::to_string(c.start),
                                         "--columns",    std::to_string(c.columns),
                                         "--scale",      std::to_string(c.scale),
                                         "--style",      "classic",
                                         "--padding",    std::to_string(c.padding)};
        if (c.crop) args.push_back("--crop");
        const ProcessResult run = RunQdrtool(folder.path, args);
        ASSERT_EQ(run.status, 0) << run.output;

        std::vector<std::vector<uint8_t>> frames;
        // The angles are spread evenly from the start: 8 directions from 0 give 0, 45, up to 315,
        // and 12 from 15 give 15, 45, up to 345.
        for (int k = 0; k < c.directions; ++k)
            frames.push_back(ReferenceFrame(object, (c.start + k * 360 / c.directions) % 360));
        // The crop is the union over all frames, so every cell has the same size and the pivot
        // stays put while the object turns.
        const Box box = c.crop ? CoveredBox(frames) : Box{0, 0, W, H};
        const int fw = box.width * c.scale, fh = box.height * c.scale;
        // Rounded up so that a partly filled row counts: (12 + 5 - 1) / 5 = 3.
        const int rows = (c.directions + c.columns - 1) / c.columns;

        const RgbaPicture picture = ReadRgbaPng(folder / "sheet.png");
        // Padding lies around the grid as well as between cells, one more strip than there are
        // columns: 5 columns with padding 3 make 3 + 5 * (fw + 3).
        ASSERT_EQ(picture.width, c.padding + c.columns * (fw + c.padding)) << what;
        ASSERT_EQ(picture.height, c.padding + rows * (fh + c.padding)) << what;
        std::ifstream in(folder / "sheet.json");
        const nlohmann::json json = nlohmann::json::parse(in);
        EXPECT_EQ(json["meta"]["image"], "sheet.png");
        EXPECT_EQ(json["meta"]["format"], "RGBA8888");
        EXPECT_EQ(json["meta"]["size"]["w"], picture.width);
        EXPECT_EQ(json["meta"]["size"]["h"], picture.height);
        // The scale is a string in the JSON, not a number.
        EXPECT_EQ(json["meta"]["scale"], std::to_string(c.scale));
        ASSERT_EQ(json["meta"]["frameTags"].size(), 1u);
        EXPECT_EQ(json["meta"]["frameTags"][0]["name"], "turn");
        EXPECT_EQ(json["meta"]["frameTags"][0]["from"], 0);
        // The tag's end is inclusive, so it is the index of the last frame.
        EXPECT_EQ(json["meta"]["frameTags"][0]["to"], c.directions - 1);
        ASSERT_EQ(json["frames"].size(), static_cast<size_t>(c.directions)) << what;
        for (int k = 0; k < c.directions; ++k) {
            const nlohmann::json& frame = json["frames"][k];
            const int angle = (c.start + k * 360 / c.directions) % 360;
            EXPECT_EQ(frame["angle"], angle);
            // Frames fill the grid row by row: frame 7 of 5 columns is in column 2 of row 1.
            EXPECT_EQ(frame["frame"]["x"], c.padding + (k % c.columns) * (fw + c.padding));
            EXPECT_EQ(frame["frame"]["y"], c.padding + (k / c.columns) * (fh + c.padding));
            EXPECT_EQ(frame["frame"]["w"], fw);
            EXPECT_EQ(frame["frame"]["h"], fh);
            EXPECT_EQ(frame["rotated"], false);
            EXPECT_EQ(frame["trimmed"], c.crop);
            // This is where the crop sat in the uncropped, scaled frame, while sourceSize below
            // stays the full size, 142 x 162 at scale 2, whether cropped or not.
            EXPECT_EQ(frame["spriteSourceSize"]["x"], box.left * c.scale);
            EXPECT_EQ(frame["spriteSourceSize"]["y"], box.top * c.scale);
            EXPECT_EQ(frame["sourceSize"]["w"], W * c.scale);
            EXPECT_EQ(frame["sourceSize"]["h"], H * c.scale);
            EXPECT_GT(frame["duration"], 0);
            // Named by index, as Phaser's createFromAseprite finds them; the
            // pivot is the centre cell's ground pixel.
            EXPECT_EQ(frame["filename"], std::to_string(k));
            // pivotPixel counts from the corner of the cropped frame and is scaled: with box.left
            // 10 and scale 2 it is (35 - 10) * 2 = 50. The fractional pivot below is relative to
            // the uncropped frame, so neither crop nor scale changes it.
            EXPECT_EQ(frame["pivotPixel"]["x"], (35 - box.left) * c.scale);
            EXPECT_EQ(frame["pivotPixel"]["y"], (52 - box.top) * c.scale);
            EXPECT_DOUBLE_EQ(frame["pivot"]["x"], 35.0 / W);
            EXPECT_DOUBLE_EQ(frame["pivot"]["y"], 52.0 / H);
            // The position is taken from the JSON rather than worked out again, so the pixels must
            // lie where a reader of the JSON would look.
            ExpectFrame(picture, frame["frame"]["x"], frame["frame"]["y"], frames[k], box, c.scale, palette,
                        what + ", frame " + std::to_string(k));
        }
    }
}

// The order of the two runs matters: turn.json must still be absent after the first, and the
// second creates it.
TEST_F(QdrtoolRender, SheetJsonGoesWhereAsked) {
    ASSERT_EQ(RunQdrtool(folder.path, {"sheet", "TOWER.3MP", "-o", "turn.PNG", "--json", "meta.json"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "meta.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "turn.json"));
    ASSERT_EQ(RunQdrtool(folder.path, {"sheet", "TOWER.3MP", "-o", "turn.PNG"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "turn.json")) << "the PNG's name with .json";
}

}  // namespace
