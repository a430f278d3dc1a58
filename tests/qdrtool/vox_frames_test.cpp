// vox_frames_test.cpp -- animated .vox files. qdrtool import of them:
// keyframes on shapes and on transforms, frames that hold, gaps between
// keyframe numbers, nodes without _f, each frame against cells worked out
// here; the default frame and its note, --frame K, --frames and its names,
// and the refusals. qdrtool vox --frames: its file read by vox-reader,
// three.js and Goxel, and imported back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/qdrtool/qdrtool_support.h"
#include "tests/support/vox_bytes.h"

namespace {

namespace fs = std::filesystem;

using vox_bytes::KeyedShape;
using vox_bytes::KeyedTransform;
using vox_bytes::Model;
using vox_bytes::Pairs;
using vox_bytes::Shape;
using vox_bytes::Transform;
using vox_bytes::VoxFile;

// An object file's base and its filled cells, (x, y, floor) -> value.
struct Cells {
    int baseX = 0, baseY = 0;
    std::map<std::array<int, 3>, int> filled;
    bool operator==(const Cells&) const = default;
};

Cells CellsOf(const std::string& file) {
    Cells cells;
    cells.baseX = static_cast<uint8_t>(file.at(0));
    cells.baseY = static_cast<uint8_t>(file.at(1));
    for (int x = 0; x <= cells.baseX; ++x)
        for (int y = 0; y <= cells.baseY; ++y)
            for (int floor = 0; floor < 28; ++floor) {
                const int value = static_cast<uint8_t>(file.at(2 + 28 * (x * (cells.baseY + 1) + y) + floor));
                if (value != 0) cells.filled[{x, y, floor}] = value;
            }
    return cells;
}

std::ostream& operator<<(std::ostream& out, const Cells& cells) {
    out << cells.baseX << " x " << cells.baseY << ":";
    for (const auto& [at, value] : cells.filled) out << " (" << at[0] << "," << at[1] << "," << at[2] << ")=" << value;
    return out;
}

// The object's cells of voxels given in the merged box of the scene: vox x is
// cell x, vox y is baseY - 1 - y, vox z is floor 27 - z.
Cells FromVoxels(int baseX, int baseY, const std::vector<vox_bytes::Voxel>& voxels) {
    Cells cells{baseX, baseY, {}};
    for (const auto& v : voxels) cells.filled[{v[0], baseY - 1 - v[1], 27 - v[2]}] = v[3];
    return cells;
}

// The colours of an object file: its last 75 bytes.
std::string ColoursOf(const std::string& file) { return file.substr(file.size() - 75); }

// A scene of seven frames, 0..6. A 16 x 8 x 8 model with voxels at two
// opposite corners fixes the merged box in every frame (so a voxel at t of
// the scene lies at t + (8, 4, 4) of the box); under it:
// - a shape whose models are keyframes 2, 0 and 5, in that order in the file;
// - a transform whose frame dictionaries are keyframes 4, none (0) and 1;
// - a shape whose first keyframe is 3, which frames 0..2 take too, and 6.
// The root transform has no _f at all.
std::string WalkingScene() {
    const std::string models = Model(16, 8, 8, {{0, 0, 0, 1}, {15, 7, 7, 2}}) + Model(2, 2, 2, {{0, 0, 0, 3}}) +
                               Model(2, 2, 2, {{0, 0, 0, 4}}) + Model(2, 2, 2, {{0, 0, 0, 5}}) +
                               Model(2, 2, 2, {{1, 1, 1, 6}}) + Model(2, 2, 2, {{0, 0, 0, 7}}) +
                               Model(2, 2, 2, {{0, 0, 0, 8}});
    const std::string graph =
        KeyedTransform(0, 1, {{}}) + vox_bytes::Group(1, {2, 4, 6, 8}) + Transform(2, 3, "0 0 0") + Shape(3, 0) +
        Transform(4, 5, "0 0 0") + KeyedShape(5, {{2, {{"_f", "2"}}}, {1, {{"_f", "0"}}}, {3, {{"_f", "5"}}}}) +
        KeyedTransform(6, 7, {{{"_t", "4 0 2"}, {"_f", "4"}}, {{"_t", "-6 0 0"}}, {{"_f", "1"}, {"_t", "-4 0 0"}}}) +
        Shape(7, 4) + Transform(8, 9, "0 -2 -2") + KeyedShape(9, {{5, {{"_f", "3"}}}, {6, {{"_f", "6"}}}});
    return VoxFile(200, models + graph);
}

// What frame k of WalkingScene holds, worked out from the keyframes above.
Cells WalkingFrame(int k) {
    // The moving voxel is voxel (1, 1, 1) of a 2 x 2 x 2 model: it lies at t.
    const std::array<int, 3> moved = k == 0  ? std::array<int, 3>{-6, 0, 0}
                                     : k < 4 ? std::array<int, 3>{-4, 0, 0}
                                             : std::array<int, 3>{4, 0, 2};
    return FromVoxels(16, 8,
                      {{0, 0, 0, 1},
                       {15, 7, 7, 2},
                       {7, 3, 3,
                        k < 2   ? 3
                        : k < 5 ? 4
                                : 5},
                       {moved[0] + 8, moved[1] + 4, moved[2] + 4, 6},
                       {7, 1, 1, k < 6 ? 7 : 8}});
}

class QdrtoolVoxFrames : public testing::Test {
protected:
    WorkFolder folder;

