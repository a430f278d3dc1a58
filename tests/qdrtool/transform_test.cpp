// transform_test.cpp -- qdrtool transform as a process: each transform and
// their order against cells worked out here, the files read back by a reader
// of the test's own, the stored-only column and row, the refusals, and many
// inputs into a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// An object as a .3MP file holds it: cells over the stored extent, colours as bytes.
struct Cells3mp {
    int bx = 0, by = 0;
    std::vector<int> cells;  // (x * (by + 1) + y) * 28 + z
    std::string colours;     // the 75 bytes after the cells
    int At(int x, int y, int z) const { return cells[(static_cast<size_t>(x) * (by + 1) + y) * 28 + z]; }
};

Cells3mp Parse(const std::string& bytes) {
    Cells3mp object;
    object.bx = static_cast<uint8_t>(bytes.at(0));
    object.by = static_cast<uint8_t>(bytes.at(1));
    const size_t count = 28u * (object.bx + 1) * (object.by + 1);
    EXPECT_EQ(bytes.size(), 2 + count + 75);
    for (size_t i = 0; i < count; ++i) object.cells.push_back(static_cast<uint8_t>(bytes.at(2 + i)));
    object.colours = bytes.substr(2 + count);
    return object;
}

// Random cells inside a margin of the editable extent, so that small shifts
// fit; the stored-only column and row hold cells of their own, as far as a
// turned base has room for them.
std::string RandomObject(int bx, int by, unsigned seed) {
    std::mt19937 random(seed);
    const int shorter = std::min(bx, by);
    return ObjectFileBytes(
        bx, by,
        [&](int x, int y, int z) {
            const bool stored = (x == bx && (y < shorter || y == by)) || (y == by && (x < shorter || x == bx));
            const bool inside = x >= 2 && x < bx - 2 && y >= 2 && y < by - 2 && z >= 4 && z < 24;
            if (!stored && !inside) return 0;
            return random() % 3 == 0 ? static_cast<int>(1 + random() % 25) : 0;
        },
        [](int k) {
            return std::array<int, 3>{k, 2 * k, 63 - k};
        });
}

// What the output should hold at (x, y, z) of its editable extent, from the input.
using Expected = std::function<int(const Cells3mp& in, int x, int y, int z)>;

struct Case {
    const char* name;
    std::vector<std::string> options;
    bool swapsBase;
    Expected cell;
};

int Shifted(const Cells3mp& in, int x, int y, int z, int dx, int dy, int dz) {
    const int sx = x - dx, sy = y - dy, sz = z + dz;  // a height up is a floor index down
    if (sx < 0 || sx >= in.bx || sy < 0 || sy >= in.by || sz < 0 || sz >= 28) return 0;
    return in.At(sx, sy, sz);
}

const Case CASES[] = {
    {"mirror x",
     {"--mirror", "x"},
     false,
     [](const Cells3mp& in, int x, int y, int z) { return in.At(in.bx - 1 - x, y, z); }},
    {"mirror y",
     {"--mirror", "Y"},
     false,
     [](const Cells3mp& in, int x, int y, int z) { return in.At(x, in.by - 1 - y, z); }},
    {"mirror z", {"--mirror=z"}, false, [](const Cells3mp& in, int x, int y, int z) { return in.At(x, y, 27 - z); }},
    // Clockwise as seen from above, y running down: the first row becomes the last column.
    {"rotate 90",
     {"--rotate", "90"},
     true,
     [](const Cells3mp& in, int x, int y, int z) { return in.At(y, in.by - 1 - x, z); }},
    {"rotate 180",
     {"--rotate", "180"},
     false,
     [](const Cells3mp& in, int x, int y, int z) { return in.At(in.bx - 1 - x, in.by - 1 - y, z); }},
    {"rotate 270",
     {"--rotate", "270"},
     true,
     [](const Cells3mp& in, int x, int y, int z) { return in.At(in.bx - 1 - y, x, z); }},
    {"shift",
     {"--shift", "1,-2,3"},
     false,
     [](const Cells3mp& in, int x, int y, int z) { return Shifted(in, x, y, z, 1, -2, 3); }},
    {"recolour",
     {"--recolour", "3:0", "--recolour", "7:3"},
     false,
     [](const Cells3mp& in, int x, int y, int z) {
         const int v = in.At(x, y, z);
         return v == 3 ? 0 : v == 7 ? 3 : v;
     }},
    {"recolour the empty cells",
     {"--recolour", "0:9"},
     false,
     [](const Cells3mp& in, int x, int y, int z) { return in.At(x, y, z) == 0 ? 9 : in.At(x, y, z); }},
    // In the order given: mirrored, then turned; and the other way round.
    {"mirror, then rotate",
     {"--mirror", "x", "--rotate", "90"},
     true,
     [](const Cells3mp& in, int x, int y, int z) { return in.At(in.bx - 1 - y, in.by - 1 - x, z); }},
    {"rotate, then mirror",
     {"--rotate", "90", "--mirror", "x"},
     true,
     [](const Cells3mp& in, int x, int y, int z) { return in.At(y, x, z); }},
    {"shift, then mirror, then shift",
     {"--shift", "2,0,0", "--mirror", "z", "--shift", "0,0,-1"},
     false,
     [](const Cells3mp& in, int x, int y, int z) { return Shifted(in, x, y, 27 - (z - 1), 2, 0, 0); }},
};

}  // namespace

