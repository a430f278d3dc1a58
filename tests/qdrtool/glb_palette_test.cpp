// glb_palette_test.cpp -- qdrtool glb checked by the Khronos glTF validator
// and three.js's GLTFLoader, with exact geometry for small objects; qdrtool
// palette both ways.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// An 8 x 8 object of the listed cubes (x, y, floor, colour).
std::string CubesObject(const std::vector<std::array<int, 4>>& cubes) {
    return ObjectFileBytes(
        8, 8,
        [&](int x, int y, int z) {
            // The search stops at the first match, so a cell listed twice keeps the colour of its
            // first entry.
            for (const auto& c : cubes)
                if (c[0] == x && c[1] == y && c[2] == z) return c[3];
            // Colour 0 is an empty cell, which is why the cases number their colours from 1.
            return 0;
        },
        [](int k) {
            // Each channel steps with k, so no two colours are alike and faces of different
            // colours cannot pass for one. Colour 25 gives 25, 50, 38, within the file's range of
            // 0..63.
            return std::array<int, 3>{k, 2 * k, 63 - k};
        });
}

// Hands the file to the node script and reads its report as JSON. Output that is not JSON makes
// parse throw, which fails the test.
nlohmann::json CheckGlb(const fs::path& file) {
    return nlohmann::json::parse(RunNode("check_glb.mjs", {file.string()}));
}

TEST(QdrtoolGlb, SmallObjectsHaveTheExactSurface) {
    WorkFolder folder;
    struct Case {
        const char* what;
        std::vector<std::array<int, 4>> cubes;
        // Two for each rectangle left on the surface. A lone box has 6 sides, so 12; two touching
        // cubes of different colours lose the pair of faces between them and keep 5 each, so 10
        // rectangles and 20 triangles.
        int triangles;
        // Corners of the whole object with height second. Floor 27 is the lowest, so the tower on
        // floors 27 and 26 reaches from height 0 to 2.
        std::array<double, 3> min, max;
    } cases[] = {
        // Cell (x, y, floor) fills (x - 4, 27 - floor, y - 4) to one more.
        {"one cube in the corner", {{0, 0, 27, 5}}, 12, {-4, 0, -4}, {-3, 1, -3}},
        {"two cubes of one colour side by side merge", {{2, 3, 27, 5}, {3, 3, 27, 5}}, 12, {-2, 0, -1}, {0, 1, 0}},
        {"two colours keep their own faces", {{2, 3, 27, 5}, {3, 3, 27, 6}}, 20, {-2, 0, -1}, {0, 1, 0}},
        {"a tower of two floors", {{7, 7, 27, 1}, {7, 7, 26, 1}}, 12, {3, 0, 3}, {4, 2, 4}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(folder / "IN.3MP", CubesObject(c.cubes));
        const ProcessResult run = RunQdrtool(folder.path, {"glb", "IN.3MP", "-o", "out.glb"});
        // Must end the test here: the folder is shared by the cases, and going on would check the
        // out.glb of the case before.
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(std::to_string(c.triangles) + " triangles"), std::string::npos) << run.output;
        const nlohmann::json glb = CheckGlb(folder / "out.glb");
        EXPECT_EQ(glb["errors"], 0) << c.what << " " << glb["messages"];
        EXPECT_EQ(glb["warnings"], 0) << c.what << " " << glb["messages"];
        EXPECT_EQ(glb["meshes"], 1) << c.what;
        EXPECT_EQ(glb["triangles"], c.triangles) << c.what;
        // Four vertices a rectangle, none shared between rectangles even where they meet at a
        // corner: 12 triangles are 6 rectangles and 24 vertices.
        EXPECT_EQ(glb["vertices"], 2 * c.triangles) << c.what;
        EXPECT_TRUE(glb["hasColours"]) << c.what;
        EXPECT_EQ(glb["min"], (nlohmann::json{c.min[0], c.min[1], c.min[2]})) << c.what;
        EXPECT_EQ(glb["max"], (nlohmann::json{c.max[0], c.max[1], c.max[2]})) << c.what;
    }
}

// Larger objects: valid, far fewer triangles than a cube a voxel, and the
// bounds of their cubes.
TEST(QdrtoolGlb, SamplesAreValidAndMeshedGreedily) {
    WorkFolder folder;
    for (const char* name : {"HOUSE.3MP", "TREE.3MP", "CAR.3MP", "FIGURE.3MP"}) {
        const std::string bytes = ReadWholeFile(SamplePath(name));
        WriteWholeFile(folder / "IN.3MP", bytes);
        ASSERT_EQ(RunQdrtool(folder.path, {"glb", "IN.3MP", "-o", "out.glb"}).status, 0) << name;
        const nlohmann::json glb = CheckGlb(folder / "out.glb");
        EXPECT_EQ(glb["errors"], 0) << name << " " << glb["messages"];
        EXPECT_EQ(glb["warnings"], 0) << name << " " << glb["messages"];
        // The cast matters where char is signed: a size of 128 or more would otherwise come out
        // negative.
        const int bx = static_cast<uint8_t>(bytes[0]), by = static_cast<uint8_t>(bytes[1]);
        // The starting values give way to the first cube found, provided its coordinates lie below
        // 99.
        int cubes = 0, lowX = 99, highX = -1, lowH = 99, highH = -1, lowY = 99, highY = -1;
        // The cells follow the two size bytes, 28 floors to a column, and each x holds by + 1
        // columns, the last of which is passed over. With by = 8, the cell x 1, y 0, floor 27 is
        // byte 2 + 28 * 9 + 27 = 281.
        for (int x = 0; x < bx; ++x)
            for (int y = 0; y < by; ++y)
                for (int z = 0; z < 28; ++z)
                    if (bytes[2 + 28 * (x * (by + 1) + y) + z] != 0) {
                        ++cubes;
                        lowX = std::min(lowX, x), highX = std::max(highX, x);
                        lowY = std::min(lowY, y), highY = std::max(highY, y);
                        lowH = std::min(lowH, 27 - z), highH = std::max(highH, 27 - z);
                    }
        // Half of the 12 triangles a separate cube would take: 100 cubes must stay below 600.
        EXPECT_LT(glb["triangles"].get<int>(), 12 * cubes / 2) << name;
        // Dividing by 2.0 keeps the half of an odd size: a 9 wide object filled from x 0 starts at
        // -4.5.
        EXPECT_EQ(glb["min"], (nlohmann::json{lowX - bx / 2.0, lowH, lowY - by / 2.0})) << name;
        EXPECT_EQ(glb["max"], (nlohmann::json{highX + 1 - bx / 2.0, highH + 1, highY + 1 - by / 2.0})) << name;
    }
}