    std::string Object(const std::string& name) { return ReadWholeFile(folder / name); }
};

// Each frame as the keyframes give it, past the last frame the last ones
// holding; --frames gives the same objects as --frame K.
TEST_F(QdrtoolVoxFrames, EachFrameIsTheSceneAtThatTime) {
    WriteWholeFile(folder / "WALK.vox", WalkingScene());
    for (int k = 0; k <= 9; ++k) {
        const ProcessResult run =
            RunQdrtool(folder.path, {"import", "WALK.vox", "--frame", std::to_string(k), "-o", "F.3MP"});
        ASSERT_EQ(run.status, 0) << k << "\n" << run.output;
        EXPECT_EQ(CellsOf(Object("F.3MP")), WalkingFrame(std::min(k, 6))) << "frame " << k;
        const std::string past = "qdrtool: import: WALK.vox: frame " + std::to_string(k) +
                                 " is past the last frame (6): the last keyframes held\n";
        EXPECT_EQ(run.output, "F.3MP: 16 x 8 base, 5 cubes\n" + (k > 6 ? past : "")) << k;
        WriteWholeFile(folder / ("FRAME" + std::to_string(k) + ".3MP"), Object("F.3MP"));
    }
    const ProcessResult all = RunQdrtool(folder.path, {"import", "WALK.vox", "--frames", "-o", "OUT/"});
    ASSERT_EQ(all.status, 0) << all.output;
    std::string lines;
    for (int k = 0; k <= 6; ++k) {
        const std::string name = "OUT/WALK_" + std::to_string(k) + ".3MP";
        lines += name + ": 16 x 8 base, 5 cubes\n";
        EXPECT_EQ(Object(name), Object("FRAME" + std::to_string(k) + ".3MP")) << name;
    }
    EXPECT_EQ(all.output, lines + "1 file: 1 written, 0 refused\n");
    // Frames between keyframes are the same object: 2..3 hold keyframe 2
    // of the shape and 1 of the transform.
    EXPECT_EQ(Object("OUT/WALK_2.3MP"), Object("OUT/WALK_3.3MP"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "OUT"), fs::directory_iterator{}), 7);
}

