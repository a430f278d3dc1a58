// vox_frames_test.cpp -- qdrtool import of animated .vox files: keyframes on
// shapes and on transforms, frames that hold, gaps between keyframe numbers,
// nodes without _f, each frame against cells worked out here; the default
// frame and its note, --frame K, --frames and its names, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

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
         "qdrtool: import: --frames writes an object for each frame: -o must name a folder\n"},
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
    EXPECT_EQ(run.output, "1 file: 1 written, 0 refused\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "OUT"), fs::directory_iterator{}), 200);
    EXPECT_EQ(CellsOf(Object("OUT/keys_199.3MP")), FromVoxels(32, 32, full));
    const ProcessResult more = limited("more.vox -o M.3MP", many.size());
    EXPECT_EQ(more.status, 1);
    EXPECT_EQ(more.output, "qdrtool: import: more.vox: damaged .vox file: the scene graph holds too many keyframes\n");
}

}  // namespace
