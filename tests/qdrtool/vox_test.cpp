// vox_test.cpp -- qdrtool vox and import checked by other programs: our .vox
// read by three.js's VOXLoader and by vox-reader, and opened by Goxel; files
// of vox-saver and MagicaVoxel-style scene graphs imported; the round trip;
// damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/qdrtool/qdrtool_support.h"
#include "tests/support/vox_bytes.h"

namespace {

namespace fs = std::filesystem;

using vox_bytes::Voxel;

// The voxels the documented axes give for the editable extent of a file:
// vox x = x, vox y = baseY - 1 - y, vox z = 27 - floor, index = the value.
std::vector<Voxel> ExpectedVoxels(const std::string& file) {
    const int bx = static_cast<uint8_t>(file[0]), by = static_cast<uint8_t>(file[1]);
    std::vector<Voxel> voxels;
    for (int x = 0; x < bx; ++x)
        for (int y = 0; y < by; ++y)
            for (int z = 0; z < 28; ++z) {
                const int value = static_cast<uint8_t>(file[2 + 28 * (x * (by + 1) + y) + z]);
                if (value != 0) voxels.push_back({x, by - 1 - y, 27 - z, value});
            }
    std::sort(voxels.begin(), voxels.end());
    return voxels;
}

std::vector<Voxel> VoxelsOf(const nlohmann::json& model) {
    std::vector<Voxel> voxels;
    for (const auto& v : model["voxels"]) voxels.push_back({v[0], v[1], v[2], v[3]});
    return voxels;
}

// The cell value at (x, y, floor) of a .3MP file's bytes.
int CellOf(const std::string& file, int x, int y, int floor) {
    const int by = static_cast<uint8_t>(file[1]);
    return static_cast<uint8_t>(file[2 + 28 * (x * (by + 1) + y) + floor]);
}

// The 6-bit channels of colour k (blue, green, red) in a .3MP file's bytes.
std::array<int, 3> ColourOf(const std::string& file, int k) {
    const int bx = static_cast<uint8_t>(file[0]), by = static_cast<uint8_t>(file[1]);
    const size_t at = 2 + 28 * static_cast<size_t>(bx + 1) * (by + 1) + 3 * (k - 1);
    return {static_cast<uint8_t>(file[at]), static_cast<uint8_t>(file[at + 1]), static_cast<uint8_t>(file[at + 2])};
}

class QdrtoolVox : public testing::Test {
protected:
    WorkFolder folder;
};

// Our .vox, read by two readers of npm: the size, every voxel at its mapped
// place and every colour as the editor shows that cell value.
TEST_F(QdrtoolVox, TwoIndependentReadersSeeTheObject) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"tower", SampleObject(13, 9)}, {"wide", SampleObject(32, 20)}, {"small", SampleObject(8, 8)}};
    for (const Case& c : cases) {
        WriteWholeFile(folder / "IN.3MP", c.bytes);
        const ProcessResult run = RunQdrtool(folder.path, {"vox", "IN.3MP", "-o", "out.vox"});
        ASSERT_EQ(run.status, 0) << run.output;
        const nlohmann::json read = nlohmann::json::parse(RunNode("read_vox.mjs", {(folder / "out.vox").string()}));
        const auto palette = EditorPaletteAfterLoading(c.bytes);
        const int bx = static_cast<uint8_t>(c.bytes[0]), by = static_cast<uint8_t>(c.bytes[1]);
        for (const char* reader : {"three", "voxReader"}) {
            const nlohmann::json& model = read[reader];
            EXPECT_EQ(model["size"], (nlohmann::json{bx, by, 28})) << c.name << " " << reader;
            EXPECT_EQ(VoxelsOf(model), ExpectedVoxels(c.bytes)) << c.name << " " << reader;
            for (int i = 1; i <= 255; ++i) {
                const auto& shown = palette[(46 + i) & 255];
                ASSERT_EQ(model["palette"][i - 1], (nlohmann::json{shown[0], shown[1], shown[2]}))
                    << c.name << " " << reader << " index " << i;
            }
        }
    }
}

TEST_F(QdrtoolVox, StoredOnlyCubesAreLeftOutAndCounted) {
    const std::string bytes = SampleObject(10, 9, true);
    WriteWholeFile(folder / "IN.3MP", bytes);
    const ProcessResult run = RunQdrtool(folder.path, {"vox", "IN.3MP", "-o", "out.vox"});
    ASSERT_EQ(run.status, 0);
    // SampleObject puts one cube on floor 27 of each stored-only cell: 10 + 9 + 1.
    EXPECT_NE(run.output.find("qdrtool: vox: IN.3MP: 20 cubes of the stored-only column and row were left out"),
              std::string::npos)
        << run.output;
    const nlohmann::json read = nlohmann::json::parse(RunNode("read_vox.mjs", {(folder / "out.vox").string()}));
    EXPECT_EQ(VoxelsOf(read["three"]), ExpectedVoxels(bytes));
}

