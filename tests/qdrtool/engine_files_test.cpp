// engine_files_test.cpp -- qdrtool sheet's engine files as processes: the
// Godot 4 SpriteFrames of turning sheets and of a sheet of animations read
// back by an independent parser of Godot 4's format (tests/js/godot_frames.mjs)
// and held to the sheet's JSON; the README's AnimatedSprite2D recipe held to
// its files; the result lines, the paths the files name their image by, and
// the refusals. Godot 3 plays its files in godot3_test.cpp, Tiled renders its
// tilesets in tiled_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// The offset a .tres result line gives ("x.tres: ..., offset -30, -84").
std::pair<int, int> ResultOffset(const std::string& output, const std::string& file) {
    const size_t line = output.find(file + ": ");
    const size_t at = output.find("offset ", line);
    if (line == std::string::npos || at == std::string::npos) return {0, 1 << 30};
    const int x = std::stoi(output.substr(at + 7));
    return {x, std::stoi(output.substr(output.find(", ", at) + 2))};
}

class QdrtoolEngineFiles : public testing::Test {
protected:
    WorkFolder folder;
    void SetUp() override {
        fs::copy_file(SamplePath("HOUSE.3MP"), folder / "HOUSE.3MP");
        fs::copy_file(SamplePath("CAR.3MP"), folder / "CAR.3MP");
        // A character: frames of three bases, animations of 3 and 2 frames.
        fs::create_directories(folder / "hero/walk");
        WriteWholeFile(folder / "hero/walk/W1.3MP", SampleObject(8, 8));
        WriteWholeFile(folder / "hero/walk/W2.3MP", SampleObject(12, 10));
        WriteWholeFile(folder / "hero/walk/W3.3MP", SampleObject(9, 11));
        fs::create_directories(folder / "hero/idle");
        WriteWholeFile(folder / "hero/idle/I1.3MP", SampleObject(10, 8));
        WriteWholeFile(folder / "hero/idle/I2.3MP", SampleObject(8, 12));
    }
};

// Every sheet's Godot 4 file, read by another parser: the frames, their
// regions and margins, the animations with their speeds and durations, the
// texture's path; the offset it draws them at is the result line's.
TEST_F(QdrtoolEngineFiles, GodotFourFilesReadBackAsTheirSheets) {
    struct Case {
        std::vector<std::string> args;
        std::string folder;  // --godot-dir, "" for the default
    } cases[] = {
        {{"HOUSE.3MP", "--directions", "8", "--crop", "--scale", "2", "--padding", "1"}, ""},
        {{"CAR.3MP", "--style", "classic", "--directions", "6", "--columns", "4"}, ""},
        {{"HOUSE.3MP", "--directions", "5", "--start", "22.5", "--outline"}, "res://sprites/house"},
        {{"--animation", "walk=hero/walk", "--animation", "idle=hero/idle@250", "--directions", "3", "--crop",
          "--padding", "2", "--frame-ms", "60"},
         "res://"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"sheet", "-o", "x.png", "--godot", "x.tres"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (!c.folder.empty()) args.insert(args.end(), {"--godot-dir", c.folder});
        const ProcessResult run = RunQdrtool(folder.path, args);
        ASSERT_EQ(run.status, 0) << run.output;
        std::vector<std::string> check = {(folder / "x.tres").string(), (folder / "x.json").string()};
        if (!c.folder.empty()) check.push_back(c.folder);
        nlohmann::json read;
        ASSERT_NO_THROW(read = nlohmann::json::parse(RunNode("godot_frames.mjs", check))) << c.args[0];
        std::ifstream in(folder / "x.json");
        const nlohmann::json sheet = nlohmann::json::parse(in);
        EXPECT_EQ(read["frames"], sheet["frames"].size());
        EXPECT_EQ(read["animations"], sheet["meta"]["frameTags"].size());
        const auto [x, y] = ResultOffset(run.output, "x.tres");
        EXPECT_EQ(read["offset"], nlohmann::json::array({x, y})) << run.output;
    }
}

// The README's Godot 4 recipe for an AnimatedSprite2D names the resource its
// example line writes, filters to the nearest pixel, and draws the frames
// with their pivot on the node.
TEST_F(QdrtoolEngineFiles, TheReadmesAnimatedSprite2DRecipeFitsItsFiles) {
    std::ifstream readme(README_PATH);
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);) lines.push_back(line);
    // The first gdscript block after the marker.
    const auto marker = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("the Godot 4 SpriteFrames recipe:") != std::string::npos;
    });
    ASSERT_NE(marker, lines.end()) << "no Godot 4 SpriteFrames recipe in the README";
    const auto open = std::find(marker, lines.end(), "```gdscript");
    const auto close = std::find(open, lines.end(), "```");
    ASSERT_NE(close, lines.end());
    std::string recipe;
    for (auto line = open + 1; line != close; ++line) recipe += *line + "\n";
    const size_t loaded = recipe.find("load(\"res://");
    ASSERT_NE(loaded, std::string::npos) << recipe;
    const std::string tres = recipe.substr(loaded + 12, recipe.find('"', loaded + 12) - loaded - 12);

    // The README's example line that writes it.
    const auto examples = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("the qdrtool examples:") != std::string::npos;
    });
    std::vector<std::string> maker;
    for (auto line = examples; line != lines.end() && maker.empty(); ++line)
        if (line->rfind("qdrtool sheet ", 0) == 0 && line->find("--godot " + tres) != std::string::npos) {
            std::istringstream words(line->substr(8));
            for (std::string word; words >> word;) maker.push_back(word);
        }
    ASSERT_FALSE(maker.empty()) << "no example line writes " << tres;
    fs::create_directory(folder / "DATA");
    fs::copy_file(SamplePath("HOUSE.3MP"), folder / "DATA/HOUSE.3MP");
    const ProcessResult run = RunQdrtool(folder.path, maker);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string png = maker[std::find(maker.begin(), maker.end(), "-o") - maker.begin() + 1];
    WriteWholeFile(folder / "recipe.gd", recipe);
    EXPECT_NO_THROW(
        RunNode("godot_frames.mjs", {(folder / tres).string(), (folder / png).replace_extension(".json").string(),
                                     "res://", (folder / "recipe.gd").string()}));
    // The recipe's offset is the one its result line gives.
    const auto [x, y] = ResultOffset(run.output, tres);
    EXPECT_NE(recipe.find("offset = Vector2(" + std::to_string(x) + ", " + std::to_string(y) + ")"), std::string::npos)
        << run.output;
}