TEST(QdrtoolPalette, ColoursGoOutAndComeBack) {
    WorkFolder folder;
    const std::string bytes = SampleObject(9, 9);
    WriteWholeFile(folder / "IN.3MP", bytes);
    ASSERT_EQ(RunQdrtool(folder.path, {"palette", "IN.3MP", "-o", "in.gpl"}).status, 0);
    // Read the palette as GIMP's format has it, line by line.
    std::istringstream text(ReadWholeFile(folder / "in.gpl"));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "GIMP Palette");
    std::vector<std::array<int, 3>> colours;
    bool named = false;
    while (std::getline(text, line)) {
        if (line.rfind("Name:", 0) == 0) named = true;
        // Header lines are told by their colon, so a colour whose name held one would drop out too
        // and upset the count of 25.
        if (line.empty() || line[0] == '#' || line.find(':') != std::string::npos) continue;
        std::istringstream in(line);
        std::array<int, 3> c{};
        in >> c[0] >> c[1] >> c[2];
        colours.push_back(c);
    }
    EXPECT_TRUE(named);
    // The loop below indexes all 25 entries, so a short list has to stop the test first.
    ASSERT_EQ(colours.size(), 25u);
    const auto editor = EditorPaletteAfterLoading(bytes);
    // Colour k of the file sits at entry 46 + k of the editor's palette: colour 1 at 47, colour 25
    // at 71.
    for (int k = 1; k <= 25; ++k)
        EXPECT_EQ(colours[k - 1], (std::array<int, 3>{editor[46 + k][0], editor[46 + k][1], editor[46 + k][2]})) << k;

    // A palette of three colours replaces colours 1..3; the others stay.
    WriteWholeFile(folder / "three.gpl",
                   "GIMP Palette\nName: three\nColumns: 3\n# comment\n255 0 0 red\n  0 255 0\tgreen\n0 0 255\n");
    const ProcessResult run = RunQdrtool(folder.path, {"palette", "--apply", "three.gpl", "IN.3MP", "-o", "OUT.3MP"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string out = ReadWholeFile(folder / "OUT.3MP");
    ASSERT_EQ(out.size(), bytes.size());
    // The file ends with its 25 colours of three bytes each.
    const size_t colourAt = bytes.size() - 75;
    EXPECT_EQ(out.substr(0, colourAt), bytes.substr(0, colourAt)) << "the cells stay";
    // The lengths are given because a zero byte would end a plain C string at once. 255 in the
    // palette becomes 63 (3f) in the file, and the 9 bytes skipped are the three replaced colours.
    const std::string expected = std::string("\x00\x00\x3f", 3) + std::string("\x00\x3f\x00", 3) +
                                 std::string("\x3f\x00\x00", 3) + bytes.substr(colourAt + 9);
    EXPECT_EQ(out.substr(colourAt), expected) << "blue, green, red of colours 1..3, then the old ones";
}

TEST(QdrtoolPalette, MalformedPalettesNameTheLine) {
    WorkFolder folder;
    WriteWholeFile(folder / "IN.3MP", SampleObject(8, 8));
    struct Case {
        std::string text;
        // Looked for as part of the output, so the case of 300 pins only the line number. The
        // palette without colours has no single line to blame and names none.
        std::string message;
    } cases[] = {
        {"JASC-PAL\n0100\n", "bad.gpl: line 1: a GIMP palette begins with \"GIMP Palette\""},
        {"GIMP Palette\nName: x\n12 34\n", "bad.gpl: line 3: a colour line holds three numbers 0..255"},
        {"GIMP Palette\n1 2 3\n300 0 0 too bright\n", "bad.gpl: line 3:"},
        {"GIMP Palette\nColumns: many\n", "bad.gpl: line 2: Columns: takes a number"},
        {"GIMP Palette\n# nothing\n", "bad.gpl: the palette holds no colour"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(folder / "bad.gpl", c.text);
        const ProcessResult run = RunQdrtool(folder.path, {"palette", "--apply", "bad.gpl", "IN.3MP", "-o", "OUT.3MP"});
        EXPECT_EQ(run.status, 1) << c.text;
        EXPECT_NE(run.output.find("qdrtool: palette: " + c.message), std::string::npos) << run.output;
        // No case may leave an output, and since the folder is shared, one written by an early
        // case would fail the later ones as well.
        EXPECT_FALSE(fs::exists(folder / "OUT.3MP"));
    }
}

}  // namespace
