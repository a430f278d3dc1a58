// slices_test.cpp -- qdrtool slices: its slices built back into voxels and
// held to the object's .vox as vox-reader reads it, at several scales,
// column counts and paddings, every frame of the JSON where the PNG has it;
// a hand-made object pixel by pixel; the result lines; the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// A voxel with its colour: x, y, z as in the .vox model, then red, green, blue.
using ColouredVoxel = std::tuple<int, int, int, int, int, int>;

// What slices wrote: the PNG and its JSON.
struct Slices {
    RgbaPicture png;
    nlohmann::json json;
};

Slices ReadSlices(const fs::path& png, const fs::path& json) {
    return {ReadRgbaPng(png), nlohmann::json::parse(ReadWholeFile(json))};
}

// The voxels of a .vox file as vox-reader reads it, each in its palette colour.
std::vector<ColouredVoxel> VoxVoxels(const fs::path& vox) {
    const nlohmann::json model = nlohmann::json::parse(RunNode("read_vox.mjs", {vox.string()}))["voxReader"];
    std::vector<ColouredVoxel> voxels;
    for (const auto& v : model["voxels"]) {
        const auto& colour = model["palette"][v[3].get<int>() - 1];
        voxels.emplace_back(v[0], v[1], v[2], colour[0], colour[1], colour[2]);
    }
    std::sort(voxels.begin(), voxels.end());
    return voxels;
}

// The slices built back into voxels, placed as the .vox places cells: slice
// k is z = k, pixel column x is x and pixel row y is baseY - 1 - y. Checks on
// the way that the frames lie where the layout puts them, slice k named k
// with height k, that each scale x scale block is one colour, opaque or
// transparent, and that every pixel outside the frames is transparent.
std::vector<ColouredVoxel> VoxelsOfSlices(const Slices& slices, int baseX, int baseY, int count, int columns, int scale,
                                          int padding) {
    const nlohmann::json& frames = slices.json["frames"];
    EXPECT_EQ(frames.size(), static_cast<size_t>(count));
    const int w = baseX * scale, h = baseY * scale;
    const int perRow = std::min(columns, count), rows = (count + perRow - 1) / perRow;
    EXPECT_EQ(slices.png.width, padding + perRow * (w + padding));
    EXPECT_EQ(slices.png.height, padding + rows * (h + padding));
    std::vector<bool> inFrame(static_cast<size_t>(slices.png.width) * slices.png.height);
    std::vector<ColouredVoxel> voxels;
    for (int k = 0; k < static_cast<int>(frames.size()); ++k) {
        const nlohmann::json& frame = frames[k];
        const int left = padding + (k % perRow) * (w + padding), top = padding + (k / perRow) * (h + padding);
        EXPECT_EQ(frame["filename"], std::to_string(k));
        EXPECT_EQ(frame["height"], k);
        EXPECT_EQ(frame["frame"], (nlohmann::json{{"x", left}, {"y", top}, {"w", w}, {"h", h}})) << k;
        EXPECT_EQ(frame["sourceSize"], (nlohmann::json{{"w", w}, {"h", h}}));
        EXPECT_EQ(frame["spriteSourceSize"], (nlohmann::json{{"x", 0}, {"y", 0}, {"w", w}, {"h", h}}));
        EXPECT_EQ(frame["trimmed"], false);
        EXPECT_EQ(frame["duration"], 100);
        for (const char* turning : {"angle", "pivot", "anchor", "pivotPixel"})
            EXPECT_FALSE(frame.contains(turning)) << "a slice has no " << turning;
        for (int y = 0; y < baseY; ++y)
            for (int x = 0; x < baseX; ++x) {
                const auto cell = slices.png.At(left + x * scale, top + y * scale);
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = left + x * scale + dx, py = top + y * scale + dy;
                        EXPECT_EQ(slices.png.At(px, py), cell) << "slice " << k << " pixel " << px << ", " << py;
                        inFrame[static_cast<size_t>(py) * slices.png.width + px] = true;
                    }
                EXPECT_TRUE(cell[3] == 0 || cell[3] == 255) << "slice " << k << " cell " << x << ", " << y;
                if (cell[3] == 255) voxels.emplace_back(x, baseY - 1 - y, k, cell[0], cell[1], cell[2]);
            }
    }
    int drawnOutside = 0;
    for (int py = 0; py < slices.png.height; ++py)
        for (int px = 0; px < slices.png.width; ++px)
            if (!inFrame[static_cast<size_t>(py) * slices.png.width + px] && slices.png.At(px, py)[3] != 0)
                ++drawnOutside;
    EXPECT_EQ(drawnOutside, 0) << "pixels drawn outside the slices";
    std::sort(voxels.begin(), voxels.end());
    return voxels;
}