// Without --frame, frame 0, as MagicaVoxel shows the file on opening, and a
// note of the frames; once only frame 0's cubes, never all frames at once.
TEST_F(QdrtoolVoxFrames, TheDefaultIsFrameZeroWithANote) {
    WriteWholeFile(folder / "walk.vox", WalkingScene());
    const ProcessResult run = RunQdrtool(folder.path, {"import", "walk.vox", "-o", "W.3MP"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(CellsOf(Object("W.3MP")), WalkingFrame(0));
    EXPECT_EQ(run.output,
              "W.3MP: 16 x 8 base, 5 cubes\n"
              "qdrtool: import: walk.vox: the file is animated: 7 frames (0..6); frame 0 was taken (--frame K "
              "takes another, --frames all of them)\n");

    // A file without keyframes says nothing more, and --frame past its one
    // frame takes that frame.
    WriteWholeFile(folder / "still.vox", VoxFile(150, Model(8, 8, 8, {{1, 2, 3, 4}})));
    EXPECT_EQ(RunQdrtool(folder.path, {"import", "still.vox", "-o", "S.3MP"}).output, "S.3MP: 8 x 8 base, 1 cubes\n");
    const ProcessResult past = RunQdrtool(folder.path, {"import", "still.vox", "--frame", "3", "-o", "T.3MP"});
    EXPECT_EQ(past.output,
              "T.3MP: 8 x 8 base, 1 cubes\n"
              "qdrtool: import: still.vox: the file is not animated: its one frame was taken\n");
    EXPECT_EQ(Object("S.3MP"), Object("T.3MP"));
}

// The frames of an animation number their colours alike: indices above 25
// are numbered over all keyframes, and every frame has the same colours.
TEST_F(QdrtoolVoxFrames, FramesShareTheirColours) {
    const std::string models = Model(8, 8, 8, {{0, 0, 0, 40}}) + Model(8, 8, 8, {{0, 0, 0, 40}, {1, 0, 0, 30}});
    WriteWholeFile(folder / "c.vox", VoxFile(200, models + KeyedTransform(0, 1, {{{"_t", "0 0 4"}}}) +
                                                      KeyedShape(1, {{0, {{"_f", "0"}}}, {1, {{"_f", "1"}}}})));
    const ProcessResult run = RunQdrtool(folder.path, {"import", "c.vox", "--frames", "-o", "OUT/"});
    ASSERT_EQ(run.status, 0) << run.output;
    // Index 30 is colour 1 and 40 colour 2, in frame 0 too, which has no 30.
    EXPECT_EQ(CellsOf(Object("OUT/c_0.3MP")), FromVoxels(8, 8, {{0, 0, 0, 2}}));
    EXPECT_EQ(CellsOf(Object("OUT/c_1.3MP")), FromVoxels(8, 8, {{0, 0, 0, 2}, {1, 0, 0, 1}}));
    EXPECT_EQ(ColoursOf(Object("OUT/c_0.3MP")), ColoursOf(Object("OUT/c_1.3MP")));
}

// Frame numbers padded with zeros to the widest, so that names sort in the
// order of the frames.
TEST_F(QdrtoolVoxFrames, FrameNamesArePaddedToTheWidest) {
    struct Case {
        int lastFrame;
        std::vector<std::string> names;
    } cases[] = {
        {0, {"a_0.3MP"}},
        {9, {"a_0.3MP", "a_5.3MP", "a_9.3MP"}},
        {10, {"a_00.3MP", "a_05.3MP", "a_10.3MP"}},
        {11, {"a_00.3MP", "a_09.3MP", "a_11.3MP"}},
        {100, {"a_000.3MP", "a_042.3MP", "a_100.3MP"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder / "OUT");
        // Two keyframes, 0 and the last, on a shape.
        WriteWholeFile(
            folder / "a.vox",
            VoxFile(200, Model(8, 8, 8, {{0, 0, 0, 1}}) + Model(8, 8, 8, {{1, 0, 0, 2}}) + Transform(0, 1, "0 0 4") +
                             KeyedShape(1, {{0, {}}, {1, {{"_f", std::to_string(c.lastFrame)}}}})));
        const ProcessResult run = RunQdrtool(folder.path, {"import", "a.vox", "--frames", "-o", "OUT/", "--quiet"});
        ASSERT_EQ(run.status, 0) << c.lastFrame << "\n" << run.output;
        std::set<std::string> written;
        for (const auto& entry : fs::directory_iterator(folder / "OUT")) written.insert(entry.path().filename());
        EXPECT_EQ(written.size(), static_cast<size_t>(c.lastFrame + 1)) << c.lastFrame;
        for (const std::string& name : c.names) EXPECT_TRUE(written.count(name)) << c.lastFrame << " " << name;
        // The last frame shows the second model alone; with both models
        // keyframes of frame 0, that frame shows both.
        const std::string last = "OUT/" + c.names.back();
        EXPECT_EQ(CellsOf(Object(last)),
                  c.lastFrame == 0 ? FromVoxels(8, 8, {{0, 0, 0, 1}, {1, 0, 0, 2}}) : FromVoxels(8, 8, {{1, 0, 0, 2}}))
            << last;
    }
}

// Refusals: one line naming the file (and the frame), nothing written.
TEST_F(QdrtoolVoxFrames, FramesThatCannotBeMadeAreRefusedByName) {
    const std::string box = Model(16, 8, 8, {{0, 0, 0, 1}, {15, 7, 7, 2}}) + Model(2, 2, 2, {{1, 1, 1, 3}});
    // The small model moves along x; the box model stays.
    auto moving = [&](const std::vector<Pairs>& keys) {
        return VoxFile(200, box + Transform(0, 1, "0 0 0") + vox_bytes::Group(1, {2, 4}) + Transform(2, 3, "0 0 0") +
                                Shape(3, 0) + KeyedTransform(4, 5, keys) + Shape(5, 1));
    };
    // At frame 3 the model lies at x = 31: the box reaches from -8 to 31.
    WriteWholeFile(folder / "far.vox", moving({{{"_t", "0 0 0"}}, {{"_f", "3"}, {"_t", "31 0 0"}}}));
    WriteWholeFile(folder / "turned.vox", moving({{{"_t", "0 0 0"}}, {{"_f", "2"}, {"_r", "20"}}}));
    WriteWholeFile(folder / "long.vox", moving({{{"_t", "0 0 0"}}, {{"_f", "1000"}, {"_t", "1 0 0"}}}));
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    } cases[] = {
        {{"far.vox", "--frames"},
         "qdrtool: import: far.vox: frame 3: the model is 40 x 8 x 8; an object holds at most 32 x 32 x 28\n"},
        {{"far.vox", "--frame", "4"},
         "qdrtool: import: far.vox: frame 4: the model is 40 x 8 x 8; an object holds at most 32 x 32 x 28\n"},
        {{"turned.vox", "--frames"},
         "qdrtool: import: turned.vox: frame 2: damaged .vox file: rotated models are not supported\n"},
        {{"long.vox", "--frames"},
         "qdrtool: import: long.vox: the file has 1001 frames (0..1000), more than the 1000 made at once: take "
         "them one by one with --frame K\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"import"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.insert(arguments.end(), {"-o", "OUT/"});
        const ProcessResult run = RunQdrtool(folder.path, arguments);
        EXPECT_EQ(run.status, 1) << c.output;
        EXPECT_EQ(run.output, c.output + "1 file: 0 written, 1 refused\n");
        EXPECT_TRUE(!fs::exists(folder / "OUT") || fs::is_empty(folder / "OUT")) << c.output;
    }
    // Frames that can be made are: frame 2 of far.vox, frame 1 of turned.vox,
    // frame 1000 of long.vox.
    for (const auto& [file, frame, moved] :
         {std::tuple{"far.vox", "2", 0}, std::tuple{"turned.vox", "1", 0}, std::tuple{"long.vox", "1000", 1}}) {
        const ProcessResult run = RunQdrtool(folder.path, {"import", file, "--frame", frame, "-o", "F.3MP"});
        ASSERT_EQ(run.status, 0) << file << "\n" << run.output;
        EXPECT_EQ(CellsOf(Object("F.3MP")), FromVoxels(16, 8, {{0, 0, 0, 1}, {15, 7, 7, 2}, {8 + moved, 4, 4, 3}}))
            << file;
    }

    // Keyframe numbers that are no whole number from 0 to 65535, on a
    // transform or on a shape: the file is damaged.
    for (const char* number : {"-1", "65536", "x", "", "+1", "1 ", "99999999999999999999"}) {
        for (const bool onShape : {false, true}) {
            const std::string file =
                onShape ? VoxFile(200, box + Transform(0, 1, "0 0 0") + KeyedShape(1, {{0, {{"_f", number}}}}))
                        : moving({{{"_f", number}}});
            WriteWholeFile(folder / "bad.vox", file);
            const ProcessResult run = RunQdrtool(folder.path, {"import", "bad.vox", "-o", "B.3MP"});
            EXPECT_EQ(run.status, 1) << number;
            EXPECT_EQ(run.output,
                      "qdrtool: import: bad.vox: damaged .vox file: a keyframe number (_f) is not a whole number "
                      "from 0 to 65535\n")
                << '"' << number << '"' << onShape;
            EXPECT_FALSE(fs::exists(folder / "B.3MP"));
        }
    }
}

// --frames and --frame together, --frames into a file, a frame out of
// range: usage errors, status 2, nothing written.
TEST_F(QdrtoolVoxFrames, FramesOptionsAreChecked) {
    WriteWholeFile(folder / "walk.vox", WalkingScene());
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--frames", "--frame", "2", "-o", "OUT/"},
         "qdrtool: import: --frame and --frames exclude each other: give one of them\n"},
        {{"--frames", "-o", "W.3MP"},
         "qdrtool: import: --frames writes an object for each frame: -o must name a folder (one that exists, or a "
         "name ending in /)\n"},
        {{"--frame", "65536", "-o", "W.3MP"},
         "qdrtool: import: --frame must be a whole number from 0 to 65535 (got \"65536\")\n"},
        {{"--frame", "-1", "-o", "W.3MP"}, "qdrtool: import: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"import", "walk.vox"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult run = RunQdrtool(folder.path, arguments);
        EXPECT_EQ(run.status, 2) << c.message << "\n" << run.output;
        EXPECT_EQ(run.output.find(c.message), 0u) << run.output;
        EXPECT_FALSE(fs::exists(folder / "OUT"));
        EXPECT_FALSE(fs::exists(folder / "W.3MP"));
    }
}

// Many inputs with --frames: every frame's name is known before anything is
// written, so two inputs of one stem collide; a damaged input is refused
// alone.
TEST_F(QdrtoolVoxFrames, ManyInputsWithFrames) {
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    WriteWholeFile(folder / "a/walk.vox", WalkingScene());
    WriteWholeFile(folder / "b/walk.vox", VoxFile(150, Model(8, 8, 8, {{0, 0, 0, 1}})));
    WriteWholeFile(folder / "bad.vox", "VOX ");
    ProcessResult run = RunQdrtool(folder.path, {"import", "--frames", "a/walk.vox", "b/walk.vox", "-o", "OUT/"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output.rfind("qdrtool: import: b/walk.vox and a/walk.vox would both write OUT/walk_0.3MP\n", 0), 0u)
        << run.output;
    EXPECT_FALSE(fs::exists(folder / "OUT"));

    run = RunQdrtool(folder.path, {"import", "--frames", "a/walk.vox", "bad.vox", "-o", "OUT/", "--quiet"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "qdrtool: import: bad.vox: damaged .vox file: not a .vox file (no \"VOX \" at its start)\n"
              "2 files: 1 written, 1 refused\n");
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder / "OUT")) written.insert(entry.path().filename());
    EXPECT_EQ(written, (std::set<std::string>{"walk_0.3MP", "walk_1.3MP", "walk_2.3MP", "walk_3.3MP", "walk_4.3MP",
                                              "walk_5.3MP", "walk_6.3MP"}));
}

// What a file says of its keyframes is kept within a few megabytes: a
// transform of 2^18 - 1 keyframes over a full object, 200 frames made of
// it within a data limit of twice the file, 32 MB and 31 KB a frame; one
// keyframe more is refused.
TEST_F(QdrtoolVoxFrames, KeyframesStayInProportionToTheFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit a data limit";
#endif
    std::vector<vox_bytes::Voxel> full;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            for (int z = 0; z < 28; ++z) full.push_back({x, y, z, 1 + (x + y + z) % 25});
    auto file = [&](int keyframes) {
        std::vector<Pairs> keys;
        for (int k = 0; k < keyframes; ++k) keys.push_back({{"_f", std::to_string(k % 200)}, {"_t", "0 0 14"}});
        return VoxFile(200, Model(32, 32, 28, full) + KeyedTransform(0, 1, keys) + Shape(1, 0));
    };
    const std::string many = file((1 << 18) - 1);
    WriteWholeFile(folder / "keys.vox", many);
    WriteWholeFile(folder / "more.vox", file(1 << 18));
    auto limited = [&](const std::string& arguments, size_t bytes) {
        const size_t limitKb = (2 * bytes + (size_t{32} << 20) + 200 * 31 * 1024) >> 10;
        return RunProcess(
            "/bin/sh",
            {"-c", "ulimit -d " + std::to_string(limitKb) + " && exec \"$0\" import " + arguments, QDRTOOL_PATH},
            folder.path.string(), "", InputKind::Closed);
    };
    const ProcessResult run = limited("keys.vox --frames -o OUT/ --quiet", many.size());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "") << "--quiet, and nothing refused";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "OUT"), fs::directory_iterator{}), 200);
    EXPECT_EQ(CellsOf(Object("OUT/keys_199.3MP")), FromVoxels(32, 32, full));
    const ProcessResult more = limited("more.vox -o M.3MP", many.size());
    EXPECT_EQ(more.status, 1);
    EXPECT_EQ(more.output, "qdrtool: import: more.vox: damaged .vox file: the scene graph holds too many keyframes\n");
}