// Every object whose stored-only column and row are empty comes back byte
// for byte; the samples and random objects of many bases, foreign-free.
TEST_F(QdrtoolVox, ExportThenImportGivesTheSameFile) {
    std::vector<std::string> objects;
    for (const char* sample : {"HOUSE.3MP", "TREE.3MP", "CAR.3MP", "FIGURE.3MP"})
        objects.push_back(ReadWholeFile(SamplePath(sample)));
    unsigned seed = 12345;
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int n = 0; n < 12; ++n) {
        const int bx = 8 + static_cast<int>(next() % 25), by = 8 + static_cast<int>(next() % 25);
        const unsigned salt = next();
        objects.push_back(ObjectFileBytes(
            bx, by,
            [=](int x, int y, int z) {
                if (x == bx || y == by) return 0;
                const unsigned h = (x * 73856093u) ^ (y * 19349663u) ^ (z * 83492791u) ^ salt;
                return h % 3 == 0 ? static_cast<int>(1 + h % 25) : 0;
            },
            [=](int k) {
                return std::array<int, 3>{int((k * 7 + salt) % 64), int((k * 13) % 64), int((k + salt) % 64)};
            }));
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        WriteWholeFile(folder / "IN.3MP", objects[i]);
        ASSERT_EQ(RunQdrtool(folder.path, {"vox", "IN.3MP", "-o", "out.vox"}).status, 0);
        const ProcessResult back = RunQdrtool(folder.path, {"import", "out.vox", "-o", "BACK.3MP"});
        ASSERT_EQ(back.status, 0) << back.output;
        ASSERT_EQ(ReadWholeFile(folder / "BACK.3MP"), objects[i]) << "object " << i;
    }
}