class QdrtoolSlices : public testing::Test {
protected:
    WorkFolder folder;
};

// Objects of several bases, with foreign values and cubes in the stored-only
// column and row, the sample house, and one standing on a single cube at the
// top: every way of laying out the slices gives back the voxels of the
// object's .vox, each in its colour, as many slices as the highest voxel
// needs (all 28 with --all-floors).
TEST_F(QdrtoolSlices, TheSlicesAreTheVoxModelFloorByFloor) {
    struct Object {
        const char* name;
        std::string bytes;
    } objects[] = {
        {"tower", SampleObject(13, 9)},
        {"wide", SampleObject(32, 20, true)},
        {"house", ReadWholeFile(SamplePath("HOUSE.3MP"))},
        {"spire", ObjectFileBytes(
                      8, 11, [](int x, int y, int z) { return x == 7 && y == 0 ? (z == 0 ? 200 : 4) : 0; },
                      [](int k) {
                          return std::array<int, 3>{k, 63 - k, 2 * k};
                      })},
    };
    struct Layout {
        std::vector<std::string> options;
        int columns;  // 0: all in one row
        int scale;
        int padding;
        bool allFloors;
    } layouts[] = {
        {{}, 0, 1, 0, false},
        {{"--all-floors"}, 0, 1, 0, true},
        {{"--scale", "3", "--columns", "5", "--padding", "2"}, 5, 3, 2, false},
        {{"--columns", "28", "--padding", "16", "--all-floors"}, 28, 1, 16, true},
        {{"--scale", "16", "--columns", "1"}, 1, 16, 0, false},
    };
    for (const Object& object : objects) {
        WriteWholeFile(folder / "IN.3MP", object.bytes);
        ASSERT_EQ(RunQdrtool(folder.path, {"vox", "IN.3MP", "-o", "in.vox"}).status, 0) << object.name;
        const std::vector<ColouredVoxel> expected = VoxVoxels(folder / "in.vox");
        int highest = 0;
        for (const ColouredVoxel& voxel : expected) highest = std::max(highest, std::get<2>(voxel));
        const int baseX = static_cast<uint8_t>(object.bytes[0]), baseY = static_cast<uint8_t>(object.bytes[1]);
        for (const Layout& layout : layouts) {
            std::vector<std::string> args = {"slices", "IN.3MP", "-o", "s.png"};
            args.insert(args.end(), layout.options.begin(), layout.options.end());
            const ProcessResult run = RunQdrtool(folder.path, args);
            ASSERT_EQ(run.status, 0) << run.output;
            const int count = layout.allFloors ? 28 : highest + 1;
            SCOPED_TRACE(std::string(object.name) + " with " + testing::PrintToString(layout.options));
            const Slices slices = ReadSlices(folder / "s.png", folder / "s.json");
            const int columns = layout.columns == 0 ? count : layout.columns;
            EXPECT_EQ(VoxelsOfSlices(slices, baseX, baseY, count, columns, layout.scale, layout.padding), expected);
            EXPECT_EQ(slices.json["meta"]["scale"], std::to_string(layout.scale));
        }
    }
}