// Objects of one set of colours and cells of their own, 1..25, their
// stored-only column and row empty: bases 12 x 10, 12 x 10 and 9 x 14.
std::vector<std::string> FramesOfOneColourSet() {
    std::vector<std::string> objects;
    const int bases[3][2] = {{12, 10}, {12, 10}, {9, 14}};
    for (unsigned k = 0; k < 3; ++k) {
        const int bx = bases[k][0], by = bases[k][1];
        objects.push_back(ObjectFileBytes(
            bx, by,
            [=](int x, int y, int z) {
                if (x == bx || y == by) return 0;
                const unsigned h = (x * 73856093u) ^ (y * 19349663u) ^ (z * 83492791u) ^ (k * 2654435761u);
                return h % 4 == 0 ? static_cast<int>(1 + h % 25) : 0;
            },
            [](int c) {
                return std::array<int, 3>{(c * 7) % 64, (c * 13) % 64, (c * 29) % 64};
            }));
    }
    return objects;
}

Cells CellsOfReader(const std::string& object, const nlohmann::json& model) {
    std::vector<vox_bytes::Voxel> voxels;
    for (const auto& v : model["voxels"]) voxels.push_back({v[0], v[1], v[2], v[3]});
    return FromVoxels(static_cast<uint8_t>(object[0]), static_cast<uint8_t>(object[1]), voxels);
}