// What a user reads next: the offset to set, and the tileset's.
TEST_F(QdrtoolEngineFiles, ResultLinesSayTheOffsets) {
    const ProcessResult run =
        RunQdrtool(folder.path, {"sheet", "HOUSE.3MP", "-o", "h.png", "--directions", "4", "--crop", "--godot",
                                 "h.tres", "--godot-format", "3", "--tiled", "h.tsx", "--tile", "64x32"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              "h.png: 4 frames of 46 x 56 in 184 x 56, pivot 23, 45\n"
              "h.json: 4 frames of 46 x 56, Aseprite's array layout\n"
              "h.tres: Godot 3 SpriteFrames of 4 frames in 1 animation, offset -30, -84\n"
              "h.tsx: Tiled tileset of 4 tiles of 46 x 56 for isometric cells of 64 x 32, tile offset 9, -5\n");
    const std::string tres = ReadWholeFile(folder / "h.tres");
    EXPECT_EQ(tres.rfind("[gd_resource type=\"SpriteFrames\" load_steps=6 format=2]\n", 0), 0u) << tres;
}

// The texture as the project names it, the tileset's image from the
// tileset's folder, each in the letter case of the file written over.
TEST_F(QdrtoolEngineFiles, FilesNameTheirImageWhereItLies) {
    fs::create_directories(folder / "out");
    fs::create_directories(folder / "maps/iso");
    WriteWholeFile(folder / "out/House.png", "an old sheet");
    const ProcessResult run =
        RunQdrtool(folder.path, {"sheet", "HOUSE.3MP", "-o", "out/house.png", "--godot", "out/house.tres",
                                 "--godot-dir", "res://sprites/", "--tiled", "maps/iso/house.tsx"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ReadWholeFile(folder / "out/house.tres").find("path=\"res://sprites/House.png\""), std::string::npos);
    EXPECT_NE(ReadWholeFile(folder / "maps/iso/house.tsx").find("<image source=\"../../out/House.png\""),
              std::string::npos);
    EXPECT_NE(ReadWholeFile(folder / "maps/iso/house.tsx").find(" name=\"House\" "), std::string::npos);
}

// Refusals name what is wrong and write nothing.
TEST_F(QdrtoolEngineFiles, RefusalsWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"--godot-format", "3"}, 2, "--godot-format goes with --godot"},
        {{"--godot-dir", "res://x"}, 2, "--godot-dir goes with --godot"},
        {{"--godot", "a.tres", "--godot-format", "5"}, 2, "--godot-format must be one of 4|3 (got \"5\")"},
        {{"--godot", "a.tres", "--godot-dir", "sprites"},
         2,
         "--godot-dir must be a project folder, res://... (got \"sprites\")"},
        {{"--tile", "32x16"}, 2, "--tile goes with --tiled"},
        {{"--tiled", "a.tsx", "--tile", "33x16"},
         2,
         "--tile must be WxH, even whole numbers from 2 to 1024 (got \"33x16\")"},
        {{"--tiled", "a.tsx", "--tile", "32"}, 2, "--tile must be WxH, even whole numbers from 2 to 1024 (got \"32\")"},
        {{"--tiled", "a.tsx", "--tile", "2048x1024"},
         2,
         "--tile must be WxH, even whole numbers from 2 to 1024 (got \"2048x1024\")"},
        {{"--tiled", "a.tsx", "--tile", "0x0"},
         2,
         "--tile must be WxH, even whole numbers from 2 to 1024 (got \"0x0\")"},
        {{"--godot", "A.PNG"}, 1, "A.PNG: two of the sheet's files would have this name: give each its own"},
        {{"--godot", "a.tres", "--tiled", "A.tres"},
         1,
         "A.tres: two of the sheet's files would have this name: give each its own"},
        {{"--godot", "a.tres", "--normals", "a.tres"},
         1,
         "a.tres: two of the sheet's files would have this name: give each its own"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"sheet", "HOUSE.3MP", "-o", "a.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("qdrtool: sheet: " + c.message + "\n", 0), 0u) << run.output;
        EXPECT_FALSE(fs::exists(folder / "a.png")) << c.message;
        EXPECT_FALSE(fs::exists(folder / "a.tres")) << c.message;
    }
    const ProcessResult many =
        RunQdrtool(folder.path, {"sheet", "HOUSE.3MP", "CAR.3MP", "-o", "out/", "--godot", "x.tres"});
    EXPECT_EQ(many.status, 2);
    EXPECT_EQ(many.output.rfind(
                  "qdrtool: sheet: --godot and --tiled name one file: leave them out when -o names a folder\n", 0),
              0u)
        << many.output;
    EXPECT_FALSE(fs::exists(folder / "out"));
}

}  // namespace