// Base 10 x 6 with cubes on heights 1 and 3 only, one in the stored-only
// row: four slices, the empty ground floor and height 2 among them, each
// cube at its cell's pixel (x to the right, y down, as in the floor view),
// and the JSON's sheet around them.
TEST_F(QdrtoolSlices, AHandMadeObjectPixelByPixel) {
    WriteWholeFile(folder / "HAND.3MP", ObjectFileBytes(
                                            10, 6,
                                            [](int x, int y, int z) {
                                                if (x == 1 && y == 0 && z == 26) return 3;
                                                if (x == 9 && y == 5 && z == 24) return 25;
                                                if (x == 4 && y == 6 && z == 27) return 5;  // stored only
                                                return 0;
                                            },
                                            [](int k) {
                                                if (k == 3) return std::array<int, 3>{63, 0, 10};  // blue, green, red
                                                if (k == 25) return std::array<int, 3>{0, 63, 63};
                                                return std::array<int, 3>{k, k, k};
                                            }));
    const ProcessResult run = RunQdrtool(folder.path, {"slices", "HAND.3MP", "-o", "hand.png"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("hand.png: 4 slices of 10 x 6 in 40 x 6\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("hand.json: 4 slices of 10 x 6, Aseprite's array layout\n"), std::string::npos);
    EXPECT_NE(run.output.find("qdrtool: slices: HAND.3MP: 1 cube of the stored-only column and row was left out"),
              std::string::npos)
        << run.output;
    const Slices slices = ReadSlices(folder / "hand.png", folder / "hand.json");
    ASSERT_EQ(slices.png.width, 40);
    ASSERT_EQ(slices.png.height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 40; ++x) {
            std::array<uint8_t, 4> expected = {0, 0, 0, 0};
            if (x == 10 + 1 && y == 0) expected = {0x28, 0x00, 0xff, 255};  // slice 1, cell (1, 0)
            if (x == 30 + 9 && y == 5) expected = {0xff, 0xff, 0x00, 255};  // slice 3, cell (9, 5)
            EXPECT_EQ(slices.png.At(x, y), expected) << x << ", " << y;
        }
    const nlohmann::json& meta = slices.json["meta"];
    EXPECT_EQ(meta["app"], "qdrtool");
    EXPECT_EQ(meta["image"], "hand.png");
    EXPECT_EQ(meta["size"], (nlohmann::json{{"w", 40}, {"h", 6}}));
    EXPECT_EQ(meta["frameTags"],
              (nlohmann::json::array({{{"name", "slices"}, {"from", 0}, {"to", 3}, {"direction", "forward"}}})));
    EXPECT_EQ(slices.json["animations"], (nlohmann::json{{"slices", {"0", "1", "2", "3"}}}));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(slices.json["frames"][k]["height"], k);
}

// An empty object is one slice, transparent, of height 0, or 28 with
// --all-floors; an object on the ground alone is one slice too.
TEST_F(QdrtoolSlices, AnEmptyObjectIsOneSlice) {
    const auto colours = [](int k) { return std::array<int, 3>{k, k, k}; };
    WriteWholeFile(folder / "EMPTY.3MP", ObjectFileBytes(
                                             8, 9, [](int, int, int) { return 0; }, colours));
    WriteWholeFile(folder / "FLAT.3MP", ObjectFileBytes(
                                            8, 9, [](int, int, int z) { return z == 27 ? 2 : 0; }, colours));
    struct Case {
        const char* input;
        std::vector<std::string> options;
        std::string line;
    } cases[] = {
        {"EMPTY.3MP", {}, "e.png: 1 slice of 8 x 9 in 8 x 9\n"},
        {"EMPTY.3MP", {"--all-floors", "--columns", "7"}, "e.png: 28 slices of 8 x 9 in 56 x 36\n"},
        {"FLAT.3MP", {"--scale", "2", "--padding", "1"}, "e.png: 1 slice of 16 x 18 in 18 x 20\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"slices", c.input, "-o", "e.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.rfind(c.line, 0), 0u) << run.output;
        const Slices slices = ReadSlices(folder / "e.png", folder / "e.json");
        const bool flat = std::string(c.input) == "FLAT.3MP";
        for (int y = 0; y < slices.png.height; ++y)
            for (int x = 0; x < slices.png.width; ++x) {
                const bool inside = flat && x >= 1 && x < 17 && y >= 1 && y < 19;
                ASSERT_EQ(slices.png.At(x, y)[3], inside ? 255 : 0) << c.input << " " << x << ", " << y;
            }
        EXPECT_EQ(slices.json["frames"][0]["height"], 0);
    }
}

// Every refusal: its status and line, and nothing written.
TEST_F(QdrtoolSlices, Refusals) {
    WriteWholeFile(folder / "GOOD.3MP", SampleObject(9, 9));
    WriteWholeFile(folder / "ZERO.3MP", std::string(2 + 28, '\0') + std::string(75, '\0'));
    WriteWholeFile(folder / "TEXT.3MP", "not an object\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"GOOD.3MP", "-o", "OUT/", "--json", "x.json"},
         2,
         "--json names one file: leave it out when -o names a folder"},
        {{"GOOD.3MP", "-o", "s.png", "--json", "S.PNG"},
         1,
         "qdrtool: slices: S.PNG: the JSON would replace the slices' PNG: give --json another name"},
        {{"GOOD.3MP", "-o", "s.png", "--columns", "29"}, 2, "--columns must be a whole number from 1 to 28"},
        {{"GOOD.3MP", "-o", "s.png", "--scale", "0"}, 2, "--scale must be a whole number from 1 to 16"},
        {{"GOOD.3MP", "-o", "s.png", "--padding", "17"}, 2, "--padding must be a whole number from 0 to 16"},
        {{"GOOD.3MP"}, 2, "qdrtool: slices: no output file given (-o)"},
        {{"ZERO.3MP", "-o", "s.png"},
         1,
         "qdrtool: slices: ZERO.3MP: the object has no editable cells (its base is 0 x 0)"},
        {{"TEXT.3MP", "-o", "s.png"}, 1, "qdrtool: slices: TEXT.3MP: "},
        {{"NONE.3MP", "-o", "s.png"}, 1, "qdrtool: slices: NONE.3MP: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"slices"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        for (const char* made : {"s.png", "s.json", "S.PNG", "OUT", "x.json"})
            EXPECT_FALSE(fs::exists(folder / made)) << made << " after " << c.message;
    }
}

}  // namespace