// vox --frames: one animated model of the objects, which two readers of npm
// see as keyframes 0, 1, 2 of one shape, each model the object's cells in
// the colours the editor shows; import --frames gives the objects back,
// byte for byte.
TEST_F(QdrtoolVoxFrames, ObjectsBecomeTheFramesOfOneModel) {
    const std::vector<std::string> objects = FramesOfOneColourSet();
    for (size_t k = 0; k < objects.size(); ++k) WriteWholeFile(folder / ("W" + std::to_string(k) + ".3MP"), objects[k]);
    const ProcessResult run =
        RunQdrtool(folder.path, {"vox", "--frames", "W0.3MP", "W1.3MP", "W2.3MP", "-o", "walk.vox"});
    ASSERT_EQ(run.status, 0) << run.output;
    long long voxels = 0;
    for (const std::string& object : objects) voxels += static_cast<long long>(CellsOf(object).filled.size());
    ASSERT_GT(voxels, 1000);
    ASSERT_LT(voxels, 10000);
    // A plain number, as every result line has.
    EXPECT_EQ(run.output, "walk.vox: 3 frames of up to 12 x 14 x 28, " + std::to_string(voxels) + " voxels\n");

    const nlohmann::json read = nlohmann::json::parse(RunNode("read_vox_frames.mjs", {(folder / "walk.vox").string()}));
    EXPECT_EQ(read["voxReader"]["keyframes"], nlohmann::json::parse("[[0, 0], [1, 1], [2, 2]]"));
    const auto palette = EditorPaletteAfterLoading(objects[0]);
    for (const char* reader : {"voxReader", "three"}) {
        const nlohmann::json& models = read[reader]["models"];
        ASSERT_EQ(models.size(), objects.size()) << reader;
        for (size_t k = 0; k < objects.size(); ++k) {
            const int bx = static_cast<uint8_t>(objects[k][0]), by = static_cast<uint8_t>(objects[k][1]);
            EXPECT_EQ(models[k]["size"], (nlohmann::json{bx, by, 28})) << reader << " " << k;
            EXPECT_EQ(CellsOfReader(objects[k], models[k]), CellsOf(objects[k])) << reader << " " << k;
        }
        for (int i = 1; i <= 255; ++i) {
            const auto& shown = palette[(46 + i) & 255];
            ASSERT_EQ(read[reader]["palette"][i - 1], (nlohmann::json{shown[0], shown[1], shown[2]}))
                << reader << " index " << i;
        }
    }

    const ProcessResult back = RunQdrtool(folder.path, {"import", "walk.vox", "--frames", "-o", "BACK/", "--quiet"});
    ASSERT_EQ(back.status, 0) << back.output;
    for (size_t k = 0; k < objects.size(); ++k)
        EXPECT_EQ(Object("BACK/walk_" + std::to_string(k) + ".3MP"), objects[k]) << k;
    // And without --frames, frame 0.
    ASSERT_EQ(RunQdrtool(folder.path, {"import", "walk.vox", "-o", "FIRST.3MP"}).status, 0);
    EXPECT_EQ(Object("FIRST.3MP"), objects[0]);
}