// Files of another writer: indices kept, renumbered, padded, refused, merged.
TEST_F(QdrtoolVox, FilesOfAnotherWriterAreImported) {
    auto write = [&](const nlohmann::json& model) {
        WriteWholeFile(folder / "model.json", model.dump());
        RunNode("write_vox.mjs", {(folder / "model.json").string(), (folder / "in.vox").string()});
    };
    nlohmann::json palette = nlohmann::json::array();
    for (int k = 0; k < 255; ++k) palette.push_back({(k * 37) % 256, (k * 91) % 256, (k * 11) % 256});

    // Indices 1..25 keep their numbers; the 5 x 3 base is padded to 8 x 8 and
    // stands at the front rows (cell y = 7 - vox y).
    write({{"size", {5, 3, 4}}, {"voxels", {{0, 0, 0, 3}, {4, 2, 3, 25}, {2, 1, 1, 7}}}, {"palette", palette}});
    ProcessResult run = RunQdrtool(folder.path, {"import", "in.vox", "-o", "A.3MP"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::string a = ReadWholeFile(folder / "A.3MP");
    EXPECT_EQ(static_cast<uint8_t>(a[0]), 8);
    EXPECT_EQ(static_cast<uint8_t>(a[1]), 8);
    EXPECT_EQ(CellOf(a, 0, 7, 27), 3);
    EXPECT_EQ(CellOf(a, 4, 5, 24), 25);
    EXPECT_EQ(CellOf(a, 2, 6, 26), 7);
    // Colour k is palette entry k - 1, each channel c * 63 / 255 rounded.
    const auto sixBits = [](int c) { return (c * 63 + 127) / 255; };
    EXPECT_EQ(ColourOf(a, 3), (std::array<int, 3>{sixBits(22), sixBits(182), sixBits(74)}));

    // Other indices, at most 25 of them: 1..k in ascending index order.
    write({{"size", {9, 9, 9}},
           {"voxels", {{0, 0, 0, 200}, {1, 0, 0, 40}, {2, 0, 0, 200}, {3, 0, 0, 5}}},
           {"palette", palette}});
    run = RunQdrtool(folder.path, {"import", "in.vox", "-o", "B.3MP"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string b = ReadWholeFile(folder / "B.3MP");
    EXPECT_EQ(CellOf(b, 3, 8, 27), 1);  // index 5
    EXPECT_EQ(CellOf(b, 1, 8, 27), 2);  // index 40
    EXPECT_EQ(CellOf(b, 0, 8, 27), 3);  // index 200
    EXPECT_EQ(CellOf(b, 2, 8, 27), 3);
    EXPECT_EQ(ColourOf(b, 2),
              (std::array<int, 3>{sixBits((39 * 11) % 256), sixBits((39 * 91) % 256), sixBits((39 * 37) % 256)}));

    // More than 25 colours: refused with the count, or merged with --reduce.
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 40; ++i) many.push_back({i % 8, i / 8, 0, 30 + 5 * i});
    write({{"size", {8, 8, 2}}, {"voxels", many}, {"palette", palette}});
    run = RunQdrtool(folder.path, {"import", "in.vox", "-o", "C.3MP"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("uses 40 colours"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder / "C.3MP"));
    run = RunQdrtool(folder.path, {"import", "in.vox", "-o", "C.3MP", "--reduce"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("40 colours merged to 25 by Ward's method; the largest colour error is"),
              std::string::npos)
        << run.output;
    const std::string c = ReadWholeFile(folder / "C.3MP");
    std::set<int> numbers;
    for (int i = 0; i < 40; ++i) numbers.insert(CellOf(c, i % 8, 7 - i / 8, 27));
    EXPECT_EQ(numbers.size(), 25u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 25);

    // Too large: the message names the sizes.
    write({{"size", {40, 10, 30}}, {"voxels", {{0, 0, 0, 1}}}, {"palette", palette}});
    run = RunQdrtool(folder.path, {"import", "in.vox", "-o", "D.3MP"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("the model is 40 x 10 x 30; an object holds at most 32 x 32 x 28"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(folder / "D.3MP"));
}

using vox_bytes::Chunk;
using vox_bytes::Dict;
using vox_bytes::Group;
using vox_bytes::Model;
using vox_bytes::Shape;
using vox_bytes::Transform;
using vox_bytes::VoxFile;

// MagicaVoxel's own layout: a root transform, a group, two transformed shapes;
// a voxel v of a model of size s under translation t lies at t + v - s div 2.
TEST_F(QdrtoolVox, ScenesOfSeveralModelsAreMergedThroughTheirTranslations) {
    const std::string models = Model(4, 4, 4, {{0, 0, 0, 1}, {3, 3, 3, 2}}) + Model(2, 2, 2, {{1, 1, 0, 3}});
    const std::string graph =
        Transform(0, 1, "0 0 0") + Chunk("nGRP", Word(1) + Dict({}) + Word(2) + Word(2) + Word(4)) +
        Transform(2, 3, "-5 2 1") + Chunk("nSHP", Word(3) + Dict({}) + Word(1) + Word(0) + Dict({})) +
        Transform(4, 5, "3 -1 0") + Chunk("nSHP", Word(5) + Dict({}) + Word(1) + Word(1) + Dict({})) +
        Chunk("LAYR", Word(0) + Dict({}) + Word(0xFFFFFFFF)) + Chunk("rOBJ", Dict({{"_type", "x"}}));
    WriteWholeFile(folder / "scene.vox", VoxFile(200, models + graph + Chunk("NOTE", Word(0))));
    const ProcessResult run = RunQdrtool(folder.path, {"import", "scene.vox", "-o", "S.3MP"});
    ASSERT_EQ(run.status, 0) << run.output;
    // Model 0 spans x -7..-4, y 0..3, z -1..2; model 1 x 2..3, y -2..-1, z -1..0:
    // the merged box is x -7..3, y -2..3, z -1..2, so 11 x 6 x 4 (base 11 x 8).
    const std::string s = ReadWholeFile(folder / "S.3MP");
    ASSERT_EQ(static_cast<uint8_t>(s[0]), 11);
    ASSERT_EQ(static_cast<uint8_t>(s[1]), 8);
    auto cell = [&](int vx, int vy, int vz) { return CellOf(s, vx + 7, 8 - 1 - (vy + 2), 27 - (vz + 1)); };
    EXPECT_EQ(cell(-7, 0, -1), 1);
    EXPECT_EQ(cell(-4, 3, 2), 2);
    EXPECT_EQ(cell(3, -1, -1), 3);
    int filled = 0;
    for (int x = 0; x <= 11; ++x)
        for (int y = 0; y <= 8; ++y)
            for (int f = 0; f < 28; ++f) filled += CellOf(s, x, y, f) != 0;
    EXPECT_EQ(filled, 3);
}

// Damaged or unsupported files: one line each, status 1, nothing written.
TEST_F(QdrtoolVox, DamagedFilesAreRefused) {
    const std::string good = Model(2, 2, 2, {{0, 0, 0, 1}});
    const std::string cyclic = Transform(0, 1, "0 0 0") + Chunk("nGRP", Word(1) + Dict({}) + Word(1) + Word(0));
    // Forty groups, each naming the next twice: 2^40 paths from a small file.
    std::string doubling = Transform(0, 1, "0 0 0");
    for (int i = 1; i <= 40; ++i) doubling += Chunk("nGRP", Word(i) + Dict({}) + Word(2) + Word(i + 1) + Word(i + 1));
    doubling += Chunk("nGRP", Word(41) + Dict({}) + Word(0));
    struct Case {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "no \"VOX \" at its start"},
        {"VOX " + Word(151) + Chunk("MAIN", "", good), "version 151 of the .vox format is not supported"},
        {VoxFile(150, good).substr(0, 30), "claims more bytes than the file holds"},
        {"VOX " + Word(150) + "MAIN" + Word(0) + Word(0x7FFFFFFF) + good, "claims more bytes than the file holds"},
        {VoxFile(150, Model(2, 2, 2, {{2, 0, 0, 1}})), "a voxel lies outside its model's size"},
        {VoxFile(150, Chunk("SIZE", Word(2) + Word(2) + Word(2)) + Chunk("XYZI", Word(0xFFFFFFF0))),
         "XYZI claims more voxels than its chunk holds"},
        {VoxFile(150, Chunk("SIZE", Word(0) + Word(2) + Word(2)) + Chunk("XYZI", Word(0))), "size is not 1..256"},
        {VoxFile(150, Chunk("XYZI", Word(0))), "without a size"},
        {VoxFile(150, Chunk("RGBA", std::string(1024, '\0'))), "holds no model"},
        {VoxFile(200, good + cyclic), "too deep or loops"},
        {VoxFile(200, good + Transform(0, 9, "0 0 0")), "names a node the file does not hold"},
        {VoxFile(200, good + doubling), "names its nodes too many times"},
        {VoxFile(200,
                 good + Transform(0, 1, "1 two 3") + Chunk("nSHP", Word(1) + Dict({}) + Word(1) + Word(0) + Dict({}))),
         "not three whole numbers"},
        // Translations at and beyond the ends of every integer: compared as
        // they are, never wrapped into a place inside or outside the object.
        {vox_bytes::LowestTranslation(), "a translation is not three whole numbers from -1000000 to 1000000"},
        {VoxFile(200, good + Transform(0, 1, "0 9223372036854775807 0") + Shape(1, 0)), "not three whole numbers"},
        {VoxFile(200, good + Transform(0, 1, "0 0 -99999999999999999999") + Shape(1, 0)), "not three whole numbers"},
        {VoxFile(200, good + Transform(0, 1, "-1000001 0 0") + Shape(1, 0)), "not three whole numbers"},
        {VoxFile(200, good + Transform(0, 1, "1000000 0 0") + Group(1, {2, 4}) + Transform(2, 3, "1000000 0 0") +
                          Shape(3, 0) + Transform(4, 5, "-1000000 0 0") + Shape(5, 0)),
         "the models lie too far apart to merge"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(folder / "bad.vox", c.bytes);
        const ProcessResult run = RunQdrtool(folder.path, {"import", "bad.vox", "-o", "OUT.3MP"});
        EXPECT_EQ(run.status, 1) << c.reason << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("qdrtool: import: bad.vox: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.reason << "\n" << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(fs::exists(folder / "OUT.3MP")) << c.reason;
    }
}

// Goxel, a voxel editor of its own, opens our file and lists the same voxels
// in the same colours (it places the model about its centre, so positions
// are compared from each list's lowest corner).
TEST_F(QdrtoolVox, GoxelOpensTheFile) {
    if (std::system("command -v goxel >/dev/null && command -v xvfb-run >/dev/null") != 0)
        GTEST_SKIP() << "goxel or xvfb-run is not installed";
    const std::string bytes = SampleObject(12, 10);
    WriteWholeFile(folder / "IN.3MP", bytes);
    ASSERT_EQ(RunQdrtool(folder.path, {"vox", "IN.3MP", "-o", "out.vox"}).status, 0);
    const std::string command =
        "cd '" + folder.path.string() + "' && xvfb-run -a goxel out.vox --export goxel.txt >goxel.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadWholeFile(folder / "goxel.log");
    const auto palette = EditorPaletteAfterLoading(bytes);
    std::istringstream lines(ReadWholeFile(folder / "goxel.txt"));
    std::vector<std::array<int, 6>> goxel;  // x, y, z, r, g, b
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        int x, y, z;
        std::string hex;
        in >> x >> y >> z >> hex;
        const long rgb = std::strtol(hex.c_str(), nullptr, 16);
        goxel.push_back({x, y, z, int(rgb >> 16), int((rgb >> 8) & 255), int(rgb & 255)});
    }
    std::vector<std::array<int, 6>> ours;
    for (const Voxel& v : ExpectedVoxels(bytes)) {
        const auto& c = palette[(46 + v[3]) & 255];
        ours.push_back({v[0], v[1], v[2], c[0], c[1], c[2]});
    }
    auto fromLowestCorner = [](std::vector<std::array<int, 6>> list) {
        for (int a = 0; a < 3; ++a) {
            int low = INT32_MAX;
            for (const auto& v : list) low = std::min(low, v[a]);
            for (auto& v : list) v[a] -= low;
        }
        std::sort(list.begin(), list.end());
        return list;
    };
    ASSERT_EQ(goxel.size(), ours.size());
    EXPECT_EQ(fromLowestCorner(goxel), fromLowestCorner(ours));
}

}  // namespace

namespace {

// Far from the limits: a scene at the largest translations either way, which
// ends up one model at the origin.
TEST_F(QdrtoolVox, TranslationsAtTheLimitsAddUp) {
    ASSERT_EQ(vox_bytes::LowestTranslation().size(), 345u) << "the file that once wrote outside the object";
    const std::string scene =
        VoxFile(200, Model(2, 2, 2, {{1, 0, 0, 4}}) + Transform(0, 1, "-1000000 1000000 -1000000") + Group(1, {2}) +
                         Transform(2, 3, "1000000 -1000000 1000000") + Shape(3, 0));
    WriteWholeFile(folder / "edge.vox", scene);
    const ProcessResult run = RunQdrtool(folder.path, {"import", "edge.vox", "-o", "E.3MP"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string e = ReadWholeFile(folder / "E.3MP");
    EXPECT_EQ(static_cast<uint8_t>(e[0]), 8);
    EXPECT_EQ(CellOf(e, 1, 7, 27), 4);
}

// The merge goes straight into the object's cells: a file that places one
// model 4,096 times, and a large file of one model too big for an object,
// both within a data limit of twice the file plus 32 MB. Later voxels at
// one place win, as they always did.
TEST_F(QdrtoolVox, ImportMemoryStaysInProportionToTheFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit a data limit";
#endif
    WriteWholeFile(folder / "many.vox", vox_bytes::ManyPlacements());
    std::string big;
    {
        // One 256 x 256 x 256 model of 30 million voxels: 120 MB.
        const uint32_t count = 30000000;
        std::string xyzi = Word(count);
        xyzi.resize(4 + 4 * static_cast<size_t>(count));
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = 4 + 4 * static_cast<size_t>(i);
            xyzi[at] = static_cast<char>(i & 0xFF);
            xyzi[at + 1] = static_cast<char>((i >> 8) & 0xFF);
            xyzi[at + 2] = static_cast<char>((i >> 16) & 0xFF);
            xyzi[at + 3] = static_cast<char>(1 + i % 200);
        }
        big = VoxFile(150, Chunk("SIZE", Word(256) + Word(256) + Word(256)) + Chunk("XYZI", xyzi));
    }
    WriteWholeFile(folder / "big.vox", big);
    struct Case {
        const char* file;
        size_t bytes;
        int status;
        const char* output;
    } cases[] = {
        {"many.vox", vox_bytes::ManyPlacements().size(), 0, "M.3MP: 16 x 16 base, 4096 cubes\n"},
        {"big.vox", big.size(), 1,
         "qdrtool: import: big.vox: damaged .vox file: the models hold too many voxels to merge\n"},
    };
    for (const Case& c : cases) {
        const size_t limitKb = (2 * c.bytes + (size_t{32} << 20)) >> 10;
        const ProcessResult run =
            RunProcess("/bin/sh",
                       {"-c", "ulimit -d " + std::to_string(limitKb) + " && exec \"$0\" import " + c.file + " -o M.3MP",
                        QDRTOOL_PATH},
                       folder.path.string(), "", InputKind::Closed);
        EXPECT_EQ(run.status, c.status) << c.file << "\n" << run.output;
        EXPECT_EQ(run.output, c.output) << c.file;
    }
    const std::string m = ReadWholeFile(folder / "M.3MP");
    ASSERT_EQ(static_cast<uint8_t>(m[0]), 16);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z) ASSERT_EQ(CellOf(m, x, 15 - y, 27 - z), 1 + (x + y + z) % 20);
}

}  // namespace