TEST(QdrtoolTransform, EachTransformAndTheirOrderGiveTheCellsWorkedOutHere) {
    for (const auto& [bx, by] : {std::pair{12, 9}, std::pair{10, 10}}) {
        for (const Case& c : CASES) {
            WorkFolder folder;
            const std::string bytes = RandomObject(bx, by, static_cast<unsigned>(bx * 31 + by));
            WriteWholeFile(folder / "IN.3MP", bytes);
            std::vector<std::string> arguments = {"transform", "in.3mp", "-o", "OUT.3MP"};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            const ProcessResult run = RunQdrtool(folder.path, arguments);
            ASSERT_EQ(run.status, 0) << c.name << ": " << run.output;
            const Cells3mp in = Parse(bytes);
            const Cells3mp out = Parse(ReadWholeFile(folder / "OUT.3MP"));
            EXPECT_EQ(out.bx, c.swapsBase ? by : bx) << c.name;
            EXPECT_EQ(out.by, c.swapsBase ? bx : by) << c.name;
            EXPECT_EQ(out.colours, in.colours) << c.name;
            int wrong = 0;
            for (int x = 0; x < out.bx; ++x)
                for (int y = 0; y < out.by; ++y)
                    for (int z = 0; z < 28; ++z) wrong += out.At(x, y, z) != c.cell(in, x, y, z);
            EXPECT_EQ(wrong, 0) << c.name << " on " << bx << " x " << by;
            // The stored-only column and row keep their values, as far as the
            // new base's are long; the rest of them is empty in these objects.
            for (int z = 0; z < 28; ++z) {
                for (int y = 0; y < std::min(in.by, out.by); ++y)
                    EXPECT_EQ(out.At(out.bx, y, z), in.At(in.bx, y, z)) << c.name << " column " << y;
                for (int x = 0; x < std::min(in.bx, out.bx); ++x)
                    EXPECT_EQ(out.At(x, out.by, z), in.At(x, in.by, z)) << c.name << " row " << x;
                EXPECT_EQ(out.At(out.bx, out.by, z), in.At(in.bx, in.by, z)) << c.name;
            }
            EXPECT_NE(run.output.find("OUT.3MP: " + std::to_string(out.bx) + " x " + std::to_string(out.by) + " base"),
                      std::string::npos)
                << run.output;
        }
    }
}

TEST(QdrtoolTransform, RefusalsWriteNothing) {
    // A cube at the ground's left edge, and one in the stored-only row past
    // where a base 8 wide has room for it.
    const std::string edge = ObjectFileBytes(
        12, 8, [](int x, int y, int z) { return (x == 0 && y == 3 && z == 27) || (x == 10 && y == 8) ? 4 : 0; },
        [](int) {
            return std::array<int, 3>{1, 2, 3};
        });
    struct Refusal {
        const char* name;
        std::vector<std::string> options;
        int status;
        const char* message;
    } refusals[] = {
        {"shift left", {"--shift", "-1,0,0"}, 1, "--shift -1,0,0: a filled cell would leave the object"},
        {"shift down", {"--shift", "0,0,-1"}, 1, "a filled cell would leave the object"},
        {"turn", {"--rotate", "90"}, 1, "the stored-only column and row do not fit the turned base"},
        {"after a good one", {"--mirror", "x", "--shift", "1,0,0"}, 1, "a filled cell would leave the object"},
        {"axis", {"--mirror", "w"}, 2, "--mirror must be x, y or z (got \"w\")"},
        {"angle", {"--rotate", "45"}, 2, "--rotate must be 90, 180 or 270"},
        {"shift of two", {"--shift", "1,2"}, 2, "--shift must be DX,DY,DZ"},
        {"shift too far", {"--shift", "33,0,0"}, 2, "--shift must be DX,DY,DZ"},
        {"colour", {"--recolour", "3:26"}, 2, "--recolour must be A:B"},
        {"no value", {"--mirror"}, 2, "--mirror needs a value"},
    };
    for (const Refusal& r : refusals) {
        WorkFolder folder;
        WriteWholeFile(folder / "IN.3MP", edge);
        WriteWholeFile(folder / "OUT.3MP", "old");
        std::vector<std::string> arguments = {"transform", "IN.3MP", "-o", "OUT.3MP"};
        arguments.insert(arguments.end(), r.options.begin(), r.options.end());
        const ProcessResult run = RunQdrtool(folder.path, arguments);
        EXPECT_EQ(run.status, r.status) << r.name << ": " << run.output;
        EXPECT_NE(run.output.find(r.message), std::string::npos) << r.name << ": " << run.output;
        EXPECT_EQ(ReadWholeFile(folder / "OUT.3MP"), "old") << r.name;
        EXPECT_EQ(ReadWholeFile(folder / "IN.3MP"), edge) << r.name;
    }
    // Never over the input, whatever the case of its name.
    WorkFolder folder;
    WriteWholeFile(folder / "IN.3MP", edge);
    const ProcessResult run = RunQdrtool(folder.path, {"transform", "IN.3MP", "-o", "in.3MP", "--mirror", "x"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(ReadWholeFile(folder / "IN.3MP"), edge);
}

TEST(QdrtoolTransform, ManyInputsIntoAFolder) {
    WorkFolder folder;
    for (const char* name : {"A.3MP", "B.3MP", "C.3MP"})
        WriteWholeFile(folder / name, RandomObject(16, 8 + name[0] - 'A', name[0]));
    const ProcessResult run =
        RunQdrtool(folder.path, {"transform", "A.3MP", "B.3MP", "C.3MP", "-o", "turned/", "--rotate", "90", "-j", "2"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"A.3MP", "B.3MP", "C.3MP"}) {
        const Cells3mp in = Parse(ReadWholeFile(folder / name));
        const Cells3mp out = Parse(ReadWholeFile(folder / "turned" / name));
        EXPECT_EQ(out.bx, in.by) << name;
        EXPECT_EQ(out.by, in.bx) << name;
        EXPECT_EQ(out.At(in.by - 3, 2, 10), in.At(2, 2, 10)) << name;
    }
}