// One palette serves every frame, so the objects must share their colours;
// --frames writes one file, never a folder; the stored-only cubes of each
// frame are counted by its frame and object.
TEST_F(QdrtoolVoxFrames, FramesOfOneModelAreChecked) {
    const std::vector<std::string> objects = FramesOfOneColourSet();
    WriteWholeFile(folder / "A.3MP", objects[0]);
    WriteWholeFile(folder / "B.3MP", objects[1]);
    WriteWholeFile(folder / "OTHER.3MP", SampleObject(12, 10));
    WriteWholeFile(folder / "EDGE.3MP", SampleObject(12, 10, true));
    WriteWholeFile(folder / "EDGE2.3MP", SampleObject(12, 10, true));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string output;  // the start of it
    } cases[] = {
        {{"A.3MP", "OTHER.3MP", "-o", "x.vox"},
         1,
         "qdrtool: vox: OTHER.3MP: its colours are not those of A.3MP: the frames of one .vox share one palette\n"},
        {{"A.3MP", "B.3MP", "-o", "OUT/"},
         2,
         "qdrtool: vox: --frames makes one .vox of all the objects: -o must name a file\n"},
        {{"A.3MP", "MISSING.3MP", "-o", "x.vox"}, 1, "qdrtool: vox: MISSING.3MP: "},
        {{"A.3MP", "A.3MP", "-o", "A.3MP"}, 1, "qdrtool: vox: A.3MP: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"vox", "--frames"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult run = RunQdrtool(folder.path, arguments);
        EXPECT_EQ(run.status, c.status) << c.output << "\n" << run.output;
        EXPECT_EQ(run.output.rfind(c.output, 0), 0u) << run.output;
        EXPECT_FALSE(fs::exists(folder / "x.vox"));
        EXPECT_FALSE(fs::exists(folder / "OUT"));
        EXPECT_EQ(Object("A.3MP"), objects[0]);
    }
    // At most 1000 frames, as import --frames makes.
    std::vector<std::string> many = {"vox", "--frames"};
    many.insert(many.end(), 1001, "A.3MP");
    many.insert(many.end(), {"-o", "x.vox"});
    const ProcessResult tooMany = RunQdrtool(folder.path, many);
    EXPECT_EQ(tooMany.status, 1);
    EXPECT_EQ(tooMany.output, "qdrtool: vox: x.vox: 1001 objects given, and an animation holds at most 1000 frames\n");
    EXPECT_FALSE(fs::exists(folder / "x.vox"));
    // Without --frames, several objects into one file are still refused.
    const ProcessResult several = RunQdrtool(folder.path, {"vox", "A.3MP", "B.3MP", "-o", "x.vox"});
    EXPECT_EQ(several.status, 2);
    EXPECT_EQ(several.output.rfind("qdrtool: vox: too many files given", 0), 0u) << several.output;

    const ProcessResult edges = RunQdrtool(folder.path, {"vox", "--frames", "EDGE.3MP", "EDGE2.3MP", "-o", "e.vox"});
    ASSERT_EQ(edges.status, 0) << edges.output;
    // SampleObject puts one cube on floor 27 of each stored-only cell: 12 + 10 + 1.
    EXPECT_NE(edges.output.find("qdrtool: vox: e.vox: frame 0 (EDGE.3MP): 23 cubes of the stored-only column and row "
                                "were left out\n"),
              std::string::npos)
        << edges.output;
    EXPECT_NE(edges.output.find("qdrtool: vox: e.vox: frame 1 (EDGE2.3MP): 23 cubes"), std::string::npos)
        << edges.output;
}

// Goxel reads the scene graph of our animated file as MagicaVoxel writes it;
// it shows every keyframe's model at once, so a file of one frame is
// compared: the same voxels in the same colours as the object's.
TEST_F(QdrtoolVoxFrames, GoxelOpensAnAnimationOfOneFrame) {
    if (std::system("command -v goxel >/dev/null && command -v xvfb-run >/dev/null") != 0)
        GTEST_SKIP() << "goxel or xvfb-run is not installed";
    const std::string object = FramesOfOneColourSet()[2];
    WriteWholeFile(folder / "IN.3MP", object);
    ASSERT_EQ(RunQdrtool(folder.path, {"vox", "--frames", "IN.3MP", "-o", "one.vox"}).status, 0);
    const std::string command =
        "cd '" + folder.path.string() + "' && xvfb-run -a goxel one.vox --export goxel.txt >goxel.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadWholeFile(folder / "goxel.log");
    const auto palette = EditorPaletteAfterLoading(object);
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
    // Our cells in the documented axes, from the lowest corner of each list.
    const Cells cells = CellsOf(object);
    std::vector<std::array<int, 6>> ours;
    for (const auto& [at, value] : cells.filled) {
        const auto& c = palette[(46 + value) & 255];
        ours.push_back({at[0], cells.baseY - 1 - at[1], 27 - at[2], c[0], c[1], c[2]});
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
